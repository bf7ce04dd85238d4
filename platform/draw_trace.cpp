#include "platform/draw_trace.h"

#include <cstdio>

#include "platform/wide_format.h"

namespace dashview {

void DrawTrace::Add(DrawTraceEntry entry) {
    if (echo_) {
        std::string line = Describe(entry);
        line.push_back('\n');
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    }
    // A program traces for as long as it runs: only the newest entries are kept.
    if (entries_.size() >= kMostEntries) {
        entries_.erase(entries_.begin(), entries_.begin() + kMostEntries / 2);
    }
    entries_.push_back(std::move(entry));
}

std::string DrawTrace::Describe(const DrawTraceEntry& entry) {
    char line[256];
    if (entry.kind == DrawTraceEntry::Kind::Bitmap) {
        int n = std::snprintf(line, sizeof line, "bitmap %u at %d,%d from %d,%d %dx%d",
                              static_cast<unsigned>(entry.resourceId), entry.x, entry.y,
                              entry.source.left, entry.source.top, entry.source.Width(),
                              entry.source.Height());
        if (entry.keyed && n > 0 && static_cast<size_t>(n) < sizeof line)
            std::snprintf(line + n, sizeof line - n, " key 0x%08X", entry.key);
        return line;
    }
    if (entry.kind == DrawTraceEntry::Kind::Window) {
        if (!entry.shown) return "window hidden";
        std::snprintf(line, sizeof line, "window %d,%d %dx%d shown", entry.rect.left,
                      entry.rect.top, entry.rect.Width(), entry.rect.Height());
        return line;
    }
    std::string text = Utf16ToUtf8(entry.text);
    std::string escaped;
    for (char c : text) {
        if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\r') {
            escaped += "\\r";
        } else {
            if (c == '"' || c == '\\') escaped.push_back('\\');
            escaped.push_back(c);
        }
    }
    std::snprintf(line, sizeof line, " in %d,%d,%d,%d font %d colour 0x%08X format %u",
                  entry.rect.left, entry.rect.top, entry.rect.right, entry.rect.bottom,
                  entry.fontTag, entry.colour, entry.format);
    return "text \"" + escaped + "\"" + line;
}

}  // namespace dashview
