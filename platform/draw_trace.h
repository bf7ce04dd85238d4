#pragma once
// A record of what was drawn into a DC, in order: every bitmap draw (its resource id,
// position and source rectangle) and every text draw (text, rectangle, font tag, colour,
// format); the owner of the window also adds every placement and hide of the window, so that
// the record says where the drawing went. Tests read it; the programs' --trace option prints
// it as it grows.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi_types.h"

namespace dashview {

struct DrawTraceEntry {
    enum class Kind { Bitmap, Text, Window };
    Kind kind = Kind::Bitmap;
    // Bitmap draws.
    uint16_t resourceId = 0;  // 0: not from a resource
    int32_t x = 0;
    int32_t y = 0;
    Rect source;  // in the source bitmap
    bool keyed = false;
    ColorRef key = 0;
    // Text draws.
    std::u16string text;
    Rect rect;
    int fontTag = 0;
    ColorRef colour = 0;
    uint32_t format = 0;
    // Window placements: rect is the window's (left, top, right, bottom) when shown.
    bool shown = false;
};

class DrawTrace {
  public:
    // At most this many entries are kept: past it, the older half is dropped.
    static constexpr size_t kMostEntries = 10000;

    void Add(DrawTraceEntry entry);
    const std::vector<DrawTraceEntry>& Entries() const { return entries_; }
    void Clear() { entries_.clear(); }
    // Also write each new entry as one line on standard output.
    void SetEcho(bool echo) { echo_ = echo; }

    // One line (UTF-8, no line end), e.g.
    //   bitmap 3074 at 0,0 from 0,0 800x480 key 0x00FF00FF
    //   text "VOLUME  05" in 300,185,500,265 font 9 colour 0x00FFFFFF format 0
    //   window 0,414 800x66 shown
    //   window hidden
    static std::string Describe(const DrawTraceEntry& entry);

  private:
    std::vector<DrawTraceEntry> entries_;
    bool echo_ = false;
};

}  // namespace dashview
