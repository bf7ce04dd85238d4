#include "platform/dib.h"

#include <cstring>

#include "platform/bitmap_pixels.h"

namespace dashview {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr int32_t kMaxSide = 16384;

uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

bool ParseDib(const uint8_t* data, size_t size, DibInfo* info) {
    if (data == nullptr || info == nullptr) return false;
    size_t header = 0;
    size_t declaredBits = 0;  // from the file header; 0 when none
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
        if (size < kFileHeaderSize) return false;
        declaredBits = U32(data + 10);
        header = kFileHeaderSize;
    }
    if (size - header < kInfoHeaderSize) return false;
    const uint8_t* h = data + header;
    uint32_t headerSize = U32(h);
    if (headerSize < kInfoHeaderSize || headerSize > size - header) return false;
    int32_t width = static_cast<int32_t>(U32(h + 4));
    int32_t height = static_cast<int32_t>(U32(h + 8));
    uint16_t planes = U16(h + 12);
    uint16_t bits = U16(h + 14);
    uint32_t compression = U32(h + 16);
    uint32_t coloursUsed = U32(h + 32);
    if (planes != 1 || compression != kBiRgb) return false;
    if (bits != 8 && bits != 24 && bits != 32) return false;
    if (width <= 0 || width > kMaxSide || height == 0 || height < -kMaxSide || height > kMaxSide)
        return false;

    DibInfo out;
    out.width = width;
    out.bottomUp = height > 0;
    out.height = height > 0 ? height : -height;
    out.bitsPerPixel = bits;
    out.compression = compression;
    out.rowStride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;

    size_t paletteCount = 0;
    if (bits == 8) paletteCount = coloursUsed == 0 ? 256 : coloursUsed;
    if (paletteCount > 256) return false;
    size_t paletteAt = header + headerSize;
    if (paletteCount * 4 > size - paletteAt) return false;
    out.palette.reserve(paletteCount);
    for (size_t i = 0; i < paletteCount; ++i) {
        const uint8_t* q = data + paletteAt + 4 * i;  // blue, green, red, reserved
        out.palette.push_back(Rgb(q[2], q[1], q[0]));
    }
    size_t bitsAt = paletteAt + paletteCount * 4;
    if (declaredBits != 0) {
        if (declaredBits < bitsAt || declaredBits > size) return false;
        bitsAt = declaredBits;
    }
    out.bitsOffset = bitsAt;
    size_t rowsBytes = out.rowStride * static_cast<size_t>(out.height);
    if (rowsBytes > size - bitsAt) return false;
    *info = std::move(out);
    return true;
}

Bitmap DecodeDib(const uint8_t* data, size_t size) {
    DibInfo info;
    if (!ParseDib(data, size, &info)) return {};
    auto pixels = std::make_shared<BitmapPixels>();
    const int width = info.width;
    const int height = info.height;
    auto storedRow = [&](int y) {
        int stored = info.bottomUp ? height - 1 - y : y;
        return data + info.bitsOffset + info.rowStride * static_cast<size_t>(stored);
    };
    if (info.bitsPerPixel == 8) {
        QImage image(width, height, QImage::Format_Indexed8);
        if (image.isNull()) return {};
        QList<QRgb> table(256, qRgb(0, 0, 0));
        for (size_t i = 0; i < info.palette.size(); ++i) table[i] = ToQRgb(info.palette[i]);
        image.setColorTable(table);
        for (int y = 0; y < height; ++y) std::memcpy(image.scanLine(y), storedRow(y), width);
        pixels->image = std::move(image);
    } else {
        QImage image(width, height, QImage::Format_RGB32);
        if (image.isNull()) return {};
        const int step = info.bitsPerPixel / 8;
        for (int y = 0; y < height; ++y) {
            const uint8_t* src = storedRow(y);
            auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x, src += step) dst[x] = qRgb(src[2], src[1], src[0]);
        }
        pixels->image = std::move(image);
    }
    return Bitmap(std::move(pixels));
}

}  // namespace dashview
