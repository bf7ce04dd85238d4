#pragma once
// Device-independent bitmaps as the resource libraries carry them: a BITMAPINFOHEADER
// (optionally behind a BITMAPFILEHEADER), its palette and uncompressed pixel rows.
// Decoding keeps every palette colour exact, so that a colour-key compare is exact.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/bitmap.h"
#include "platform/gdi_types.h"

namespace dashview {

struct DibInfo {
    int32_t width = 0;
    int32_t height = 0;  // always positive here; bottomUp says the row order
    bool bottomUp = true;
    uint16_t bitsPerPixel = 0;
    uint32_t compression = 0;       // 0: BI_RGB
    std::vector<ColorRef> palette;  // the colours of the colour table, in order
    size_t bitsOffset = 0;          // where the first stored row begins
    size_t rowStride = 0;           // bytes per stored row (4-byte aligned)
};

constexpr uint32_t kBiRgb = 0;

// Checks the header against the byte count and fills info; false for anything that is not
// a complete uncompressed DIB of 8, 24 or 32 bits per pixel.
bool ParseDib(const uint8_t* data, size_t size, DibInfo* info);

// A bitmap from a DIB: 8-bit ones keep their palette form, others become 32-bit.
// Null for anything ParseDib rejects. Pixel indexes past the palette read as black.
Bitmap DecodeDib(const uint8_t* data, size_t size);

}  // namespace dashview
