// The pictures as the libraries hold them: magenta only where a picture is transparent and no
// magenta blended into the pixels next to it, opaque version-line backgrounds that match the
// screen under them, gradients without bands, and designer files converted in place of a
// generated picture (checked against the slot's size).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/dib.h"
#include "platform/module.h"
#include "platform/wide_format.h"

namespace dashview {
namespace {

constexpr ColorRef kMagenta = 0x00FF00FF;

std::string BinaryDir() {
    const char* dir = std::getenv("DASHVIEW_BINARY_DIR");
    return dir != nullptr ? dir : "build";
}

int Red(ColorRef c) {
    return c & 0xFF;
}
int Green(ColorRef c) {
    return (c >> 8) & 0xFF;
}
int Blue(ColorRef c) {
    return (c >> 16) & 0xFF;
}

// A colour with much more red and blue than green, as an edge blended with the key would be.
bool LooksLikeMagentaBlend(ColorRef c) {
    return std::min(Red(c), Blue(c)) - Green(c) > 60;
}

struct Library {
    const char* name;
    uint16_t withoutKey;  // the one picture without the key, 0 for none
};
const Library kLibraries[] = {{"dll_falcon", 3139},
                              {"dll_heron", 1117},
                              {"dll_osprey", 0},
                              {"dll_kite", 0},
                              {"dll_harrier", 0}};

Module Load(const char* name) {
    Module module;
    EXPECT_TRUE(module.Load(Utf8ToUtf16(BinaryDir() + "/bin/" + name + ".dll"))) << name;
    return module;
}

TEST(Pictures, MagentaOnlyWhereTransparentAndNeverBlendedIntoAnEdge) {
    for (const Library& library : kLibraries) {
        SCOPED_TRACE(library.name);
        Module module = Load(library.name);
        for (uint16_t id : module.ResourceIds(kResourceBitmap)) {
            SCOPED_TRACE(id);
            std::optional<Resource> resource = module.FindResource(id, kResourceBitmap);
            ASSERT_TRUE(resource);
            DibInfo info;
            ASSERT_TRUE(ParseDib(resource->data, resource->size, &info));
            int keys = 0;
            for (ColorRef c : info.palette) keys += c == kMagenta;
            EXPECT_EQ(keys, id == library.withoutKey ? 0 : 1);
            Bitmap bitmap = module.LoadBitmap(id);
            const int w = bitmap.Width(), h = bitmap.Height();
            int fringe = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const ColorRef c = bitmap.PixelAt(x, y);
                    if (c == kMagenta) continue;
                    bool besideClear = false;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int nx = x + dx, ny = y + dy;
                            besideClear |= nx >= 0 && ny >= 0 && nx < w && ny < h &&
                                           bitmap.PixelAt(nx, ny) == kMagenta;
                        }
                    fringe += besideClear && LooksLikeMagentaBlend(c);
                }
            EXPECT_EQ(fringe, 0);
        }
    }
}

// Grounds are opaque: a background, a strip, a climate band, a cut-out of a background and a
// blank patch erase what they are drawn over, so none of their pixels is the key.
TEST(Pictures, GroundsHaveNoTransparentPixel) {
    const char* source = std::getenv("DASHVIEW_SOURCE_DIR");
    const std::string folder = std::string(source != nullptr ? source : ".") + "/resources/";
    int grounds = 0;
    for (const Library& library : kLibraries) {
        SCOPED_TRACE(library.name);
        Module module = Load(library.name);
        std::ifstream manifest(folder + library.name + ".manifest");
        ASSERT_TRUE(manifest.good());
        std::string line;
        while (std::getline(manifest, line)) {
            std::istringstream words(line);
            unsigned id = 0;
            std::string size, picture;
            if (!(words >> id >> size >> picture)) continue;
            if (picture != "background" && picture != "strip" && picture != "band" &&
                picture != "slice" && picture != "blank")
                continue;
            SCOPED_TRACE(id);
            ++grounds;
            Bitmap bitmap = module.LoadBitmap(static_cast<uint16_t>(id));
            ASSERT_FALSE(bitmap.IsNull());
            int clear = 0;
            for (int y = 0; y < bitmap.Height(); ++y)
                for (int x = 0; x < bitmap.Width(); ++x) clear += bitmap.PixelAt(x, y) == kMagenta;
            EXPECT_EQ(clear, 0);
        }
    }
    EXPECT_GT(grounds, 20);
}

