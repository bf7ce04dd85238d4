#pragma once
// The touch areas of the screens, in screen pixels: the hidden service area of the full
// display and the close area of each model.
#include <cstdint>

namespace dashview {

struct TouchRect {
    int16_t left, top, right, bottom;
    bool edgesInside;  // true: a point on an edge belongs to the area
};

constexpr bool Contains(const TouchRect& area, int x, int y) {
    if (area.edgesInside)
        return x >= area.left && x <= area.right && y >= area.top && y <= area.bottom;
    return x > area.left && x < area.right && y > area.top && y < area.bottom;
}

// Version line (three taps) and update entry (held 2 s), any model, on the full display.
constexpr TouchRect kServiceArea = {296, 1, 494, 44, true};
// The close areas of the full display.
constexpr TouchRect kCloseArea4 = {740, 10, 790, 60, false};
constexpr TouchRect kCloseArea6 = {740, 260, 790, 315, false};
constexpr TouchRect kCloseArea8 = {751, 1, 799, 39, true};

}  // namespace dashview
