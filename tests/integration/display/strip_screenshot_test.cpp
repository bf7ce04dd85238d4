// What the driver sees of the audio strip, per model: a radio station and a two-line status
// message, drawn from records through the real engine, fonts and model library, compared
// with the reference pictures in references/ (see tests/support/reference_screenshot.h).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "display/screens/second_display.h"
#include "integration/display/strip_fixture.h"
#include "support/reference_screenshot.h"

namespace dashview {
namespace {

using testing::Bytes;
using testing::StripScreen;

struct Shot {
    const char* name;
    int model;
    int height;  // of the strip window
    std::vector<std::pair<uint8_t, Bytes>> records;
};

void PrintTo(const Shot& shot, std::ostream* out) {
    *out << shot.name;
}

class StripScreenshot : public ::testing::TestWithParam<Shot> {};

TEST_P(StripScreenshot, MatchesTheReference) {
    const Shot& shot = GetParam();
    StripScreen screen(shot.model);
    for (const auto& [type, payload] : shot.records) screen.Send(type, payload);
    ScreenContext context = screen.Context();
    drawSecondDisplay(context);
    EXPECT_EQ(screen.window.presents, 1);
    testing::ExpectMatchesReference(
        testing::CopyRegion(*screen.state.backDc, 800, shot.height),
        std::string("tests/integration/display/references/") + shot.name + ".png");
    EXPECT_EQ(screen.windowHeight, shot.height);
    screen.ExpectScreens();
}

// A text record of string mode 113 (a track title, 8-bit characters) with a second line.
Bytes Title(const std::string& title, const std::string& second) {
    Bytes payload = {0, 113, 0, 0, 0, static_cast<uint8_t>(title.size())};
    payload.insert(payload.end(), title.begin(), title.end());
    payload.insert(payload.end(), {64, static_cast<uint8_t>(second.size())});
    payload.insert(payload.end(), second.begin(), second.end());
    return payload;
}

// A station: FM 107.9 on preset 2, stereo, volume 12, with the disc changer (discs 1 and 3,
// disc 3 playing).
const std::vector<std::pair<uint8_t, Bytes>> kRadio = {
    {0xA5, {2, 0, 1}}, {0xA2, {0x80, 0x02, 0x00}}, {0xA9, {0, 2, 0x10, 0x79}},
    {0xA3, {0x12}},    {0xAC, {0, 3, 0x05}},
};

INSTANTIATE_TEST_SUITE_P(Models, StripScreenshot,
                         ::testing::Values(Shot{"strip_model4_radio", 4, 71, kRadio},
                                           Shot{"strip_model6_radio", 6, 71, kRadio},
                                           Shot{"strip_model8_radio", 8, 66, kRadio},
                                           Shot{"strip_model4_message", 4, 71, {{0xA8, {64}}}},
                                           Shot{"strip_model6_message", 6, 71, {{0xA8, {19}}}},
                                           Shot{"strip_model8_message", 8, 66, {{0xA8, {47}}}},
                                           // A title with its second line through the media text
                                           // block, and the status icon drawn again over it.
                                           Shot{"strip_model6_title",
                                                6,
                                                71,
                                                {{0xA5, {1, 0, 3}},
                                                 {0xA2, {0x00, 0x00, 0x10}},
                                                 {0xA6, Title("Morning Drive", "Road Band")}}}),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace dashview
