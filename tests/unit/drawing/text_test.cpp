#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/dc.h"
#include "support/dib_builder.h"

namespace dashview {
namespace {

constexpr ColorRef kBlack = 0x00000000;

struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive bounds
    int count = 0;
    bool Any() const { return count > 0; }
};

struct TextCanvas {
    std::unique_ptr<Dc> dc;
    Bitmap bitmap;
    TextCanvas(int w = 800, int h = 480) {
        testing::UseOffscreenPlatform();
        dc = Dc::CreateCompatible(nullptr);
        bitmap = CreateCompatibleBitmap(*dc, w, h);
        dc->SelectBitmap(bitmap);
        dc->SetBkMode(BkMode::Transparent);
        dc->SetTextColor(0x00FFFFFF);
    }
    Ink InkOf(const Rect& area, ColorRef ground = kBlack) const {
        Ink ink;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                if (bitmap.PixelAt(x, y) == ground) continue;
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        return ink;
    }
    Ink AllInk() const { return InkOf(Rect{0, 0, bitmap.Width(), bitmap.Height()}); }
};

struct FaceCase {
    const char16_t* face;
    int height;
    int weight;
};
// The faces, heights and weights the screens use.
const FaceCase kFaces[] = {{u"Tahoma", 12, 600},  {u"Tahoma", 15, 800},  {u"Tahoma", 17, 1000},
                           {u"Tahoma", 20, 1200}, {u"Tahoma", 22, 1400}, {u"Tahoma", 24, 900},
                           {u"굴림체", 26, 400},  {u"Tahoma", 30, 900},  {u"굴림체", 35, 900},
                           {u"굴림체", 40, 900},  {u"굴림체", 60, 900}};

Font Make(const FaceCase& c) {
    return Font::Create(FontRequest{c.face, c.height, c.weight});
}

TEST(Font, APositiveHeightIsTheCellHeightAndTheWeightIsKept) {
    TextCanvas canvas;
    for (const FaceCase& c : kFaces) {
        Font font = Make(c);
        ASSERT_FALSE(font.IsNull());
        EXPECT_EQ(font.CellHeight(), c.height);
        EXPECT_GT(font.Ascent(), c.height / 2);
        EXPECT_LT(font.Ascent(), c.height);
        EXPECT_EQ(font.Request().weight, c.weight);
        EXPECT_FALSE(font.FaceFile().empty());
    }
}

TEST(DrawText, LatinAndKoreanInEveryFaceStayInsideTheirRectangleInEachAlignment) {
    const std::u16string texts[] = {u"Loading Disc", u"전화가 왔습니다", u"♬ MP3 PLAY 연결"};
    for (const FaceCase& c : kFaces) {
        for (const std::u16string& text : texts) {
            for (uint32_t format : {kDtLeft, kDtCenter, kDtRight}) {
                TextCanvas canvas;
                Font font = Make(c);
                canvas.dc->SelectFont(font);
                const Rect rect{100, 100, 700, 100 + 2 * c.height};
                int height = canvas.dc->DrawText(text, rect, format);
                EXPECT_EQ(height, c.height);
                Ink ink = canvas.AllInk();
                ASSERT_TRUE(ink.Any());
                EXPECT_GE(ink.left, rect.left);
                EXPECT_LT(ink.right, rect.right);
                EXPECT_GE(ink.top, rect.top);
                EXPECT_LT(ink.bottom, rect.top + c.height + 1);
                const int slack = 2 + c.height / 6;  // side bearings
                if (format == kDtLeft) {
                    EXPECT_LE(ink.left, rect.left + slack);
                }
                if (format == kDtRight) {
                    EXPECT_GE(ink.right, rect.right - 1 - slack);
                }
                if (format == kDtCenter) {
                    const int middle = (ink.left + ink.right) / 2;
                    EXPECT_NEAR(middle, (rect.left + rect.right) / 2, slack);
                }
            }
        }
    }
}

TEST(DrawText, KoreanGlyphsAreRealGlyphsInTheLatinFace) {
    // A face without the glyphs would draw the same empty box for both.
    TextCanvas a, b;
    Font font = Font::Create(FontRequest{u"Tahoma", 30, 900});
    a.dc->SelectFont(font);
    b.dc->SelectFont(font);
    a.dc->DrawText(u"가", Rect{0, 0, 100, 40}, 0);
    b.dc->DrawText(u"나", Rect{0, 0, 100, 40}, 0);
    Ink inkA = a.AllInk(), inkB = b.AllInk();
    ASSERT_TRUE(inkA.Any());
    bool differ = inkA.count != inkB.count;
    for (int y = 0; y < 40 && !differ; ++y)
        for (int x = 0; x < 100 && !differ; ++x)
            differ = a.bitmap.PixelAt(x, y) != b.bitmap.PixelAt(x, y);
    EXPECT_TRUE(differ);
}

TEST(DrawText, TextIsClippedToItsRectangle) {
    TextCanvas canvas;
    canvas.dc->SelectFont(Font::Create(FontRequest{u"굴림체", 40, 900}));
    const Rect rect{300, 200, 360, 220};  // narrower and lower than the text
    canvas.dc->DrawText(u"휴대폰 등록모드 WWWW", rect, kDtCenter);
    Ink ink = canvas.AllInk();
    ASSERT_TRUE(ink.Any());
    EXPECT_GE(ink.left, rect.left);
    EXPECT_LT(ink.right, rect.right);
    EXPECT_GE(ink.top, rect.top);
    EXPECT_LT(ink.bottom, rect.bottom);
}

// '&' is a character like any other: the board's texts (a track "R&B") are drawn as they
// came, not with the platform's prefix rule, which would hide the '&', underline the next
// character and draw "&&" as one '&'.
TEST(DrawText, AnAmpersandIsDrawnAsItIs) {
    const Rect rect{10, 10, 400, 60};
    auto draw = [&](const char16_t* text) {
        auto canvas = std::make_unique<TextCanvas>();
        canvas->dc->SelectFont(Font::Create(FontRequest{u"Tahoma", 30, 900}));
        canvas->dc->DrawText(text, rect, kDtLeft);
        return canvas;
    };
    EXPECT_TRUE(draw(u"&")->AllInk().Any());
    auto one = draw(u"R&B"), two = draw(u"R&&B"), none = draw(u"RB");
    EXPECT_GT(one->AllInk().right, none->AllInk().right) << "the '&' takes its place";
    EXPECT_GT(two->AllInk().right, one->AllInk().right) << "and two take two places";
    EXPECT_EQ(one->AllInk().bottom, none->AllInk().bottom) << "nothing underlined";
}

TEST(DrawText, EachLineBreakStartsALineOneCellLower) {
    TextCanvas canvas;
    Font font = Font::Create(FontRequest{u"Tahoma", 20, 1200});
    canvas.dc->SelectFont(font);
    const Rect rect{10, 10, 400, 200};
    EXPECT_EQ(canvas.dc->DrawText(u"HIGH\nLOW\r\nAUTO", rect, 0), 60);
    for (int line = 0; line < 3; ++line) {
        Ink ink = canvas.InkOf(Rect{10, 10 + 20 * line, 400, 10 + 20 * line + 20});
        EXPECT_TRUE(ink.Any()) << line;
    }
    EXPECT_FALSE(canvas.InkOf(Rect{10, 70, 400, 200}).Any());
    EXPECT_EQ(canvas.dc->DrawText(u"", rect, 0), 0);
}

TEST(DrawText, TextColourAndBackgroundMode) {
    TextCanvas canvas;
    canvas.dc->SelectFont(Font::Create(FontRequest{u"굴림체", 60, 900}));
    canvas.dc->SetTextColor(0x00CEB60D);
    canvas.dc->DrawText(u"■", Rect{0, 0, 100, 60}, 0);
    int exact = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) exact += canvas.bitmap.PixelAt(x, y) == 0x00CEB60Du;
    EXPECT_GT(exact, 100);
    EXPECT_EQ(canvas.bitmap.PixelAt(99, 59), kBlack);  // transparent: the ground stays

