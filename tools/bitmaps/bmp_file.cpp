#include "bmp_file.h"

#include "tools/little_endian.h"

namespace bitmaps {
namespace {

using little_endian::Put16;
using little_endian::Put32;

}  // namespace

std::vector<uint8_t> EncodeBmp(const Picture& picture, const std::string& note) {
    const uint32_t stride = (static_cast<uint32_t>(picture.width) + 3) & ~3u;
    const uint32_t imageBytes = stride * static_cast<uint32_t>(picture.height);
    const uint32_t colours = static_cast<uint32_t>(picture.palette.size());
    std::string gap = note + "\n";
    while (gap.size() % 4 != 0) gap.push_back('\n');
    const uint32_t bitsOffset = 14 + 40 + 4 * colours + static_cast<uint32_t>(gap.size());

    std::vector<uint8_t> out;
    out.reserve(bitsOffset + imageBytes);
    out.push_back('B');
    out.push_back('M');
    Put32(out, bitsOffset + imageBytes);
    Put32(out, 0);
    Put32(out, bitsOffset);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(picture.width));
    Put32(out, static_cast<uint32_t>(picture.height));  // positive: bottom-up
    Put16(out, 1);
    Put16(out, 8);
    Put32(out, 0);  // BI_RGB
    Put32(out, imageBytes);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, colours);
    Put32(out, 0);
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

}  // namespace bitmaps