// The version line is drawn in (330, 5)-(480, 40); its background covers it whole, and the
// one that erases it looks like the full display's background there.
TEST(Pictures, VersionLineBackgroundsCoverTheLineOpaquely) {
    struct Case {
        const char* library;
        uint16_t shown, erased, background;
    };
    for (const Case& c : {Case{"dll_osprey", 367, 369, 110}, Case{"dll_kite", 357, 358, 199},
                          Case{"dll_harrier", 2204, 2203, 2002}}) {
        SCOPED_TRACE(c.library);
        Module module = Load(c.library);
        Bitmap background = module.LoadBitmap(c.background);
        ASSERT_EQ(background.Width(), 800);
        for (uint16_t id : {c.shown, c.erased}) {
            SCOPED_TRACE(id);
            Bitmap bitmap = module.LoadBitmap(id);
            ASSERT_EQ(bitmap.Width(), 150);
            ASSERT_EQ(bitmap.Height(), 35);
            int clear = 0, unlike = 0;
            for (int y = 0; y < 35; ++y)
                for (int x = 0; x < 150; ++x) {
                    const ColorRef p = bitmap.PixelAt(x, y),
                                   under = background.PixelAt(330 + x, 5 + y);
                    clear += p == kMagenta;
                    unlike += std::abs(Red(p) - Red(under)) + std::abs(Green(p) - Green(under)) +
                                  std::abs(Blue(p) - Blue(under)) >
                              24;
                }
            EXPECT_EQ(clear, 0);
            if (id == c.erased) {
                EXPECT_EQ(unlike, 0);
            }
        }
    }
}

// Pictures that the screens draw at one place one after the other, with nothing erased
// between, and pictures placed side by side: drawn as the screens draw them (keyed, in order),
// the rectangle that counts shows what the last picture there shows alone. Each case is a fault
// that was seen: a status icon mixed with the one before ("RDM" then "RPT" read "RPM"), source
// icons stacked, a sliver of the mute picture, pills and flags covered by their neighbours.
struct Placed {
    uint16_t id;
    int x, y;
};
struct ReplaceCase {
    const char* name;
    const char* library;
    std::vector<Placed> drawn;
    std::vector<Placed> alone;
    Rect rect;  // where the two must agree
};

Bitmap DrawPlaced(const Module& module, const std::vector<Placed>& pictures) {
    Bitmap canvas = CreateBitmap32(800, 480);
    std::unique_ptr<Dc> dc = Dc::CreateCompatible(nullptr);
    dc->SelectBitmap(canvas);
    dc->FillRect(Rect{0, 0, 800, 480}, 0);
    for (const Placed& picture : pictures) {
        Bitmap bitmap = module.LoadBitmap(picture.id);
        EXPECT_FALSE(bitmap.IsNull()) << picture.id;
        if (bitmap.IsNull()) continue;
        std::unique_ptr<Dc> source = Dc::CreateCompatible(nullptr);
        source->SelectBitmap(bitmap);
        (void)dc->TransparentBlt(picture.x, picture.y, bitmap.Width(), bitmap.Height(), *source, 0,
                                 0, bitmap.Width(), bitmap.Height(),
                                 kMagenta);  // a failed draw shows below
    }
    return canvas;
}

// Two grounds of one colour, each reduced to a palette of its own, may differ by a step or two.
constexpr int kSameColour = 6;
int Distance(ColorRef a, ColorRef b) {
    return std::max(
        {std::abs(Red(a) - Red(b)), std::abs(Green(a) - Green(b)), std::abs(Blue(a) - Blue(b))});
}