    TextCanvas opaque;
    opaque.dc->SelectFont(Font::Create(FontRequest{u"Tahoma", 20, 400}));
    opaque.dc->SetBkMode(BkMode::Opaque);
    opaque.dc->SetBkColor(0x00112233);
    opaque.dc->DrawText(u"i", Rect{0, 0, 100, 20}, 0);
    EXPECT_EQ(opaque.bitmap.PixelAt(0, 0), 0x00112233u);
    EXPECT_EQ(opaque.bitmap.PixelAt(90, 0), kBlack);  // only behind the text
}

TEST(DrawTrace, RecordsTextDrawsWithRectangleFontColourAndFormat) {
    TextCanvas canvas;
    DrawTrace trace;
    canvas.dc->AttachTrace(&trace);
    Font font = Font::Create(FontRequest{u"Tahoma", 30, 900});
    font.SetTag(9);
    canvas.dc->SelectFont(font);
    canvas.dc->DrawText(u"VOLUME  05\n\"x\"", Rect{300, 185, 500, 265}, kDtCenter);
    ASSERT_EQ(trace.Entries().size(), 1u);
    EXPECT_EQ(DrawTrace::Describe(trace.Entries()[0]),
              "text \"VOLUME  05\\n\\\"x\\\"\" in 300,185,500,265 font 9 colour 0x00FFFFFF "
              "format 1");
}

TEST(DrawText, WithoutAFontNothingIsDrawn) {
    TextCanvas canvas;
    EXPECT_EQ(canvas.dc->DrawText(u"x", Rect{0, 0, 10, 10}, 0), 0);
}

}  // namespace
}  // namespace dashview
