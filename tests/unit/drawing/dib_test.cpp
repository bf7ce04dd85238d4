#include <gtest/gtest.h>

#include "platform/dib.h"
#include "support/dib_builder.h"

namespace dashview {
namespace {

using testing::BuildDib;
using testing::DibImage;

DibImage TwoByTwo() {
    DibImage image;
    image.width = 3;
    image.height = 2;
    image.palette = {0x00FF00FF, 0x00FE00FF, 0x00123456, 0x00000000};
    image.pixels = {0, 1, 2, 3, 2, 1};
    return image;
}

TEST(Dib, DecodesEveryPaletteColourExactlyInEitherRowOrder) {
    for (bool bottomUp : {true, false}) {
        for (bool fileHeader : {false, true}) {
            DibImage image = TwoByTwo();
            image.bottomUp = bottomUp;
            image.fileHeader = fileHeader;
            std::vector<uint8_t> bytes = BuildDib(image);
            DibInfo info;
            ASSERT_TRUE(ParseDib(bytes.data(), bytes.size(), &info));
            EXPECT_EQ(info.bottomUp, bottomUp);
            EXPECT_EQ(info.bitsPerPixel, 8);
            EXPECT_EQ(info.palette, image.palette);
            Bitmap bitmap = DecodeDib(bytes.data(), bytes.size());
            ASSERT_FALSE(bitmap.IsNull());
            EXPECT_EQ(bitmap.BitsPerPixel(), 8);
            EXPECT_EQ(bitmap.Width(), 3);
            EXPECT_EQ(bitmap.Height(), 2);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x)
                    EXPECT_EQ(bitmap.PixelAt(x, y), image.palette[image.pixels[y * 3 + x]])
                        << x << "," << y << " bottomUp " << bottomUp;
        }
    }
}

TEST(Dib, AnIndexPastThePaletteReadsBlack) {
    DibImage image = TwoByTwo();
    image.pixels[0] = 200;
    std::vector<uint8_t> bytes = BuildDib(image);
    Bitmap bitmap = DecodeDib(bytes.data(), bytes.size());
    ASSERT_FALSE(bitmap.IsNull());
    EXPECT_EQ(bitmap.PixelAt(0, 0), 0x00000000u);
}

TEST(Dib, RejectsWhatIsNotACompleteUncompressedDib) {
    const std::vector<uint8_t> good = BuildDib(TwoByTwo());
    struct Case {
        const char* what;
        size_t offset;  // byte to change, SIZE_MAX: truncate instead
        uint8_t value;
        size_t keep;
    };
    const Case cases[] = {
        {"header size below 40", 0, 12, 0},
        {"zero width", 4, 0, 0},
        {"two planes", 12, 2, 0},
        {"4 bits per pixel", 14, 4, 0},
        {"RLE8 compression", 16, 1, 0},
        {"more than 256 colours", 33, 1, 0},
        {"palette cut", SIZE_MAX, 0, 40 + 8},
        {"rows cut", SIZE_MAX, 0, good.size() - 1},
        {"header cut", SIZE_MAX, 0, 39},
        {"nothing", SIZE_MAX, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        if (c.offset == SIZE_MAX) {
            bytes.resize(c.keep);
        } else {
            bytes[c.offset] = c.value;
        }
        DibInfo info;
        EXPECT_FALSE(ParseDib(bytes.data(), bytes.size(), &info)) << c.what;
        EXPECT_TRUE(DecodeDib(bytes.data(), bytes.size()).IsNull()) << c.what;
    }
}

TEST(Dib, AFileHeaderPointingPastTheEndIsRejected) {
    DibImage image = TwoByTwo();
    image.fileHeader = true;
    std::vector<uint8_t> bytes = BuildDib(image);
    bytes[10] = 0xF0;  // bfOffBits
    DibInfo info;
    EXPECT_FALSE(ParseDib(bytes.data(), bytes.size(), &info));
}

}  // namespace
}  // namespace dashview