TEST(Pictures, PicturesDrawnInTurnShowTheLastOneAloneWhereItLies) {
    const ReplaceCase cases[] = {
        {"model 8 strip: RDM then RPT",
         "dll_harrier",
         {{2192, 0, 0}, {2187, 612, 46}, {2188, 612, 46}},
         {{2192, 0, 0}, {2188, 612, 46}},
         {612, 46, 692, 66}},
        {"model 8 strip: SCAN then PS",
         "dll_harrier",
         {{2192, 0, 0}, {2193, 612, 46}, {2195, 612, 46}},
         {{2192, 0, 0}, {2195, 612, 46}},
         {612, 46, 692, 66}},
        {"model 8 strip: PLAY one pixel left, then RDM",
         "dll_harrier",
         {{2192, 0, 0}, {2197, 611, 46}, {2187, 612, 46}},
         {{2192, 0, 0}, {2187, 612, 46}},
         {611, 46, 692, 66}},
        {"model 8 strip: FM1, CD, then iPod",
         "dll_harrier",
         {{2192, 0, 0}, {2141, 0, 0}, {2145, 0, 0}, {2172, 0, 0}},
         {{2192, 0, 0}, {2172, 0, 0}},
         {0, 0, 116, 66}},
        {"model 8 strip: the text ground that a message draws stops where the icons begin",
         "dll_harrier",
         {{2192, 0, 0}, {2180, 612, 35}, {2187, 612, 46}, {2201, 116, 0}},
         {{2192, 0, 0}, {2180, 612, 35}, {2187, 612, 46}},
         {612, 35, 692, 66}},
        {"model 6 strip: RDM then RPT on the right panel",
         "dll_kite",
         {{307, 0, 0}, {326, 367, 0}, {340, 622, 38}, {338, 622, 38}},
         {{307, 0, 0}, {326, 367, 0}, {338, 622, 38}},
         {622, 38, 722, 66}},
        {"model 4 strip: SCAN then PS, then none",
         "dll_osprey",
         {{303, 0, 0}, {335, 367, 0}, {346, 622, 38}, {352, 622, 38}, {343, 622, 38}},
         {{303, 0, 0}, {335, 367, 0}, {343, 622, 38}},
         {622, 38, 722, 66}},
        {"model 8 full: the Bluetooth menu's icon, then a source icon",
         "dll_harrier",
         {{2002, 0, 0}, {2001, 15, 10}, {2061, 20, 44}},
         {{2002, 0, 0}, {2061, 20, 44}},
         {15, 10, 120, 94}},
        {"model 8 full: F.RPT then RPT beside the title",
         "dll_harrier",
         {{2002, 0, 0}, {2059, 99, 99}, {2084, 275, 129}, {2113, 275, 129}},
         {{2002, 0, 0}, {2059, 99, 99}, {2113, 275, 129}},
         {275, 129, 339, 159}},
        {"model 8 full: the centre panels leave the phone flag at (665, 100)",
         "dll_harrier",
         {{2002, 0, 0}, {2071, 665, 100}, {2059, 99, 99}, {2042, 126, 70}},
         {{2002, 0, 0}, {2071, 665, 100}},
         {665, 100, 701, 124}},
        {"model 8 full: AF beside TA leaves TA whole",
         "dll_harrier",
         {{2002, 0, 0}, {2093, 10, 100}, {2034, 50, 100}},
         {{2002, 0, 0}, {2093, 10, 100}},
         {10, 100, 50, 124}},
        {"model 8 full: TA on, then off",
         "dll_harrier",
         {{2002, 0, 0}, {2093, 10, 100}, {2095, 10, 100}},
         {{2002, 0, 0}, {2095, 10, 100}},
         {10, 100, 50, 124}},
        {"model 6 full: the centre panel leaves AF at (85, 81)",
         "dll_kite",
         {{199, 0, 0}, {123, 85, 81}, {119, 126, 70}},
         {{199, 0, 0}, {123, 85, 81}},
         {85, 81, 125, 105}},
        {"model 6 full: the centre panel leaves the phone flag at (665, 72)",
         "dll_kite",
         {{199, 0, 0}, {197, 665, 72}, {119, 126, 70}},
         {{199, 0, 0}, {197, 665, 72}},
         {665, 72, 701, 96}},
        {"model 6 full: POWER OFF over the clock leaves no part of the clock's mark",
         "dll_kite",
         {{199, 0, 0}, {324, 330, 20}, {330, 344, 14}},
         {{199, 0, 0}, {330, 344, 14}},
         {330, 14, 460, 60}},
        {"model 4 full: mute, then a volume, leaves no sliver of the mute picture",
         "dll_osprey",
         {{110, 0, 0}, {165, 317, 8}, {160, 317, 8}, {337, 355, 8}},
         {{110, 0, 0}, {160, 317, 8}, {337, 355, 8}},
         {317, 8, 415, 38}},
        {"model 4 full: a volume, then mute",
         "dll_osprey",
         {{110, 0, 0}, {160, 317, 8}, {337, 355, 8}, {165, 317, 8}},
         {{110, 0, 0}, {165, 317, 8}},
         {317, 8, 415, 38}},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Module module = Load(c.library);
        const Bitmap drawn = DrawPlaced(module, c.drawn);
        const Bitmap alone = DrawPlaced(module, c.alone);
        int differing = 0;
        for (int y = c.rect.top; y < c.rect.bottom; ++y)
            for (int x = c.rect.left; x < c.rect.right; ++x)
                differing += Distance(drawn.PixelAt(x, y), alone.PixelAt(x, y)) > kSameColour;
        EXPECT_EQ(differing, 0);
    }
}

