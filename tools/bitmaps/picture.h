#pragma once
// Draws the placeholder picture of one manifest row into an 8-bit image with a palette of
// its own: a ramp of the row's own hue, black, white and (unless "nokey") the transparent
// magenta at index 0 where the picture is transparent.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "manifest.h"

namespace bitmaps {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;                  // indexes, top row first
    std::vector<std::array<uint8_t, 3>> palette;  // red, green, blue; 256 entries
};

// Pictures: background, strip, panel, button, plain, icon <shape>, digits <count> <cell>,
// bars <offset> <pitch>. False with a message for an unknown picture or bad arguments.
bool DrawPicture(const BitmapRow& row, Picture* picture, std::string* error);

}  // namespace bitmaps
