#pragma once
// The draw trace that `Dashview --trace` prints (DrawTrace::Describe, one entry a line), read
// back into entries; other lines (the debug output beside it) are passed over.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "platform/draw_trace.h"
#include "platform/wide_format.h"

namespace dashview::testing {

// One line as DrawTrace::Describe writes it; false for any other line.
inline bool ParseTraceLine(const std::string& line, DrawTraceEntry* entry) {
    *entry = DrawTraceEntry{};
    unsigned id = 0, key = 0, colour = 0, format = 0;
    int x = 0, y = 0, sx = 0, sy = 0, w = 0, h = 0, used = 0;
    if (std::sscanf(line.c_str(), "bitmap %u at %d,%d from %d,%d %dx%d%n", &id, &x, &y, &sx, &sy,
                    &w, &h, &used) == 7) {
        entry->kind = DrawTraceEntry::Kind::Bitmap;
        entry->resourceId = static_cast<uint16_t>(id);
        entry->x = x;
        entry->y = y;
        entry->source = Rect{sx, sy, sx + w, sy + h};
        if (std::sscanf(line.c_str() + used, " key 0x%X", &key) == 1) {
            entry->keyed = true;
            entry->key = key;
        }
        return true;
    }
    if (line == "window hidden") {
        entry->kind = DrawTraceEntry::Kind::Window;
        return true;
    }
    if (std::sscanf(line.c_str(), "window %d,%d %dx%d shown", &x, &y, &w, &h) == 4) {
        entry->kind = DrawTraceEntry::Kind::Window;
        entry->shown = true;
        entry->rect = Rect{x, y, x + w, y + h};
        return true;
    }
    if (line.rfind("text \"", 0) != 0) return false;
    // The text, its escapes undone, up to its closing quote.
    std::string text;
    size_t i = 6;
    for (; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] != '\\' || i + 1 == line.size()) {
            text.push_back(line[i]);
            continue;
        }
        const char next = line[++i];
        text.push_back(next == 'n' ? '\n' : next == 'r' ? '\r' : next);
    }
    int l = 0, t = 0, r = 0, b = 0, font = 0;
    if (i >= line.size() ||
        std::sscanf(line.c_str() + i + 1, " in %d,%d,%d,%d font %d colour 0x%X format %u", &l, &t,
                    &r, &b, &font, &colour, &format) != 7)
        return false;
    entry->kind = DrawTraceEntry::Kind::Text;
    entry->text = Utf8ToUtf16(text);
    entry->rect = Rect{l, t, r, b};
    entry->fontTag = font;
    entry->colour = colour;
    entry->format = format;
    return true;
}

inline std::vector<DrawTraceEntry> ParseTrace(const std::string& output) {
    std::vector<DrawTraceEntry> entries;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        DrawTraceEntry entry;
        if (ParseTraceLine(line, &entry)) entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace dashview::testing
