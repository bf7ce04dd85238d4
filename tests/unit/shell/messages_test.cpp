// The messages to other programs that need no trip board: the hide notice to the navigation
// program and the re-marking of the current text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "display/remark_text_content.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "platform/window_system.h"
#include "shell/navigation_notice.h"
#include "state/trip_state.h"

namespace dashview {
namespace {

TEST(RemarkTextContent, SetsTheBitOfTheRecordTheTextModeNames) {
    const std::pair<uint8_t, uint32_t> cases[] = {
        {'A', 0x100}, {'B', 0x40}, {'C', 0x200}, {'D', 0x80}, {'E', 0x20},
        {0, 0},       {'F', 0},    {'a', 0},     {0xFF, 0},
    };
    for (auto [mode, bit] : cases) {
        TripState state;
        state.textMode = mode;
        state.changedFlags = 0x1;
        remarkTextContent(state);
        EXPECT_EQ(state.changedFlags, 0x1u | bit) << int(mode);
    }
}

class NavigationNotice : public ::testing::Test {
  protected:
    void SetUp() override {
        Clock::Get().SetManual(1000);
        ASSERT_TRUE(StartWindowSystem(WindowBackend::Local));
    }
    void TearDown() override {
        StopWindowSystem();
        Clock::Get().SetReal();
    }
};

TEST_F(NavigationNotice, ReachesTheWindowTitledPilo) {
    std::vector<uint64_t> received;
    size_t bytes = 99;
    auto pilo =
        Window::Create(WindowOptions{u"Pilo"}, [&](Window&, const WindowMessage& m, int32_t&) {
            if (m.message == kWmCopyData && m.copyData) {
                received.push_back(m.copyData->dwData);
                bytes = m.copyData->bytes.size();
            }
            return true;
        });
    auto other =
        Window::Create(WindowOptions{u"Pilot"}, [&](Window&, const WindowMessage& m, int32_t&) {
            EXPECT_NE(m.message, kWmCopyData);
            return true;
        });
    NotifyNavigationWindow();
    PumpMessages();
    EXPECT_EQ(received, std::vector<uint64_t>{1325});
    EXPECT_EQ(bytes, 0u);
}

TEST_F(NavigationNotice, WithoutTheWindowNothingIsSent) {
    std::vector<MessageId> seen;
    auto pilot =
        Window::Create(WindowOptions{u"pilo"}, [&](Window&, const WindowMessage& m, int32_t&) {
            seen.push_back(m.message);
            return true;
        });
    NotifyNavigationWindow();
    PumpMessages();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), kWmCopyData), 0);
}

}  // namespace
}  // namespace dashview
