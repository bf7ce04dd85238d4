#pragma once
// One picture as it goes into a library: 8-bit indexes into a palette of its own.
#include <array>
#include <cstdint>
#include <vector>

namespace bitmaps {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;                  // indexes, top row first
    std::vector<std::array<uint8_t, 3>> palette;  // red, green, blue
};

}  // namespace bitmaps
