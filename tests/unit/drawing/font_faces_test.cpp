// Which file each face of the screens resolves to, said once in a debug line. A program of its
// own, so that no earlier font has resolved the faces already.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/debug_print.h"
#include "platform/font.h"
#include "support/dib_builder.h"

namespace dashview {
namespace {

TEST(FontFaces, EachFaceResolvesToItsFileOnceWithADebugLine) {
    testing::UseOffscreenPlatform();
    std::vector<std::u16string> lines;
    SetDebugSink([&](std::u16string_view line) { lines.emplace_back(line); });
    Font tahoma = Font::Create(FontRequest{u"Tahoma", 12, 600});
    Font gulim = Font::Create(FontRequest{u"굴림체", 26, 400});
    Font again = Font::Create(FontRequest{u"Tahoma", 30, 900});
    SetDebugSink({});
    ASSERT_FALSE(tahoma.IsNull());
    EXPECT_EQ(tahoma.FaceFile(), "/usr/share/wine/fonts/tahoma.ttf");
    EXPECT_EQ(gulim.FaceFile(), "/usr/share/fonts/truetype/nanum/NanumGothicCoding.ttf");
    EXPECT_EQ(ResolveFontFace(u"Tahoma"), tahoma.FaceFile());
    // The Korean face is every font's fallback, so it is resolved with the first font.
    std::vector<std::u16string> expected = {
        u"Font \"Tahoma\" -> /usr/share/wine/fonts/tahoma.ttf\r\n",
        u"Font \"굴림체\" -> /usr/share/fonts/truetype/nanum/NanumGothicCoding.ttf\r\n"};
    std::vector<std::u16string> fontLines;
    for (const auto& line : lines)
        if (line.rfind(u"Font ", 0) == 0) fontLines.push_back(line);
    EXPECT_EQ(fontLines, expected);
    EXPECT_EQ(ResolveFontFace(u"No Such Face"), "");
}

}  // namespace
}  // namespace dashview
