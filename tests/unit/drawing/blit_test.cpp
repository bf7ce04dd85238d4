#include <dirent.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "platform/dc.h"
#include "platform/dib.h"
#include "platform/window.h"
#include "platform/window_system.h"
#include "support/dib_builder.h"

namespace dashview {
namespace {

constexpr ColorRef kMagenta = 0x00FF00FF;
constexpr ColorRef kAlmostMagenta = 0x00FE00FF;
constexpr ColorRef kGround = 0x00204060;

// A 4 x 1 palette bitmap: magenta, almost magenta, white, magenta.
Bitmap KeyStrip() {
    testing::DibImage image;
    image.width = 4;
    image.height = 1;
    image.palette = {kMagenta, kAlmostMagenta, 0x00FFFFFF};
    image.pixels = {0, 1, 2, 0};
    std::vector<uint8_t> bytes = testing::BuildDib(image);
    Bitmap bitmap = DecodeDib(bytes.data(), bytes.size());
    bitmap.SetResourceId(77);
    return bitmap;
}

struct Canvas {
    std::unique_ptr<Dc> dc = Dc::CreateCompatible(nullptr);
    Bitmap bitmap;
    Canvas(int w, int h) : bitmap(CreateCompatibleBitmap(*dc, w, h)) {
        dc->SelectBitmap(bitmap);
        dc->FillRect(Rect{0, 0, w, h}, kGround);
    }
};

TEST(TransparentBlt, TheKeyLeavesTheDestinationAndEveryOtherColourIsDrawn) {
    // Once from the palette form, once from the 32-bit form the bitmap takes when drawn into.
    for (bool palette : {true, false}) {
        Canvas canvas(6, 3);
        auto source = Dc::CreateCompatible(canvas.dc.get());
        Bitmap strip = KeyStrip();
        source->SelectBitmap(strip);
        if (!palette) source->FillRect(Rect{9, 9, 10, 10}, 0);  // converts, draws nothing
        EXPECT_EQ(strip.BitsPerPixel(), palette ? 8 : 32);
        ASSERT_TRUE(canvas.dc->TransparentBlt(1, 1, 4, 1, *source, 0, 0, 4, 1, kMagenta));
        EXPECT_EQ(canvas.dc->GetPixel(1, 1), kGround);
        EXPECT_EQ(canvas.dc->GetPixel(2, 1), kAlmostMagenta);
        EXPECT_EQ(canvas.dc->GetPixel(3, 1), 0x00FFFFFFu);
        EXPECT_EQ(canvas.dc->GetPixel(4, 1), kGround);
        EXPECT_EQ(canvas.dc->GetPixel(0, 0), kGround);
    }
}

TEST(TransparentBlt, WideRowsMixingKeyedAndDrawnPixelsKeepEveryPixelRight) {
    // Rows long enough for the eight-at-a-time path, with runs of every mix.
    testing::DibImage image;
    image.width = 37;
    image.height = 3;
    image.palette = {kMagenta, kAlmostMagenta, 0x00FFFFFF, 0x00000000, 0x00123456};
    uint32_t seed = 12345;
    for (int i = 0; i < image.width * image.height; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int row = i / image.width;
        // Row 0 has no key at all, row 1 only keys from column 16, row 2 a random mix.
        uint8_t index = static_cast<uint8_t>((seed >> 16) % 5);
        if (row == 0 && index == 0) index = 3;
        if (row == 1) index = i % image.width >= 16 ? 0 : 4;
        image.pixels.push_back(index);
    }
    std::vector<uint8_t> bytes = testing::BuildDib(image);
    Bitmap bitmap = DecodeDib(bytes.data(), bytes.size());
    ASSERT_FALSE(bitmap.IsNull());
    for (int x0 : {0, 3}) {
        Canvas canvas(50, 5);
        auto source = Dc::CreateCompatible(nullptr);
        source->SelectBitmap(bitmap);
        ASSERT_TRUE(canvas.dc->TransparentBlt(x0, 1, 37, 3, *source, 0, 0, 37, 3, kMagenta));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 37; ++x) {
                const ColorRef colour = image.palette[image.pixels[y * 37 + x]];
                EXPECT_EQ(canvas.dc->GetPixel(x0 + x, 1 + y), colour == kMagenta ? kGround : colour)
                    << x << "," << y;
            }
        EXPECT_EQ(canvas.dc->GetPixel(x0 + 37, 1), kGround);
    }
}

TEST(TransparentBlt, ADrawHangingOverAnyEdgeChangesOnlyThePixelsInside) {
    struct Case {
        int x, y;
        int inside;  // pixels of the strip that land in the 3 x 2 canvas and are not keyed
    };
    const Case cases[] = {{-1, 0, 2}, {-3, 0, 0},   {1, 1, 1},   {2, 0, 0}, {0, -1, 0},
                          {0, 2, 0},  {-100, 0, 0}, {100, 0, 0}, {0, 1, 2}};
    for (const Case& c : cases) {
        Canvas canvas(3, 2);
        auto source = Dc::CreateCompatible(nullptr);
        source->SelectBitmap(KeyStrip());
        ASSERT_TRUE(canvas.dc->TransparentBlt(c.x, c.y, 4, 1, *source, 0, 0, 4, 1, kMagenta));
        int changed = 0;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) changed += canvas.dc->GetPixel(x, y) != kGround;
        EXPECT_EQ(changed, c.inside) << c.x << "," << c.y;
    }
}

