// Broadcasts that cannot be carried to the other programs.
#include <gtest/gtest.h>

#include "platform/last_error.h"
#include "platform/messages_internal.h"
#include "state/hard_keys.h"
#include "state_test_support.h"

namespace dashview {
namespace {

using testing::BroadcastLog;
using testing::Heard;

constexpr uint32_t kNoBusError = 1231;

class NoBus : public testing::DecoderTest {
  protected:
    void SetUp() override {
        SetBroadcastTransport([](MessageId, WParam, LParam) {
            SetLastError(kNoBusError);
            return false;
        });
        DecoderTest::SetUp();
    }
    void TearDown() override { SetBroadcastTransport(nullptr); }
    void Receive(uint8_t type, const testing::Bytes& payload) {
        board.Send(type, payload);
        HandlePosts();
    }

    BroadcastLog& local = broadcasts;  // what this program's own windows heard
};

TEST_F(NoBus, AFailedBroadcastSaysSoWithTheErrorCode) {
    EXPECT_FALSE(broadcastMessage(kWmCarInfoMsg, 2, 0));
    EXPECT_EQ(debug.Lines(), std::vector<std::string>{"KestrelSendMessage is failed. ErrorCode=" +
                                                      std::to_string(kNoBusError) + "\r\n"});
}

TEST_F(NoBus, TheSpeakerPeriodGoesOnAsIfSent) {
    Receive(0xAB, {7});
    Receive(0xAB, {8});
    EXPECT_EQ(debug.Lines().size(), 4u) << "one line per failed broadcast";
    // This program's own windows still heard every one of them, in order.
    EXPECT_EQ(local.heard, (std::vector<Heard>{{"TRIP_HR_START", 0, 0},
                                               {"WM_TRIP_SPKONOFF", 0, 0},
                                               {"WM_TRIP_SPKONOFF", 1, 0},
                                               {"TRIP_HR_END", 0, 0}}));
    EXPECT_FALSE(state.speakerOff);
    EXPECT_FALSE(state.startSent);
}

TEST_F(NoBus, TheModelIsTakenAllTheSame) {
    state.expectedModel = 6;
    Receive(0xA0, {0x08, 0x31, 0x2E, 0x30, 0x30, 0x41});
    EXPECT_EQ(state.modelId, 8);
    EXPECT_EQ(state.changedFlags, 0x0001u);
    EXPECT_EQ(debug.Lines().size(), 1u);
}

}  // namespace
}  // namespace dashview
