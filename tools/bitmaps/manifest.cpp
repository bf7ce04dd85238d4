#include "manifest.h"

#include <set>
#include <sstream>

namespace bitmaps {
namespace {

// Splits a line into words; a double-quoted word may hold spaces. The comment after '#' goes
// to *comment, trimmed.
bool Words(const std::string& line, std::vector<std::string>* words, std::vector<bool>* quoted,
           std::string* comment) {
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        // '#' opens a comment, except in a colour word such as "#2EC4D6".
        const bool colour = line[i] == '#' && i + 1 < line.size() && line[i + 1] != ' ' &&
                            line[i + 1] != '\t' && !words->empty();
        if (line[i] == '#' && !colour) {
            const size_t first = line.find_first_not_of(" \t", i + 1);
            if (first != std::string::npos)
                *comment = line.substr(first, line.find_last_not_of(" \t\r") + 1 - first);
            break;
        }
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) return false;
            words->push_back(line.substr(i + 1, end - i - 1));
            quoted->push_back(true);
            i = end + 1;
            continue;
        }
        size_t end = line.find_first_of(" \t", i);
        if (end == std::string::npos) end = line.size();
        words->push_back(line.substr(i, end - i));
        quoted->push_back(false);
        i = end;
    }
    return true;
}

bool ParseNumber(const std::string& text, long max, long* value) {
    if (text.empty() || text.size() > 6) return false;
    long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > max) return false;
    *value = v;
    return true;
}

}  // namespace

bool ParseSize(const std::string& text, int* width, int* height) {
    size_t x = text.find('x');
    long w = 0, h = 0;
    if (x == std::string::npos || !ParseNumber(text.substr(0, x), 4096, &w) ||
        !ParseNumber(text.substr(x + 1), 4096, &h) || w == 0 || h == 0)
        return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

bool ParseManifest(const std::string& text, Manifest* manifest, std::string* error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    std::set<uint16_t> seen;
    auto fail = [&](const std::string& why) {
        *error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(lines, line)) {
        ++number;
        std::vector<std::string> words;
        std::vector<bool> quoted;
        std::string comment;
        if (!Words(line, &words, &quoted, &comment)) return fail("unterminated quote");
        if (words.empty()) continue;
        if (words[0] == "library" || words[0] == "version" || words[0] == "program" ||
            words[0] == "accent") {
            if (words.size() != 2) return fail(words[0] + " takes one value");
            if (words[0] == "version") {
                manifest->version = words[1];
            } else if (words[0] == "accent") {
                if (words[1].size() != 7 || words[1][0] != '#') return fail("accent is #RRGGBB");
                manifest->accent = words[1];
            } else {
                manifest->library = words[1];
                manifest->program = words[0] == "program";
            }
            continue;
        }
        BitmapRow row;
        row.line = number;
        long id = 0;
        if (!ParseNumber(words[0], 65535, &id) || id == 0) return fail("bad id " + words[0]);
        row.id = static_cast<uint16_t>(id);
        if (!seen.insert(row.id).second) return fail("id " + words[0] + " given twice");
        if (words.size() < 3) return fail("a row needs an id, a size and a picture");
        if (!ParseSize(words[1], &row.width, &row.height)) return fail("bad size " + words[1]);
        row.picture = words[2];
        row.note = comment;
        for (size_t i = 3; i < words.size(); ++i) {
            if (quoted[i]) {
                row.label = words[i];
            } else if (words[i] == "nokey") {
                row.noKey = true;
            } else if (words[i] == "png") {
                row.png = true;
            } else if (words[i].rfind("on=", 0) == 0) {
                row.on = words[i].substr(3);
            } else if (words[i].rfind("type=", 0) == 0) {
                row.type = words[i].substr(5);
                if (row.type.empty()) return fail("empty resource type");
            } else if (words[i].rfind("depth=", 0) == 0) {
                if (words[i] != "depth=8" && words[i] != "depth=24")
                    return fail("depth is 8 or 24");
                row.depth = words[i] == "depth=24" ? 24 : 8;
            } else {
                row.arguments.push_back(words[i]);
            }
        }
        manifest->rows.push_back(std::move(row));
    }
    if (manifest->library.empty()) return fail("no library line");
    if (manifest->version.empty() && !manifest->program) return fail("no version line");
    return true;
}

const BitmapRow* Manifest::Find(uint16_t id) const {
    for (const BitmapRow& row : rows)
        if (row.id == id) return &row;
    return nullptr;
}

}  // namespace bitmaps