// Row by row, a full-screen background changes by less than a step that the eye sees as a band.
// Model 4's background holds its keypad from y = 273 (the keypad's place) down: the ground
// above it is the gradient.
TEST(Pictures, BackgroundGradientsShowNoBands) {
    struct Case {
        const char* library;
        uint16_t id;
        int groundEnd;
    };
    for (const auto& [library, id, groundEnd] :
         {Case{"dll_osprey", 110, 273}, Case{"dll_kite", 199, 480}, Case{"dll_harrier", 2002, 480},
          Case{"dll_falcon", 3074, 480}, Case{"dll_heron", 1121, 480}}) {
        SCOPED_TRACE(library);
        Module module = Load(library);
        Bitmap bitmap = module.LoadBitmap(id);
        ASSERT_EQ(bitmap.Height(), 480);
        double previous = -1, largest = 0;
        for (int y = 110; y < groundEnd; ++y) {  // below the top bar, which ends by y = 100
            double sum = 0;
            for (int x = 300; x < 500; ++x) {
                const ColorRef c = bitmap.PixelAt(x, y);
                sum += 0.2126 * Red(c) + 0.7152 * Green(c) + 0.0722 * Blue(c);
            }
            const double mean = sum / 200;
            if (previous >= 0) largest = std::max(largest, std::abs(mean - previous));
            previous = mean;
        }
        EXPECT_LT(largest, 1.0);
    }
}

// --- designer files -------------------------------------------------------------------------

struct ToolRun {
    int status;
    std::string output;
};

ToolRun Generate(const std::string& manifest, const std::string& out) {
    const std::string command =
        BinaryDir() + "/tools/bitmaps/bitmaps " + manifest + " " + out + " 2>&1";
    ToolRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class DesignerFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/dashview-designs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        std::filesystem::create_directories(dir_ + "/designs");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ + "/" + name) << text;
    }
    std::string Manifest(const std::string& rows) {
        Write("lib.manifest", "library dll_test.dll\nversion 1.0.0.1\naccent #22C7B8\n" + rows);
        return dir_ + "/lib.manifest";
    }
    Bitmap Picture(uint16_t id) {
        std::ifstream in(dir_ + "/out/BITMAP/" + std::to_string(id) + ".bmp", std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), {});
        return DecodeDib(bytes_.data(), bytes_.size());
    }
    struct Refused {
        std::string row, says;  // the manifest's row, and what the generator must say of it
    };
    // Each row alone in a manifest: the generator fails, naming the row's line and the fault.
    void ExpectRefused(const std::vector<Refused>& cases) {
        for (const Refused& c : cases) {
            SCOPED_TRACE(c.row);
            const ToolRun run = Generate(Manifest(c.row), dir_ + "/out");
            EXPECT_NE(run.status, 0);
            EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
            EXPECT_NE(run.output.find("line 4"), std::string::npos) << run.output;
        }
    }
    std::string dir_;
    std::vector<uint8_t> bytes_;
};

