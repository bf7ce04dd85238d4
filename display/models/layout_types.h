#pragma once
// The entry types of the per-model layout tables. A table row names a bitmap by its slot
// (row, column of the model's bitmap-id table, column from 1) and says where it goes; a text
// box says where a label goes and how it is drawn. Coordinates are back-buffer pixels.
#include <cstdint>

#include "display/text_fonts.h"
#include "platform/gdi_types.h"

namespace dashview {

// A bitmap slot drawn with its top left corner at (x, y). Column 0 is no slot: nothing drawn.
struct SlotAt {
    uint8_t row;
    uint16_t column;
    int16_t x, y;
};
constexpr SlotAt kNoSlot = {0, 0, 0, 0};
constexpr bool IsSlot(const SlotAt& slot) {
    return slot.column != 0;
}

// The part (srcX, srcY, width, height) of a slot's bitmap drawn at (x, y); a width of 0 means
// the width is computed by the screen (a bar that grows with a value).
struct SlotPartAt {
    uint8_t row;
    uint16_t column;
    int16_t x, y;
    int16_t srcX, srcY, width, height;
};

// A label: the rectangle it is drawn into, its font (FontIndex 2..12), its alignment
// (kDtLeft 0, kDtCenter 1, kDtRight 2) and its colour. An empty box (all 0) is no label.
struct TextBox {
    int16_t left, top, right, bottom;
    FontIndex font;
    uint32_t format;
    ColorRef colour;
};
constexpr bool IsBox(const TextBox& box) {
    return box.right != 0 || box.bottom != 0;
}

// A bitmap that stands for one bit of a record byte: drawn when (byte & mask) != 0.
struct FlagSlot {
    uint8_t mask;
    SlotAt slot;
};

// A text that stands for one bit of a record byte: drawn when (byte & mask) != 0.
struct FlagText {
    uint8_t mask = {};
    TextBox box = {};
    const char16_t* text = {};
};

// The screen's size and where the window goes for it.
struct WindowPlace {
    int16_t x, y, width, height;
};

}  // namespace dashview
