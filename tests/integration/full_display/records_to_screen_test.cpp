// Records from the ring through the decoder, the screen selection and the full display of each
// model: the settings menu record brings the full display up with its background and page, and
// a volume record while it is held up is drawn on it.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "display/draw_current_display.h"
#include "link/packet_ring.h"
#include "state/app_messages.h"
#include "state/decoder.h"
#include "support/case_names.h"
#include "support/screen_fixture.h"

namespace dashview {
namespace {

using testing::Joined;
using testing::Text;
using Lines = std::vector<std::string>;

struct ModelCase {
    const char* name;
    int model;
    std::vector<uint8_t> menuPayload;
    int background;
    std::vector<std::array<int, 3>> page;  // slots after the background
    std::vector<std::string> (*volume)(const testing::FullDisplayFixture&);
};

const ModelCase kCases[] = {
    {"model 4",
     4,
     {0x50, 5},
     109,
     {{145, 98, 76}, {50, 318, 140}},
     [](const testing::FullDisplayFixture& f) {
         return Lines{f.S(114, 317, 8), f.S(137, 355, 8),
                      Text("5", 360, 11, 410, 36, 7, 0x009C0614)};
     }},
    {"model 6",
     6,
     {0x00, 2},
     76,
     {{118, 137, 70}, {113, 339, 113}},
     [](const testing::FullDisplayFixture& f) {
         return Lines{f.S(129, 138, 161), Text("VOLUME  05", 300, 185, 500, 265, 9)};
     }},
    {"model 8",
     8,
     {0x00, 2},
     57,
     {{118, 137, 70}, {113, 339, 113}},
     [](const testing::FullDisplayFixture& f) {
         return Lines{f.S(70, 99, 99), Text("Volume  05", 310, 185, 560, 265, 11)};
     }},
};

class RecordsToFullDisplay : public ::testing::TestWithParam<ModelCase> {};

TEST_P(RecordsToFullDisplay, MenuThenVolume) {
    const ModelCase& c = GetParam();
    testing::FullDisplayFixture f(c.model);
    registerAppMessages(f.state.messages);
    f.state.displayKind = DisplayKind::None;
    f.state.frameDrawn = 0;
    PacketRing ring;
    auto deliver = [&](std::vector<uint8_t> record) {
        ring.Push(record);
        DecodePending(f.state, ring);
        f.Clear();
        drawCurrentDisplay(f.state, f.window);
        return f.Lines();
    };
    std::vector<uint8_t> menu{0xA7, 0, static_cast<uint8_t>(c.menuPayload.size())};
    menu.insert(menu.end(), c.menuPayload.begin(), c.menuPayload.end());
    Lines expected{f.S(c.background, 0, 0)};
    for (const auto& s : c.page) expected.push_back(f.S(s[0], s[1], s[2]));
    EXPECT_EQ(Joined(deliver(menu)), Joined(expected));
    EXPECT_EQ(f.state.displayKind, DisplayKind::Full);
    EXPECT_EQ(f.state.changedFlags & kDirtyAudioMenu, 0u);
    EXPECT_EQ(Joined(deliver({0xA3, 0, 1, 0x05})), Joined(c.volume(f)));
    EXPECT_EQ(f.state.displayKind, DisplayKind::Full) << "the full display is held up";
}

INSTANTIATE_TEST_SUITE_P(Models, RecordsToFullDisplay, ::testing::ValuesIn(kCases),
                         testing::CaseName());

}  // namespace
}  // namespace dashview
