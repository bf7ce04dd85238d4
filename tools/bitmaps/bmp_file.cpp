#include "bmp_file.h"

#include "tools/little_endian.h"

namespace bitmaps {
namespace {

using little_endian::Put16;
using little_endian::Put32;

// The file and info headers; the note goes between the palette and the pixel rows.
std::vector<uint8_t> Headers(int width, int height, int bits, uint32_t colours, uint32_t stride,
                             const std::string& gap) {
    const uint32_t imageBytes = stride * static_cast<uint32_t>(height);
    const uint32_t bitsOffset = 14 + 40 + 4 * colours + static_cast<uint32_t>(gap.size());
    std::vector<uint8_t> out;
    out.reserve(bitsOffset + imageBytes);
    out.push_back('B');
    out.push_back('M');
    Put32(out, bitsOffset + imageBytes);
    Put32(out, 0);
    Put32(out, bitsOffset);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));  // positive: bottom-up
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(bits));
    Put32(out, 0);  // BI_RGB
    Put32(out, imageBytes);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, colours);
    Put32(out, 0);
    return out;
}

std::string Gap(const std::string& note) {
    std::string gap = note + "\n";
    while (gap.size() % 4 != 0) gap.push_back('\n');
    return gap;
}

}  // namespace

std::vector<uint8_t> EncodeBmp(const Picture& picture, const std::string& note) {
    const uint32_t stride = (static_cast<uint32_t>(picture.width) + 3) & ~3u;
    const std::string gap = Gap(note);
    std::vector<uint8_t> out = Headers(picture.width, picture.height, 8,
                                       static_cast<uint32_t>(picture.palette.size()), stride, gap);
    for (const auto& rgb : picture.palette) {
        out.push_back(rgb[2]);
        out.push_back(rgb[1]);
        out.push_back(rgb[0]);
        out.push_back(0);
    }
    out.insert(out.end(), gap.begin(), gap.end());
    for (int y = picture.height - 1; y >= 0; --y) {
        const uint8_t* row = picture.pixels.data() + static_cast<size_t>(y) * picture.width;
        out.insert(out.end(), row, row + picture.width);
        for (uint32_t pad = static_cast<uint32_t>(picture.width); pad < stride; ++pad)
            out.push_back(0);
    }
    return out;
}

std::vector<uint8_t> EncodeBmp24(int width, int height, const std::vector<uint8_t>& rgb,
                                 const std::string& note) {
    const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const std::string gap = Gap(note);
    std::vector<uint8_t> out = Headers(width, height, 24, 0, stride, gap);
    out.insert(out.end(), gap.begin(), gap.end());
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* row = rgb.data() + static_cast<size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            out.push_back(row[3 * x + 2]);
            out.push_back(row[3 * x + 1]);
            out.push_back(row[3 * x]);
        }
        for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < stride; ++pad) out.push_back(0);
    }
    return out;
}

}  // namespace bitmaps
