#pragma once
// Builds 8-bit DIBs in memory for tests: pixels given top row first.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/gdi_types.h"
#include "tools/little_endian.h"

namespace dashview::testing {

struct DibImage {
    int width = 0;
    int height = 0;
    std::vector<ColorRef> palette;
    std::vector<uint8_t> pixels;  // width * height indexes, top row first
    bool bottomUp = true;
    bool fileHeader = false;
};

inline std::vector<uint8_t> BuildDib(const DibImage& image) {
    using little_endian::Put16;
    using little_endian::Put32;
    std::vector<uint8_t> out;
    const size_t stride = (static_cast<size_t>(image.width) + 3) & ~size_t{3};
    const size_t headerBytes = 40 + 4 * image.palette.size();
    const size_t bitsBytes = stride * static_cast<size_t>(image.height);
    if (image.fileHeader) {
        out.push_back('B');
        out.push_back('M');
        Put32(out, static_cast<uint32_t>(14 + headerBytes + bitsBytes));
        Put32(out, 0);
        Put32(out, static_cast<uint32_t>(14 + headerBytes));
    }
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(image.width));
    Put32(out, static_cast<uint32_t>(image.bottomUp ? image.height : -image.height));
    Put16(out, 1);
    Put16(out, 8);
    Put32(out, 0);
    Put32(out, static_cast<uint32_t>(bitsBytes));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, static_cast<uint32_t>(image.palette.size()));
    Put32(out, 0);
    for (ColorRef c : image.palette) {
        out.push_back(BlueOf(c));
        out.push_back(GreenOf(c));
        out.push_back(RedOf(c));
        out.push_back(0);
    }
    for (int row = 0; row < image.height; ++row) {
        int y = image.bottomUp ? image.height - 1 - row : row;
        for (int x = 0; x < image.width; ++x)
            out.push_back(image.pixels[static_cast<size_t>(y) * image.width + x]);
        for (size_t pad = image.width; pad < stride; ++pad) out.push_back(0);
    }
    return out;
}

// Tests that draw text need the offscreen platform when run outside ./dev test.
inline void UseOffscreenPlatform() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

}  // namespace dashview::testing