TEST_F(DesignerFiles, AnSvgAndAPngOfTheSlotsSizeReplaceTheGeneratedPicture) {
    // The SVG: a green block on the left half, nothing on the right.
    Write("designs/mark.svg",
          "<svg xmlns='http://www.w3.org/2000/svg' width='48' height='36'>"
          "<rect x='0' y='0' width='24' height='36' fill='#20C040'/></svg>");
    // The PNG: exact magenta for transparency, a blue square, half-transparent white.
    QImage png(40, 20, QImage::Format_ARGB32);
    png.fill(QColor(255, 0, 255));
    for (int y = 5; y < 15; ++y)
        for (int x = 5; x < 15; ++x) png.setPixelColor(x, y, QColor(30, 60, 200));
    for (int x = 20; x < 30; ++x) png.setPixelColor(x, 10, QColor(255, 255, 255, 128));
    ASSERT_TRUE(png.save(QString::fromStdString(dir_ + "/designs/plate.png"), "PNG"));

    const ToolRun run = Generate(Manifest("10 48x36 file designs/mark.svg\n"
                                          "11 40x20 file designs/plate.png on=#000000\n"),
                                 dir_ + "/out");
    ASSERT_EQ(run.status, 0) << run.output;
    Bitmap svg = Picture(10);
    ASSERT_EQ(svg.Width(), 48);
    EXPECT_EQ(svg.PixelAt(10, 18), 0x0040C020u);  // COLORREF of #20C040
    EXPECT_EQ(svg.PixelAt(40, 18), kMagenta);
    Bitmap plate = Picture(11);
    ASSERT_EQ(plate.Height(), 20);
    EXPECT_EQ(plate.PixelAt(0, 0), kMagenta);
    EXPECT_EQ(plate.PixelAt(8, 8), 0x00C83C1Eu);  // #1E3CC8
    // Half-transparent white blended against the black it sits on: grey, never pink.
    const ColorRef edge = plate.PixelAt(25, 10);
    EXPECT_NEAR(Red(edge), 128, 2);
    EXPECT_EQ(Red(edge), Green(edge));
    EXPECT_EQ(Red(edge), Blue(edge));
}

TEST_F(DesignerFiles, AFileThatDoesNotFitTheSlotOrLiesOutsideIsRefused) {
    QImage png(40, 20, QImage::Format_RGB32);
    png.fill(Qt::black);
    ASSERT_TRUE(png.save(QString::fromStdString(dir_ + "/designs/wide.png"), "PNG"));
    Write("designs/small.svg",
          "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='30'></svg>");
    ExpectRefused({{"12 48x36 file designs/wide.png\n", "is 40x20, the slot is 48x36"},
                   {"13 64x64 file designs/small.svg\n", "is 30x30, the slot is 64x64"},
                   {"14 40x20 file ../designs/wide.png\n", "must lie under the manifest's folder"},
                   {"15 40x20 file /etc/passwd\n", "must lie under the manifest's folder"},
                   {"16 40x20 file designs/missing.png\n", "cannot read the designer file"},
                   {"17 40x20 file designs/notes.txt\n", "neither SVG nor PNG"}});
}

// A row the generator cannot draw stops the build with its line and what is wrong.
TEST_F(DesignerFiles, ARowThatCannotBeDrawnStopsTheBuildNamingIt) {
    ExpectRefused(
        {{"20 40x20 sparkle\n", "unknown picture sparkle"},
         {"21 40x20 icon no_such_icon_name\n", "no icon named no_such_icon_name"},
         {"22 40x20 disc loaded\n", "disc takes empty, or loaded or current"},
         {"23 40x20 fan 9 8\n", "fan takes the bar's number and the number of bars"},
         {"24 300x200 grid 2x1 at=0,0 step=10,10 items=99,98\n", "which the manifest lacks"},
         {"25 40x20 plate depth=16\n", "depth is 8 or 24"},
         {"26 40x20 icon radio on=mauve\n", "on= takes base, panel"},
         {"27 40x20 slice 0 0\n", "slice takes X Y and a background"}});
}

}  // namespace
}  // namespace dashview
