#pragma once
// Small value types of the drawing layer: rectangles and colours as the screens give them.
#include <cstdint>

namespace dashview {

// A colour as 0x00BBGGRR (red in the low byte).
using ColorRef = uint32_t;

constexpr ColorRef Rgb(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<ColorRef>(red) | (static_cast<ColorRef>(green) << 8) |
           (static_cast<ColorRef>(blue) << 16);
}
constexpr uint8_t RedOf(ColorRef colour) {
    return colour & 0xFF;
}
constexpr uint8_t GreenOf(ColorRef colour) {
    return (colour >> 8) & 0xFF;
}
constexpr uint8_t BlueOf(ColorRef colour) {
    return (colour >> 16) & 0xFF;
}

// Edges in pixels; right and bottom are exclusive.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace dashview
