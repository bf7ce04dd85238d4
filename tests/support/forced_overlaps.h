#pragma once
// The overlaps of pictures that the screens' fixed positions force, and the pictures they put
// past the window, per model, each with its reason (layout.h and screen_checks.h allow these
// and no others). Slots are written as the layout tables write
// them: row, column of the model's bitmap-id table, and where they are drawn.
#include <cstdint>
#include <vector>

#include "display/bitmap_id_tables.h"
#include "support/layout.h"

namespace dashview::testing {

// Column 0: any slot drawn at that place.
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

// Only the cases that the tests' screens meet are listed; a new one needs its reason here.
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
    // begins above and right of model 8's own centre panel (slot 70 at (99, 99)): it can
    // neither lie inside it nor cover it.
    {8, {1, 70, 99, 99}, {1, 17, 125, 70}, "model 6's question panel over model 8's centre panel"},
    // Model 8 shares model 6's menu pages too, all drawn at (137, 70), above its centre panel.
    {8,
     {1, 70, 99, 99},
     {1, 0, 137, 70},
     "model 6's menu pages begin above model 8's centre panel"},
    // Model 6 draws the full display's centre panel in the strip (see kForcedPastWindow): its
    // top row is the strip window's last, where the strip's text panels end.
    {6, {1, 17, 126, 70}, {2, 4, 92, 0}, "the centre panel's top row under the strip's panels"},
    {6, {2, 6, 92, 0}, {1, 17, 126, 70}, "the centre panel's top row over the strip's panels"},
    {6, {2, 78, 367, 0}, {1, 17, 126, 70}, "the centre panel's top row over the strip's panels"},
    // Model 6's power-off screen puts its label (slot 149 at (344, 14)) across the small
    // clock's panel (slot 147 at (330, 20)) that the screen showed before: it begins above
    // the panel, and the panel reaches past it on both sides.
    {6, {1, 147, 330, 20}, {1, 149, 344, 14}, "the power-off label across the small clock's panel"},
    // A volume record over an open menu of model 6: the volume plate (slot 129 at
    // (138, 161)) runs across the menu's item rows (y 112 and 185), whose highlighted items it
    // covers in part.
    {6, {1, 81, kAnyPlace, kAnyPlace}, {1, 129, 138, 161}, "the volume plate across a menu item"},
    {6, {1, 113, kAnyPlace, kAnyPlace}, {1, 129, 138, 161}, "the volume plate across a menu item"},
    {6, {1, 61, kAnyPlace, kAnyPlace}, {1, 129, 138, 161}, "the volume plate across a menu item"},
    {6, {1, 121, kAnyPlace, kAnyPlace}, {1, 129, 138, 161}, "the volume plate across a menu item"},
    {6, {1, 108, kAnyPlace, kAnyPlace}, {1, 129, 138, 161}, "the volume plate across a menu item"},
    {6, {1, 88, kAnyPlace, kAnyPlace}, {1, 129, 138, 161}, "the volume plate across a menu item"},
    {6, {1, 134, kAnyPlace, kAnyPlace}, {1, 129, 138, 161}, "the volume plate across a menu item"},
    {6, {1, 98, kAnyPlace, kAnyPlace}, {1, 129, 138, 161}, "the volume plate across a menu item"},
    // The fader knob runs down the column x = 377 and the balance knob along the row y = 90
    // (slots 15 and 14, placed by their values): at some values they meet.
    {6,
     {1, 15, 377, kAnyPlace},
     {1, 14, kAnyPlace, 90},
     "the balance knob's row crosses the fader knob's column"},
    // Model 4's one knob for fader and balance (slot 32 at (358 + 8.5 b, 55 + 4.5 c)) begins
    // above its page (slot 57 at (98, 76)) for c up to 4.
    {4,
     {1, 57, 98, 76},
     {1, 32, kAnyPlace, kAnyPlace},
     "the shared knob's first rows lie above its page"},
};

struct ForcedSlotText {
    int model = 0;
    Rect rect;
    const char* reason = "";
};

inline const ForcedSlotText kForcedTexts[] = {
    // Model 4's fader label (553, 70, 613, 95) begins above the fader and balance page
    // (slot 57 at (98, 76)): its glyphs cross the page's top edge.
    {4, {553, 70, 613, 95}, "the fader label begins above its page"},
};

struct ForcedSlotPastWindow {
    int model = 0;
    PlacedSlot slot;
    const char* reason = "";
};

inline const ForcedSlotPastWindow kForcedPastWindow[] = {
    // The file titles of the media text block draw the full display's centre panel in the
    // strip too (slot 1/17 at (126, 70)): below the strip's window but its last row.
    {4, {1, 17, 126, 70}, "the strip's file titles draw the full display's centre panel"},
    {6, {1, 17, 126, 70}, "the strip's file titles draw the full display's centre panel"},
    {8, {1, 17, 126, 70}, "the strip's file titles draw the full display's centre panel"},
    // Model 8's title block of audio source 12 (media text mode 'H') is one block for the full
    // display and the strip, which both call it; laid out on the full display's centre panel
    // (slot 1/70 at (99, 99)), it lies below the strip's window.
    {8, {1, 70, 99, 99}, "source 12's title block, laid out for the full display, on the strip"},
};

// The resource id of (row, column) in a model's bitmap-id table; 0 when there is none.
inline uint16_t SlotId(int model, int row, int column) {
    const uint16_t* p = BitmapIdTableFor(model);
    if (p == nullptr || column < 1) return kAnyPicture;
    for (int r = 0; r < row; ++r) {
        while (*p != kBitmapRowEnd && *p != kBitmapTableEnd) ++p;
        if (*p == kBitmapTableEnd) return 0;
        ++p;
    }
    for (int c = 1; c < column; ++c, ++p)
        if (*p == kBitmapRowEnd || *p == kBitmapTableEnd) return 0;
    return *p == kBitmapRowEnd || *p == kBitmapTableEnd ? 0 : *p;
}

inline ForcedCases ForcedCasesFor(int model) {
    ForcedCases forced;
    for (const ForcedSlotOverlap& f : kForcedOverlaps) {
        if (f.model != model) continue;
        forced.overlaps.push_back({SlotId(model, f.under.row, f.under.column), f.under.x, f.under.y,
                                   SlotId(model, f.over.row, f.over.column), f.over.x, f.over.y,
                                   f.reason});
    }
    for (const ForcedSlotPastWindow& f : kForcedPastWindow)
        if (f.model == model)
            forced.pastWindow.push_back(
                {SlotId(model, f.slot.row, f.slot.column), f.slot.x, f.slot.y, f.reason});
    for (const ForcedSlotText& f : kForcedTexts)
        if (f.model == model) forced.texts.push_back({f.rect, f.reason});
    return forced;
}

}  // namespace dashview::testing
