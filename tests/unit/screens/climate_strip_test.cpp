// The climate strip of models 4, 6 and 8: a climate record through the decoder and the
// dispatcher, and the draws it leaves in the back buffer's trace. One table per model of
// records and the draws they must give, written from the climate strip's rules; bitmaps are
// named by their (row 2, column) slot and looked up in the model's bitmap-id table. Then one
// reference screenshot per model.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "display/bitmap_slots.h"
#include "platform/dc.h"
#include "support/case_names.h"
#include "support/forced_overlaps.h"
#include "support/reference_screenshot.h"
#include "support/screen_checks.h"
#include "unit/screens/popup_fixture.h"

namespace dashview {
namespace {

using testing::Bytes;

// An expected draw: a bitmap of row 2 at (x, y) (for a part, from (sx, sy) at w x h), or a
// label.
struct Drawn {
    enum class Kind { Bitmap, Part, Label } kind;
    int column = 0;
    int x = 0, y = 0;
    int sx = 0, sy = 0, w = 0, h = 0;
    std::string text;
    int left = 0, top = 0, right = 0, bottom = 0;
    uint32_t colour = 0x00FFFFFF;
    int format = 0;
};
Drawn Bmp(int column, int x, int y) {
    return {Drawn::Kind::Bitmap, column, x, y, 0, 0, 0, 0, "", 0, 0, 0, 0, 0, 0};
}
Drawn Part(int column, int x, int y, int sx, int sy, int w, int h) {
    return {Drawn::Kind::Part, column, x, y, sx, sy, w, h, "", 0, 0, 0, 0, 0, 0};
}
// Labels: font 8; format 0 (left) for set temperatures, 2 (right) for the outside temperature.
Drawn Text(const char* text, int l, int t, int r, int b, int format = 0,
           uint32_t colour = 0x00FFFFFF) {
    return {Drawn::Kind::Label, 0, 0, 0, 0, 0, 0, 0, text, l, t, r, b, colour, format};
}
Drawn Outside(const char* text, int l, int t, int r, int b) {
    return Text(text, l, t, r, b, 2);
}
constexpr uint32_t kCyan = 0x00CEB60D;

// Payload of a climate record.
Bytes Climate(uint8_t flags, uint8_t d1, uint8_t d2, uint8_t p1, uint8_t p2, uint8_t airFlow,
              uint8_t fan, uint8_t outsideUnit, uint8_t outside) {
    return {flags, d1, d2, p1, p2, airFlow, fan, 0, outsideUnit, outside};
}

struct ClimateCase {
    const char* name;
    Bytes record;
    std::vector<Drawn> after;  // after the background, drawn twice on entry
};

// Model 4. Flags: 0x40 AUTO, 0x08 A/C, 0x20 and 0x04 two status icons.
const std::vector<ClimateCase> kModel4 = {
    {"22.5 with A/C",
     Climate(0x08, 0x02, 0x25, 0x02, 0x25, 1, 3, 0, 0x15),
     {Bmp(34, 13, 30), Text("22.5", 20, 32, 75, 72), Bmp(34, 682, 30),
      Text("22.5", 688, 32, 743, 72), Bmp(69, 139, 25), Bmp(70, 151, 25), Bmp(71, 160, 25),
      Bmp(1, 464, 5), Bmp(34, 346, 29), Outside("15", 377, 32, 407, 57), Bmp(39, 267, 4)}},
    {"HIGH at 32.0 and at 32.5",
     Climate(0x40, 0x03, 0x20, 0x03, 0x25, 3, 1, 0, 0x20),
     {Text("HIGH", 35, 32, 115, 72), Text("HIGH", 703, 32, 783, 72), Bmp(69, 139, 25),
      Bmp(5, 463, 36), Bmp(34, 346, 29), Outside("20", 377, 32, 407, 57), Bmp(40, 219, 35)}},
    {"LOW at 17.0 and the number at 17.5",
     Climate(0x20, 0x01, 0x70, 0x01, 0x75, 5, 1, 0, 0x09),
     {Text("LOW", 45, 32, 125, 72), Bmp(34, 682, 30), Text("17.5", 688, 32, 743, 72),
      Bmp(69, 139, 25), Bmp(38, 518, 5), Bmp(34, 346, 29), Outside("9", 377, 32, 407, 57),
      Bmp(68, 219, 4)}},
    // Fan 0: no temperatures, fan or flags; the outside temperature, the air flow and the
    // bit-2 icon all the same.
    {"fan 0",
     Climate(0x6C, 0x02, 0x25, 0x02, 0x25, 2, 0, 0, 0x15),
     {Bmp(34, 346, 29), Outside("15", 377, 32, 407, 57), Bmp(39, 267, 4), Bmp(40, 219, 35),
      Bmp(3, 600, 7)}},
    {"outside minus 5",
     Climate(0x08, 0x02, 0x25, 0x02, 0x25, 7, 0, 0, 0x85),
     {Bmp(34, 346, 29), Outside("-", 367, 32, 377, 57), Outside("5", 377, 32, 407, 57)}},
    {"outside 0x7F reads 85",
     Climate(0x08, 0x02, 0x25, 0x02, 0x25, 6, 0, 0, 0x7F),
     {Bmp(34, 346, 29), Outside("85", 377, 32, 407, 57), Bmp(68, 219, 4)}},
    {"eight fan bars and air flow 4",
     Climate(0x08, 0x02, 0x20, 0x02, 0x10, 4, 8, 0, 0x15),
     {Bmp(34, 13, 30), Text("22.0", 20, 32, 75, 72), Bmp(34, 682, 30),
      Text("21.0", 688, 32, 743, 72), Bmp(69, 139, 25), Bmp(70, 151, 25), Bmp(71, 160, 25),
      Bmp(72, 169, 25), Bmp(73, 178, 25), Bmp(74, 187, 25), Bmp(75, 197, 25), Bmp(76, 206, 25),
      Bmp(1, 464, 5), Bmp(34, 346, 29), Outside("15", 377, 32, 407, 57), Bmp(40, 219, 35),
      Bmp(68, 219, 4)}},
    // Model 4 has no Fahrenheit: bit 7 changes nothing.
    {"bit 7 stays Celsius",
     Climate(0x88, 0x02, 0x25, 0x00, 0x72, 0, 1, 1, 0x15),
     {Bmp(34, 13, 30), Text("22.5", 20, 32, 75, 72), Bmp(34, 682, 30),
      Text("7.2", 688, 32, 743, 72), Bmp(69, 139, 25), Bmp(1, 464, 5), Bmp(34, 346, 29),
      Outside("15", 377, 32, 407, 57)}},
};

// Model 6: icons for HIGH and LOW, Fahrenheit by bit 7, the outside box by byte 8, the bit-2
// icon only with the fan.
const std::vector<ClimateCase> kModel6 = {
    {"22.5 with A/C",
     Climate(0x08, 0x02, 0x25, 0x02, 0x25, 1, 3, 0, 0x15),
     {Bmp(34, 13, 30), Text("22.5", 20, 32, 75, 72), Bmp(34, 682, 30),
      Text("22.5", 688, 32, 743, 72), Bmp(69, 139, 25), Bmp(70, 151, 25), Bmp(71, 160, 25),
      Bmp(1, 464, 5), Bmp(34, 346, 29), Outside("15", 377, 32, 407, 57), Bmp(39, 267, 4)}},
    {"HIGH and LOW are icons",
     Climate(0x04, 0x03, 0x25, 0x01, 0x70, 0, 2, 0, 0x15),
     {Bmp(36, 13, 30), Bmp(37, 682, 30), Bmp(69, 139, 25), Bmp(70, 151, 25), Bmp(3, 600, 7),
      Bmp(34, 346, 29), Outside("15", 377, 32, 407, 57)}},
    {"Fahrenheit 72 and 90",
     Climate(0x88, 0x00, 0x72, 0x00, 0x90, 0, 1, 1, 0x15),
     {Bmp(35, 13, 30), Text("72", 40, 32, 85, 72), Bmp(36, 682, 30), Bmp(69, 139, 25),
      Bmp(1, 464, 5), Bmp(35, 346, 29), Outside("15", 377, 32, 407, 57)}},
    {"Fahrenheit 62 is the low icon",
     Climate(0x80, 0x00, 0x62, 0x00, 0x75, 0, 1, 0, 0x15),
     {Bmp(37, 13, 30), Bmp(35, 682, 30), Text("75", 708, 32, 753, 72), Bmp(69, 139, 25),
      Bmp(34, 346, 29), Outside("15", 377, 32, 407, 57)}},
    {"fan 0 leaves out the bit-2 icon",
     Climate(0x04, 0x02, 0x25, 0x02, 0x25, 3, 0, 0, 0x85),
     {Bmp(34, 346, 29), Outside("-", 367, 32, 377, 57), Outside("5", 377, 32, 407, 57),
      Bmp(40, 219, 35)}},
};

// Model 8: its own background, no icons beside the numbers, cyan HIGH and LOW, one fan bar,
// the flags at the right, no box around the outside temperature.
const std::vector<ClimateCase> kModel8 = {
    {"22.5 with A/C and a 70-pixel bar",
     Climate(0x08, 0x02, 0x25, 0x02, 0x25, 2, 7, 0, 0x15),
     {Text("22.5", 35, 28, 90, 58), Text("22.5", 698, 28, 753, 58), Part(15, 313, 39, 3, 0, 70, 25),
      Bmp(23, 579, 12), Outside("15", 208, 28, 234, 58), Bmp(20, 430, 16), Bmp(19, 405, 40)}},
    {"HIGH and LOW",
     Climate(0x68, 0x03, 0x20, 0x01, 0x70, 4, 1, 0, 0x85),
     {Text("HIGH", 35, 28, 115, 58, 0, kCyan), Text("LOW", 703, 28, 783, 62, 0, kCyan),
      Part(15, 313, 39, 3, 0, 10, 25), Bmp(24, 579, 12), Bmp(23, 579, 12), Bmp(25, 579, 38),
      Outside("-", 198, 28, 208, 58), Outside("5", 208, 28, 234, 58), Bmp(19, 405, 40),
      Bmp(21, 458, 2)}},
    {"LOW at 17.0 on the driver's side",
     Climate(0x00, 0x01, 0x70, 0x01, 0x75, 5, 1, 0, 0x7F),
     {Text("LOW", 40, 28, 120, 58, 0, kCyan), Text("17.5", 698, 28, 753, 58),
      Part(15, 313, 39, 3, 0, 10, 25), Outside("85", 208, 28, 234, 58), Bmp(21, 458, 2)}},
    {"fan 0",
     Climate(0x2C, 0x02, 0x25, 0x02, 0x25, 1, 0, 0, 0x15),
     {Outside("15", 208, 28, 234, 58), Bmp(20, 430, 16)}},
};

class ClimateStrip : public testing::PopupFixture {
  protected:
    std::string Describe(const Drawn& d) {
        char line[200];
        if (d.kind == Drawn::Kind::Label) {
            std::snprintf(line, sizeof line,
                          "text \"%s\" in %d,%d,%d,%d font 8 colour 0x%08X format %d",
                          d.text.c_str(), d.left, d.top, d.right, d.bottom, d.colour, d.format);
        } else if (d.kind == Drawn::Kind::Part) {
            std::snprintf(line, sizeof line, "bitmap %u at %d,%d from %d,%d %dx%d",
                          BitmapIdAt(state_, 2, d.column), d.x, d.y, d.sx, d.sy, d.w, d.h);
        } else {
            std::snprintf(line, sizeof line, "bitmap %u at %d,%d", BitmapIdAt(state_, 2, d.column),
                          d.x, d.y);
        }
        return line;
    }
    // The draws since the last ClearLogs: texts as described, bitmaps by id and position, with
    // the source rectangle only where a part of the bitmap was drawn.
    std::vector<std::string> Got() const {
        std::vector<std::string> lines;
        const auto& entries = main_->Trace().Entries();
        for (size_t i = traceMark_; i < entries.size(); ++i) {
            const DrawTraceEntry& e = entries[i];
            if (e.kind == DrawTraceEntry::Kind::Window) continue;
            if (e.kind == DrawTraceEntry::Kind::Text) {
                lines.push_back(DrawTrace::Describe(e));
                continue;
            }
            char line[120];
            if (e.source.left != 0 || e.source.top != 0)
                std::snprintf(line, sizeof line, "bitmap %u at %d,%d from %d,%d %dx%d",
                              e.resourceId, e.x, e.y, e.source.left, e.source.top, e.source.Width(),
                              e.source.Height());
            else
                std::snprintf(line, sizeof line, "bitmap %u at %d,%d", e.resourceId, e.x, e.y);
            lines.push_back(line);
        }
        return lines;
    }
    void Check(uint8_t model, int background, const ClimateCase& c) {
        state_.hideMode = 1;
        state_.viewHalf = '1';
        Start(model);
        Send(0xAA, c.record);
        ASSERT_EQ(state_.displayKind, DisplayKind::Third);
        std::vector<std::string> expected = {Describe(Bmp(background, 0, 0)),
                                             Describe(Bmp(background, 0, 0))};
        for (const Drawn& d : c.after) expected.push_back(Describe(d));
        EXPECT_EQ(Got(), expected);
        EXPECT_EQ(state_.climateShown, 1);
        EXPECT_EQ(state_.changedFlags & 0x400u, 0u);

        // Another record leaves the strip as it is.
        ClearLogs();
        Send(0xA3, {0x07});
        EXPECT_EQ(state_.displayKind, DisplayKind::Third);
        EXPECT_TRUE(Got().empty());
    }
};

class ClimateModel4 : public ClimateStrip, public ::testing::WithParamInterface<ClimateCase> {};
class ClimateModel6 : public ClimateStrip, public ::testing::WithParamInterface<ClimateCase> {};
class ClimateModel8 : public ClimateStrip, public ::testing::WithParamInterface<ClimateCase> {};

TEST_P(ClimateModel4, Draws) {
    Check(4, 2, GetParam());
}
TEST_P(ClimateModel6, Draws) {
    Check(6, 2, GetParam());
}
TEST_P(ClimateModel8, Draws) {
    Check(8, 55, GetParam());
}
INSTANTIATE_TEST_SUITE_P(Records, ClimateModel4, ::testing::ValuesIn(kModel4), testing::CaseName());
INSTANTIATE_TEST_SUITE_P(Records, ClimateModel6, ::testing::ValuesIn(kModel6), testing::CaseName());
INSTANTIATE_TEST_SUITE_P(Records, ClimateModel8, ::testing::ValuesIn(kModel8), testing::CaseName());

// What the user sees: the strip window after one climate record, against the kept picture.
class ClimatePicture : public testing::PopupFixture,
                       public ::testing::WithParamInterface<uint8_t> {};

TEST_P(ClimatePicture, MatchesTheReference) {
    const uint8_t model = GetParam();
    state_.viewHalf = '1';
    Start(model);
    Send(0xAA, Climate(0x68, 0x02, 0x25, 0x03, 0x20, 2, 5, 0, 0x85));
    ASSERT_EQ(state_.displayKind, DisplayKind::Third);
    ASSERT_TRUE(window_->IsVisible());
    testing::ExpectMatchesReference(
        CaptureWindow(*window_),
        "tests/unit/screens/references/climate_model" + std::to_string(model) + ".png");
    ExpectScreens();
}
INSTANTIATE_TEST_SUITE_P(Models, ClimatePicture, ::testing::Values(4, 6, 8));

}  // namespace
}  // namespace dashview
