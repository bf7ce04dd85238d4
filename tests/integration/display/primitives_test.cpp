// The drawing primitives of the screens against real model libraries: slots, keyed bitmap
// and PNG draws, labels in the eleven fonts, the back buffer and the program's own path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "display/back_buffer.h"
#include "display/bitmap_id_tables.h"
#include "display/bitmap_slots.h"
#include "display/memory_bitmap.h"
#include "display/model_library.h"
#include "display/text_fonts.h"
#include "platform/debug_print.h"
#include "platform/module_path.h"
#include "platform/wide_format.h"
#include "platform/window.h"
#include "platform/window_system.h"
#include "state/trip_state.h"

namespace dashview {
namespace {

constexpr ColorRef kGround = 0x00204060;

std::string Dir(const char* variable, const char* tail) {
    const char* dir = std::getenv(variable);
    return std::string(dir != nullptr ? dir : ".") + tail;
}
std::u16string LibraryPath(const char* name) {
    return Utf8ToUtf16(Dir("DASHVIEW_BINARY_DIR", "/bin/") + name + ".dll");
}
std::u16string SamplePath() {
    return Utf8ToUtf16(Dir("DASHVIEW_SAMPLE_DIR", "/dll_sample.dll"));
}

struct DebugLines {
    std::vector<std::u16string> lines;
    DebugLines() {
        SetDebugSink([this](std::u16string_view line) { lines.emplace_back(line); });
    }
    ~DebugLines() { SetDebugSink({}); }
};

// A TripState with its library and fonts, a back buffer filled with kGround and a trace on it.
struct Screen {
    TripState state;
    DrawTrace trace;
    explicit Screen(const std::u16string& library = {}) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        state.library = MakeOwned<ModelLibrary>();
        state.fonts = MakeOwned<TextFonts>();
        auto screen = Dc::CreateCompatible(nullptr);
        EXPECT_TRUE(CreateBackBuffer(state, *screen));
        state.backDc->FillRect(Rect{0, 0, 800, 480}, kGround);
        state.backDc->AttachTrace(&trace);
        if (!library.empty()) {
            EXPECT_TRUE(state.library->Load(library.c_str()));
        }
    }
    Dc& dc() { return *state.backDc; }
    ColorRef At(int x, int y) const { return state.backBitmap.PixelAt(x, y); }
    int Changed() const {
        int changed = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 800; ++x) changed += At(x, y) != kGround;
        return changed;
    }
};

int RowLength(const TripState& state, int row) {
    return static_cast<int>(state.bitmapIdRows[row + 1] - state.bitmapIdRows[row]) - 1;
}

TEST(BitmapIdTable, EachModelSplitsIntoItsRowsOfTheirLengths) {
    struct Case {
        int model;
        int lengths[3];
        uint16_t firstOfRow1, lastOfRow1;
    };
    const Case cases[] = {
        {4, {22, 146, 97}, 103, 369}, {6, {0, 159, 97}, 103, 358}, {8, {0, 160, 71}, 2058, 2229}};
    for (const Case& c : cases) {
        TripState state;
        ASSERT_TRUE(SelectBitmapTable(state, c.model));
        EXPECT_EQ(state.bitmapIdRows[0], BitmapIdTableFor(c.model));
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(RowLength(state, row), c.lengths[row]) << c.model;
        EXPECT_EQ(*state.bitmapIdRows[3], kBitmapTableEnd);  // row 3: the empty end
        EXPECT_EQ(BitmapIdAt(state, 1, 1), c.firstOfRow1);
        EXPECT_EQ(BitmapIdAt(state, 1, c.lengths[1]), c.lastOfRow1);
        EXPECT_EQ(BitmapIdAt(state, 1, c.lengths[1] + 1), 0) << "past the row";
        EXPECT_EQ(BitmapIdAt(state, 3, 1), 0);
        EXPECT_EQ(BitmapIdAt(state, 1, 0), 0);
        EXPECT_EQ(BitmapIdAt(state, 4, 1), 0);
    }
    TripState state;
    ASSERT_TRUE(SelectBitmapTable(state, 4));
    EXPECT_EQ(BitmapIdAt(state, 1, 2), 108);
    EXPECT_EQ(BitmapIdAt(state, 1, 3), 108);
    EXPECT_EQ(BitmapIdAt(state, 0, 1), 239);
    // Ranges run in their own direction: 152-148 in model 4, 2058-2001 in model 8.
    EXPECT_EQ(BitmapIdAt(state, 1, 33), 152);
    EXPECT_EQ(BitmapIdAt(state, 1, 37), 148);
    ASSERT_TRUE(SelectBitmapTable(state, 8));
    EXPECT_EQ(BitmapIdAt(state, 1, 58), 2001);
    EXPECT_EQ(BitmapIdAt(state, 0, 1), 0) << "row 0 of model 8 is empty";
    EXPECT_FALSE(SelectBitmapTable(state, 5));
    EXPECT_EQ(BitmapIdAt(state, 1, 1), 0);
}

