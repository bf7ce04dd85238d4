#pragma once
// The overlaps of pictures that the screens' fixed positions force, per model, each with its
// reason (layout.h allows these and no others). Slots are written as the layout tables write
// them: row, column of the model's bitmap-id table, and where they are drawn.
#include <cstdint>
#include <vector>

#include "display/bitmap_id_tables.h"
#include "support/layout.h"

namespace dashview::testing {

struct PlacedSlot {
    uint8_t row = 0;
    uint16_t column = 0;
    int16_t x = 0, y = 0;
};

struct ForcedSlotOverlap {
    int model = 0;
    PlacedSlot under, over;
    const char* reason = "";
};

inline const ForcedSlotOverlap kForcedOverlaps[] = {
    // The Bluetooth question's panel is placed one pixel left of the centre panel that every
    // other block draws (slot 17 at (125, 70) and at (126, 70)): whichever comes second leaves
    // the other's outermost column.
    {6,
     {1, 17, 126, 70},
     {1, 17, 125, 70},
     "the question's panel one pixel left of the centre panel"},
    {6, {1, 17, 125, 70}, {1, 17, 126, 70}, "the centre panel one pixel right of the question's"},
    // Model 8 shares model 6's Bluetooth pages, whose question panel (slot 17 at (125, 70))
    // begins above and right of model 8's own centre panel (slot 70 at (99, 99)): neither can
    // lie inside or cover the other.
    {8, {1, 70, 99, 99}, {1, 17, 125, 70}, "model 6's question panel over model 8's centre panel"},
    {8, {1, 17, 125, 70}, {1, 70, 99, 99}, "model 8's centre panel over model 6's question panel"},
};

// The resource id of (row, column) in a model's bitmap-id table; 0 when there is none.
inline uint16_t SlotId(int model, int row, int column) {
    const uint16_t* p = BitmapIdTableFor(model);
    if (p == nullptr || column < 1) return 0;
    for (int r = 0; r < row; ++r) {
        while (*p != kBitmapRowEnd && *p != kBitmapTableEnd) ++p;
        if (*p == kBitmapTableEnd) return 0;
        ++p;
    }
    for (int c = 1; c < column; ++c, ++p)
        if (*p == kBitmapRowEnd || *p == kBitmapTableEnd) return 0;
    return *p == kBitmapRowEnd || *p == kBitmapTableEnd ? 0 : *p;
}

inline std::vector<ForcedOverlap> ForcedOverlapsFor(int model) {
    std::vector<ForcedOverlap> forced;
    for (const ForcedSlotOverlap& f : kForcedOverlaps) {
        if (f.model != model) continue;
        forced.push_back({SlotId(model, f.under.row, f.under.column), f.under.x, f.under.y,
                          SlotId(model, f.over.row, f.over.column), f.over.x, f.over.y, f.reason});
    }
    return forced;
}

}  // namespace dashview::testing