TEST(TransparentBlt, ASourceRectangleOutsideTheSourceDrawsOnlyWhatExists) {
    Canvas canvas(6, 2);
    auto source = Dc::CreateCompatible(nullptr);
    source->SelectBitmap(KeyStrip());
    ASSERT_TRUE(canvas.dc->TransparentBlt(0, 0, 4, 1, *source, 2, 0, 4, 1, kMagenta));
    EXPECT_EQ(canvas.dc->GetPixel(0, 0), 0x00FFFFFFu);  // source x 2
    EXPECT_EQ(canvas.dc->GetPixel(1, 0), kGround);      // source x 3, magenta
    EXPECT_EQ(canvas.dc->GetPixel(2, 0), kGround);      // past the source
}

TEST(TransparentBlt, DifferentSizesScaleTheSource) {
    Canvas canvas(8, 2);
    auto source = Dc::CreateCompatible(nullptr);
    source->SelectBitmap(KeyStrip());
    ASSERT_TRUE(canvas.dc->TransparentBlt(0, 0, 8, 2, *source, 0, 0, 4, 1, kMagenta));
    const ColorRef expected[] = {kGround,    kGround,    kAlmostMagenta, kAlmostMagenta,
                                 0x00FFFFFF, 0x00FFFFFF, kGround,        kGround};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(canvas.dc->GetPixel(x, y), expected[x]) << x;
}

TEST(BitBlt, CopiesEveryPixelIncludingTheKeyAndKnowsOnlySourceCopy) {
    Canvas canvas(4, 1);
    auto source = Dc::CreateCompatible(nullptr);
    source->SelectBitmap(KeyStrip());
    EXPECT_FALSE(canvas.dc->BitBlt(0, 0, 4, 1, *source, 0, 0, 0x00EE0086));
    EXPECT_EQ(canvas.dc->GetPixel(0, 0), kGround);
    ASSERT_TRUE(canvas.dc->BitBlt(0, 0, 4, 1, *source, 0, 0));
    EXPECT_EQ(canvas.dc->GetPixel(0, 0), kMagenta);
    EXPECT_EQ(canvas.dc->GetPixel(1, 0), kAlmostMagenta);
    EXPECT_EQ(canvas.dc->GetPixel(3, 0), kMagenta);
}

TEST(Dc, SelectReturnsWhatWasSelectedAndTheClipBoxIsTheTarget) {
    auto dc = Dc::CreateCompatible(nullptr);
    Bitmap stock = dc->SelectedBitmap();
    EXPECT_EQ(stock.Width(), 1);
    EXPECT_EQ(dc->GetClipBox(), (Rect{0, 0, 1, 1}));
    Bitmap big = CreateCompatibleBitmap(*dc, 800, 480);
    EXPECT_TRUE(dc->SelectBitmap(big) == stock);
    EXPECT_EQ(dc->GetClipBox(), (Rect{0, 0, 800, 480}));
    EXPECT_TRUE(dc->SelectBitmap(Bitmap()).IsNull());  // refused, nothing changed
    EXPECT_TRUE(dc->SelectBitmap(stock) == big);
    EXPECT_TRUE(CreateCompatibleBitmap(*dc, 0, 10).IsNull());
}

TEST(DrawTrace, RecordsEachBitmapDrawInOrderWithIdPositionAndSource) {
    Canvas canvas(10, 10);
    DrawTrace trace;
    canvas.dc->AttachTrace(&trace);
    auto source = Dc::CreateCompatible(nullptr);
    source->SelectBitmap(KeyStrip());
    canvas.dc->TransparentBlt(3, 4, 2, 1, *source, 1, 0, 2, 1, kMagenta);
    canvas.dc->BitBlt(0, 0, 4, 1, *source, 0, 0);
    ASSERT_EQ(trace.Entries().size(), 2u);
    EXPECT_EQ(DrawTrace::Describe(trace.Entries()[0]),
              "bitmap 77 at 3,4 from 1,0 2x1 key 0x00FF00FF");
    EXPECT_EQ(DrawTrace::Describe(trace.Entries()[1]), "bitmap 77 at 0,0 from 0,0 4x1");
}