TEST(ModelLibraries, HoldEverySlotOfTheirModelAtTheSizesTheScreensDrawThem) {
    struct Slot {
        int row, column, width, height;
    };
    struct Case {
        int model;
        const char* library;
        std::vector<Slot> sized;
    };
    const Case cases[] = {
        {4,
         "dll_osprey",
         {{1, 109, 800, 480},
          {1, 123, 800, 207},
          {2, 53, 800, 71},
          {2, 2, 800, 71},
          {0, 1, 114, 69}}},
        {6, "dll_kite", {{1, 76, 800, 480}, {2, 53, 800, 71}, {2, 2, 800, 71}}},
        {8,
         "dll_harrier",
         {{1, 57, 800, 480},
          {2, 51, 800, 66},
          {2, 55, 800, 66},
          {2, 1, 310, 39},
          {1, 20, 260, 18}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        Module module;
        ASSERT_TRUE(module.Load(LibraryPath(c.library)));
        TripState state;
        ASSERT_TRUE(SelectBitmapTable(state, c.model));
        for (int row = 0; row < 3; ++row)
            for (int column = 1; column <= RowLength(state, row); ++column) {
                const uint16_t id = BitmapIdAt(state, row, column);
                Bitmap bitmap = module.LoadBitmap(id);
                EXPECT_FALSE(bitmap.IsNull())
                    << "row " << row << " column " << column << " id " << id;
                EXPECT_EQ(bitmap.BitsPerPixel(), 8);
            }
        for (const Slot& slot : c.sized) {
            Bitmap bitmap = module.LoadBitmap(BitmapIdAt(state, slot.row, slot.column));
            EXPECT_EQ(bitmap.Width(), slot.width) << slot.row << "," << slot.column;
            EXPECT_EQ(bitmap.Height(), slot.height) << slot.row << "," << slot.column;
        }
    }
}

TEST(DrawBitmap, SlotsOfModel4DrawTheirIdentifiersWhereAsked) {
    Screen screen(LibraryPath("dll_osprey"));
    ASSERT_TRUE(SelectBitmapTable(screen.state, 4));
    EXPECT_EQ(DrawBitmap(screen.state, screen.dc(), 10, 20, 1, 2), 1);
    EXPECT_EQ(DrawBitmap(screen.state, screen.dc(), 10, 20, 1, 3), 1);
    EXPECT_EQ(DrawBitmapAt(screen.state, screen.dc(), 0x001E0064, 1, 1), 1);
    EXPECT_EQ(DrawBitmapPart(screen.state, screen.dc(), 5, 6, 2, 3, 20, 10, 0, 1), 1);
    ASSERT_EQ(screen.trace.Entries().size(), 4u);
    EXPECT_EQ(DrawTrace::Describe(screen.trace.Entries()[0]),
              "bitmap 108 at 10,20 from 0,0 64x40 key 0x00FF00FF");
    EXPECT_EQ(screen.trace.Entries()[1].resourceId, 108);
    EXPECT_EQ(DrawTrace::Describe(screen.trace.Entries()[2]),
              "bitmap 103 at 100,30 from 0,0 64x40 key 0x00FF00FF");
    EXPECT_EQ(DrawTrace::Describe(screen.trace.Entries()[3]),
              "bitmap 239 at 5,6 from 2,3 20x10 key 0x00FF00FF");
    // The keypad picture of row 1, column 123 is 800 x 207.
    screen.trace.Clear();
    EXPECT_EQ(DrawBitmap(screen.state, screen.dc(), 0, 273, 1, 123), 1);
    EXPECT_EQ(screen.trace.Entries().at(0).source, (Rect{0, 0, 800, 207}));
}

TEST(DrawBitmap, AnIdentifierTheLibraryLacksDrawsNothingAndGivesMinusOne) {
    Screen screen(SamplePath());
    EXPECT_EQ(screen.state.library->DrawImage(0, 0, 999, screen.dc(), kImageBitmap), -1);
    EXPECT_EQ(screen.state.library->DrawImagePart(0, 0, 0, 0, 5, 5, 999, screen.dc(), kImageBitmap),
              -1);
    EXPECT_EQ(screen.state.library->DrawImage(0, 0, 101, screen.dc(), kImageBitmap), -1)
        << "101 is a PNG, not a bitmap";
    // A slot outside the table, or no table yet.
    EXPECT_EQ(DrawBitmap(screen.state, screen.dc(), 0, 0, 1, 1), -1);
    ASSERT_TRUE(SelectBitmapTable(screen.state, 6));
    EXPECT_EQ(DrawBitmap(screen.state, screen.dc(), 0, 0, 0, 1), -1);
    EXPECT_TRUE(screen.trace.Entries().empty());
    EXPECT_EQ(screen.Changed(), 0);
}

TEST(DrawImage, AnotherSourceDrawsNothingAndGivesOne) {
    Screen screen(SamplePath());
    EXPECT_EQ(screen.state.library->DrawImage(0, 0, 100, screen.dc(), 2), 1);
    EXPECT_EQ(screen.state.library->DrawImagePart(0, 0, 0, 0, 4, 4, 100, screen.dc(), 7), 1);
    EXPECT_EQ(screen.Changed(), 0);
}

// Every pixel of the drawn rectangle is the image's own colour or, where the image has the
// key, the ground; nothing outside changes.
void ExpectKeyedAt(const Screen& screen, const Bitmap& image, int x, int y, int srcX = 0,
                   int srcY = 0, int w = -1, int h = -1) {
    if (w < 0) w = image.Width();
    if (h < 0) h = image.Height();
    int wrong = 0, keyed = 0, drawn = 0;
    for (int py = 0; py < 480; ++py)
        for (int px = 0; px < 800; ++px) {
            ColorRef want = kGround;
            if (px >= x && py >= y && px < x + w && py < y + h) {
                ColorRef s = image.PixelAt(px - x + srcX, py - y + srcY);
                if (s == TransparentKey) {
                    ++keyed;
                } else {
                    ++drawn;
                    want = s;
                }
            }
            wrong += screen.At(px, py) != want;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(drawn, 0);
}

TEST(DrawImage, EveryBitmapOfBothDeliveredLibrariesLandsKeyedWhereItShould) {
    for (const char* name : {"dll_falcon", "dll_heron"}) {
        Module module;
        ASSERT_TRUE(module.Load(LibraryPath(name)));
        Screen screen(LibraryPath(name));
        for (uint16_t id : module.ResourceIds(kResourceBitmap)) {
            SCOPED_TRACE(id);
            screen.dc().FillRect(Rect{0, 0, 800, 480}, kGround);
            const int x = id % 7 == 0 ? -3 : 2, y = 1;
            ASSERT_EQ(screen.state.library->DrawImage(x, y, id, screen.dc(), kImageBitmap), 1);
            Bitmap image = module.LoadBitmap(id);
            if (x < 0) {
                ExpectKeyedAt(screen, image, 0, y, -x, 0, image.Width() + x, image.Height());
            } else {
                ExpectKeyedAt(screen, image, x, y);
            }
        }
    }
}

TEST(DrawImage, APngResourceDrawsKeyedThroughThePngPath) {
    Screen screen(SamplePath());
    Module module;
    ASSERT_TRUE(module.Load(SamplePath()));
    std::optional<Resource> png = module.FindResource(101, kResourcePng);
    ASSERT_TRUE(png);
    CIImage reference;
    ASSERT_TRUE(reference.LoadFromResource(png));
    auto canvas = Dc::CreateCompatible(nullptr);
    Bitmap expected = CreateCompatibleBitmap(*canvas, 30, 12);
    canvas->SelectBitmap(expected);
    canvas->FillRect(Rect{0, 0, 30, 12}, TransparentKey);
    ASSERT_TRUE(reference.DrawKeyed(*canvas, 0, 0));
    EXPECT_FALSE(reference.HasImage()) << "released after drawing";

    EXPECT_EQ(screen.state.library->DrawImage(50, 60, 101, screen.dc(), kImagePng), 1);
    ExpectKeyedAt(screen, expected, 50, 60);
    ASSERT_EQ(screen.trace.Entries().size(), 1u);
    EXPECT_EQ(DrawTrace::Describe(screen.trace.Entries()[0]),
              "bitmap 101 at 50,60 from 0,0 30x12 key 0x00FF00FF");

    screen.dc().FillRect(Rect{0, 0, 800, 480}, kGround);
    EXPECT_EQ(screen.state.library->DrawImagePart(7, 8, 4, 2, 10, 6, 101, screen.dc(), kImagePng),
              1);
    ExpectKeyedAt(screen, expected, 7, 8, 4, 2, 10, 6);
    // A picture without the key is drawn whole.
    screen.dc().FillRect(Rect{0, 0, 800, 480}, kGround);
    EXPECT_EQ(screen.state.library->DrawImage(0, 0, 102, screen.dc(), kImagePng), 1);
    EXPECT_EQ(screen.Changed(), 24 * 10);
}

TEST(DrawImage, AMissingOrBrokenPngSaysSoAndDrawsNothing) {
    Screen screen(SamplePath());
    DebugLines debug;
    EXPECT_EQ(screen.state.library->DrawImage(0, 0, 100, screen.dc(), kImagePng), 1);
    EXPECT_EQ(screen.Changed(), 0);
    ASSERT_EQ(debug.lines.size(), 1u);
    EXPECT_EQ(debug.lines[0], u"SizeofResource error.\r\n");

    CIImage image;
    const uint8_t junk[] = {1, 2, 3, 4};
    Resource broken;
    broken.data = junk;
    broken.size = sizeof junk;
    EXPECT_FALSE(image.LoadFromResource(broken));
    ASSERT_EQ(debug.lines.size(), 3u);
    EXPECT_EQ(debug.lines[1].rfind(u"CIImage::LoadImage()  ERROR   ", 0), 0u);
    EXPECT_NE(debug.lines[1].find(u"  4  80004005  0\n"), std::u16string::npos);
    EXPECT_EQ(debug.lines[2], u"ExtractResourceImages error.\r\n");
    EXPECT_FALSE(image.DrawKeyed(screen.dc(), 0, 0));

    MemoryBitmap detached;
    detached.Draw(screen.dc(), 0, 0, TransparentKey);
    EXPECT_EQ(debug.lines.back(), u"IMG: => IMAGE m_hdcMem ERROR \r\n");
}

TEST(ModelLibrary, LoadSaysWhetherItWorked) {
    DebugLines debug;
    ModelLibrary library;
    const std::u16string missing = Utf8ToUtf16(Dir("DASHVIEW_BINARY_DIR", "/bin/dll_none.dll"));
    EXPECT_FALSE(library.Load(missing.c_str()));
    const std::u16string kite = LibraryPath("dll_kite");
    EXPECT_TRUE(library.Load(kite.c_str()));
    ASSERT_EQ(debug.lines.size(), 2u);
    EXPECT_EQ(debug.lines[0], missing + u" Loading failed.\n\n");
    EXPECT_EQ(debug.lines[1], kite + u" Loading success.\n\n");
}

TEST(DrawLabel, AnIndexOutsideTwoToTwelveKeepsTheFontOfTheCallBefore) {
    Screen screen;
    TextFonts& fonts = *screen.state.fonts;
    fonts.DrawLabel(screen.dc(), 10, 10, 200, 40, kTextWhite, 0, u"first", 0);
    EXPECT_EQ(screen.dc().SelectedFont().Request().height, 12) << "font 2 before any index";
    fonts.DrawLabel(screen.dc(), 10, 10, 200, 40, kTextWhite, 8, u"전화", 0);
    fonts.DrawLabel(screen.dc(), 250, 175, 550, 215, kTextCyan, 0, u"연결중", 1);
    EXPECT_EQ(screen.dc().SelectedFont().Request().face, u"굴림체");
    EXPECT_EQ(screen.dc().SelectedFont().Request().height, 26);
    fonts.DrawLabel(screen.dc(), 0, 0, 10, 10, kTextWhite, 13, u"x", 0);
    EXPECT_EQ(fonts.CurrentIndex(), 8);
    EXPECT_EQ(fonts.LastRect(), (Rect{0, 0, 10, 10}));
    EXPECT_EQ(screen.dc().GetBkMode(), BkMode::Transparent);
    ASSERT_EQ(screen.trace.Entries().size(), 4u);
    EXPECT_EQ(DrawTrace::Describe(screen.trace.Entries()[2]),
              "text \"연결중\" in 250,175,550,215 font 8 colour 0x00CEB60D format 1");
    EXPECT_EQ(screen.trace.Entries()[0].fontTag, 2);
}

TEST(DrawLabel, KoreanAndLatinInEachFontStayInTheirRectangle) {
    for (const FontRow& row : kTextFontTable) {
        for (uint32_t format : {0u, 1u, 2u}) {
            Screen screen;
            const int16_t right = 700, bottom = static_cast<int16_t>(100 + row.height + 4);
            const int drawn =
                screen.state.fonts->DrawLabel(screen.dc(), 100, 100, right, bottom, kTextWhite,
                                              row.index, u"VOLUME 12 휴대폰 연결", format);
            EXPECT_EQ(drawn, row.height);
            int inside = 0, outside = 0;
            for (int y = 0; y < 480; ++y)
                for (int x = 0; x < 800; ++x) {
                    if (screen.At(x, y) == kGround) continue;
                    const bool in = x >= 100 && x < right && y >= 100 && y < bottom;
                    (in ? inside : outside) += 1;
                }
            EXPECT_GT(inside, 20) << row.index;
            EXPECT_EQ(outside, 0) << row.index;
        }
    }
}

TEST(MakeModulePath, PlacesANameInTheProgramsDirectoryOrAbove) {
    struct Case {
        const char16_t* program;
        int levelsUp;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"\\Storage Card\\App\\prog.exe", 0, u"\\Storage Card\\App\\TRIP.ini"},
        {u"\\Storage Card\\App\\prog.exe", 1, u"\\Storage Card\\TRIP.ini"},
        {u"\\Storage Card\\App\\prog.exe", 2, u"\\TRIP.ini"},
        {u"\\Storage Card\\App\\prog.exe", 5, u"\\TRIP.ini"},
        {u"prog.exe", 0, u"\\TRIP.ini"},
        {u"p", 0, u"\\TRIP.ini"},
        {u"", 0, u"\\TRIP.ini"},
        {u"/opt/dashview/bin/Dashview", 0, u"/opt/dashview/bin/TRIP.ini"},
        {u"/opt/dashview/bin/Dashview", 1, u"/opt/dashview/TRIP.ini"},
        {u"/Dashview", 0, u"/TRIP.ini"},
    };
    for (const Case& c : cases) {
        char16_t name[kModulePathCapacity] = u"TRIP.ini";
        EXPECT_TRUE(MakeModulePathFrom(c.program, name, c.levelsUp));
        EXPECT_EQ(std::u16string(name), c.expected) << Utf16ToUtf8(c.program) << " " << c.levelsUp;
    }
    // A result that would not fit the buffer leaves the name as it was.
    char16_t name[kModulePathCapacity] = u"TRIP.ini";
    const std::u16string deep = u"/" + std::u16string(250, u'd') + u"/Dashview";
    EXPECT_FALSE(MakeModulePathFrom(deep, name, 0));
    EXPECT_EQ(std::u16string(name), u"TRIP.ini");
}

TEST(MakeModulePath, UsesTheRunningProgramsRealPath) {
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    std::string program(self, static_cast<size_t>(n));
    std::string dir = program.substr(0, program.rfind('/') + 1);
    std::string parent = dir.substr(0, dir.rfind('/', dir.size() - 2) + 1);
    char16_t name[kModulePathCapacity] = u"dll_kite.dll";
    ASSERT_TRUE(MakeModulePath(name, 0));
    EXPECT_EQ(Utf16ToUtf8(name), dir + "dll_kite.dll");
    char16_t ini[kModulePathCapacity] = u"TRIP.ini";
    ASSERT_TRUE(MakeModulePath(ini, 1));
    EXPECT_EQ(Utf16ToUtf8(ini), parent + "TRIP.ini");
}

TEST(BackBuffer, IsCreatedPresentedInOneBlitAndReleased) {
    ASSERT_TRUE(StartWindowSystem(WindowBackend::Local));
    {
        auto window = Window::Create(WindowOptions{u"TRIP", Rect{0, 0, 800, 71}},
                                     [](Window&, const WindowMessage&, int32_t&) { return true; });
        ASSERT_TRUE(window);
        TripState state;
        auto windowDc = Dc::ForWindow(*window);
        ASSERT_TRUE(CreateBackBuffer(state, *windowDc));
        EXPECT_EQ(state.backRect.width, 800);
        EXPECT_EQ(state.backRect.height, 480);
        EXPECT_EQ(state.backDc->SelectedBitmap(), state.backBitmap);
        EXPECT_EQ(state.oldBitmap.Width(), 1);
        state.backDc->FillRect(Rect{0, 0, 800, 480}, 0x00000080);
        state.backDc->FillRect(Rect{0, 70, 800, 480}, 0x00008000);
        PresentScreenFrame(state, *window);
        EXPECT_EQ(state.backRect.left, 0);
        EXPECT_EQ(state.backRect.width, 800);
        EXPECT_EQ(state.backRect.height, 71);
        Bitmap shown = CaptureWindow(*window);
        EXPECT_EQ(shown.PixelAt(0, 0), 0x00000080u);
        EXPECT_EQ(shown.PixelAt(799, 70), 0x00008000u);
        ReleaseBackBuffer(state);
        EXPECT_FALSE(state.backDc);
        EXPECT_TRUE(state.backBitmap.IsNull());
        ReleaseBackBuffer(state);             // twice is harmless
        PresentBackBuffer(state, *windowDc);  // nothing to present
    }
    StopWindowSystem();
}

}  // namespace
}  // namespace dashview
