#include <gtest/gtest.h>

#include <cstring>

#include "state/app_messages.h"
#include "state/trip_state.h"

namespace dashview {
namespace {

TEST(TripState, ConstructionGivesTheInitialValues) {
    TripState state;
    EXPECT_EQ(state.displayEnabled, 1);
    EXPECT_EQ(state.backRect.width, 800);
    EXPECT_EQ(state.backRect.height, 480);
    EXPECT_EQ(state.modelId, 0);
    EXPECT_EQ(state.changedFlags, 0u);
    EXPECT_EQ(state.textMode, 0);
    EXPECT_EQ(state.pressedButton, 0);
    EXPECT_EQ(state.expectedModel, 0);
    EXPECT_FALSE(state.stringInfo);
    EXPECT_FALSE(state.library);
    EXPECT_FALSE(state.fonts);
    EXPECT_EQ(state.hWnd, nullptr);
    const uint8_t zeroRows[kRecordRowCount][kRecordRowSize] = {};
    EXPECT_EQ(std::memcmp(state.records, zeroRows, sizeof zeroRows), 0);
    EXPECT_EQ(state.messages.tripShow, 0u) << "identifiers are 0 until registered";
    EXPECT_EQ(state.messages.lcdOnOff, 0u);
}

TEST(TripState, WidthsAreExact) {
    TripState state;
    static_assert(sizeof state.records == 16 * 13);
    static_assert(sizeof state.boardVersion == 6 * 2);
    static_assert(sizeof state.portName == 6 * 2);
    static_assert(sizeof state.deviceModel == 10 * 2);
    static_assert(sizeof state.iniPath == 260 * 2);
    static_assert(sizeof state.changedFlags == 4 && sizeof state.hideTicks == 4);
    static_assert(sizeof state.trackNumber == 2 && sizeof state.displayReady == 4);
    static_assert(sizeof state.lastClimate == 13 && sizeof state.lastA2 == 3);
    SUCCEED();
}

TEST(TripState, TheProcessPointerNamesTheLivingInstance) {
    EXPECT_EQ(TripState::Current(), nullptr);
    {
        TripState state;
        EXPECT_EQ(TripState::Current(), &state);
    }
    EXPECT_EQ(TripState::Current(), nullptr);
}

TEST(TripState, RegistrationFollowsTheNameTable) {
    TripState state;
    registerAppMessages(state.messages);
    EXPECT_EQ(state.messages.tripShow, RegisterWindowMessage(u"WM_SH_TRIPSHOW"));
    EXPECT_EQ(state.messages.power, RegisterWindowMessage(u"TRIP_HR_POWER"));
    EXPECT_EQ(state.messages.lcdOnOff, RegisterWindowMessage(u"WM_TRIP_LCDONOFF"));
    EXPECT_NE(state.messages.tripShow, state.messages.tripDisplay);
    for (const AppMessageName& entry : kAppMessageNames)
        EXPECT_GE(state.messages.*entry.id, kFirstRegisteredMessage);
}

}  // namespace
}  // namespace dashview