// A window traces every draw for as long as the program runs: the record keeps the newest.
TEST(DrawTrace, KeepsOnlyTheNewestEntriesOfALongRun) {
    DrawTrace trace;
    for (int i = 0; i < 35000; ++i) {
        DrawTraceEntry entry;
        entry.x = i;
        trace.Add(std::move(entry));
    }
    ASSERT_LE(trace.Entries().size(), DrawTrace::kMostEntries);
    ASSERT_GE(trace.Entries().size(), DrawTrace::kMostEntries / 2);
    for (size_t k = 0; k < trace.Entries().size(); ++k)
        ASSERT_EQ(trace.Entries()[k].x, 35000 - static_cast<int>(trace.Entries().size() - k));
}

int CountPngs(const std::string& dir) {
    int count = 0;
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) return 0;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        count += name.size() == 10 && name.substr(6) == ".png";
    }
    closedir(d);
    return count;
}

// A window of the local window system, 8 x 4 pixels.
struct LocalWindow {
    std::unique_ptr<Window> window;
    LocalWindow() {
        StartWindowSystem(WindowBackend::Local);
        window = Window::Create(WindowOptions{u"draw", Rect{0, 0, 8, 4}},
                                [](Window&, const WindowMessage&, int32_t&) { return true; });
    }
    ~LocalWindow() {
        window.reset();
        StopWindowSystem();
    }
};

TEST(WindowDc, EveryPresentReachesTheWindowAndWritesANumberedSnapshot) {
    char dir[] = "/tmp/dashview-snapshots-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    // A snapshot of an earlier run stays; numbering goes on after it.
    EXPECT_EQ(system((std::string("touch ") + dir + "/000041.png").c_str()), 0);
    LocalWindow local;
    ASSERT_TRUE(local.window);
    auto window = Dc::ForWindow(*local.window);
    EXPECT_EQ(window->GetClipBox(), (Rect{0, 0, 8, 4}));
    Canvas back(8, 4);
    EXPECT_TRUE(window->SelectBitmap(back.bitmap).IsNull());
    back.dc->FillRect(Rect{2, 1, 4, 3}, 0x000000FF);
    setenv("DASHVIEW_SNAPSHOTS", dir, 1);
    ASSERT_TRUE(window->BitBlt(0, 0, 8, 4, *back.dc, 0, 0));
    ASSERT_TRUE(window->BitBlt(0, 0, 8, 4, *back.dc, 0, 0));
    unsetenv("DASHVIEW_SNAPSHOTS");
    ASSERT_TRUE(window->BitBlt(-1, 0, 8, 4, *back.dc, 0, 0));
    Bitmap shown = CaptureWindow(*local.window);
    EXPECT_EQ(shown.PixelAt(1, 1), 0x000000FFu);
    EXPECT_EQ(shown.PixelAt(3, 1), kGround);
    EXPECT_EQ(CountPngs(dir), 3);
    EXPECT_EQ(access((std::string(dir) + "/000042.png").c_str(), F_OK), 0);
    EXPECT_EQ(access((std::string(dir) + "/000043.png").c_str(), F_OK), 0);
    std::string rm = std::string("rm -rf ") + dir;
    EXPECT_EQ(system(rm.c_str()), 0);
}

TEST(WindowDc, AKeyedDrawIntoTheWindowKeepsWhatTheWindowShowsUnderTheKey) {
    LocalWindow local;
    ASSERT_TRUE(local.window);
    auto window = Dc::ForWindow(*local.window);
    ASSERT_TRUE(window->FillRect(Rect{0, 0, 8, 4}, kGround));
    auto source = Dc::CreateCompatible(nullptr);
    source->SelectBitmap(KeyStrip());
    ASSERT_TRUE(window->TransparentBlt(0, 0, 4, 1, *source, 0, 0, 4, 1, kMagenta));
    EXPECT_EQ(window->GetPixel(0, 0), kGround);
    EXPECT_EQ(window->GetPixel(1, 0), kAlmostMagenta);
    EXPECT_EQ(window->GetPixel(2, 0), 0x00FFFFFFu);
}

}  // namespace
}  // namespace dashview
