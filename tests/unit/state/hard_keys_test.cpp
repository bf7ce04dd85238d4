#include <gtest/gtest.h>

#include "state/hard_keys.h"
#include "state_test_support.h"
#include "support/case_names.h"

namespace dashview {
namespace {

using testing::Heard;

class HardKeys : public testing::DecoderTest {
  protected:
    void Press(uint8_t code) {
        board.Send(0xAB, {code});
        HandlePosts();
        EXPECT_EQ(state.changedFlags & 0x0800u, 0u) << "forwarding clears the key's bit";
        EXPECT_EQ(state.Row(0xAB)[3], code) << "the record stays in its row";
    }
};

struct KeySequence {
    const char* name;
    std::vector<uint8_t> codes;
    std::vector<Heard> expected;
};

const KeySequence kSequences[] = {
    {"volume up", {1}, {{"TRIP_HR_VOLUP", 0, 0}}},
    {"volume down", {2}, {{"TRIP_HR_VOLDOWN", 0, 0}}},
    {"seek up", {4}, {{"TRIP_HR_SEEKUP", 0, 0}}},
    {"seek down", {5}, {{"TRIP_HR_SEEKDOWN", 0, 0}}},
    {"mute", {6}, {{"TRIP_HR_MUTE", 0, 0}}},
    {"speaker off, seek, speaker on",
     {7, 4, 8},
     {{"TRIP_HR_START", 0, 0},
      {"WM_TRIP_SPKONOFF", 0, 0},
      {"TRIP_HR_SEEKUP", 0, 0},
      {"WM_TRIP_SPKONOFF", 1, 0},
      {"TRIP_HR_END", 0, 0}}},
    {"speaker on first", {8}, {{"WM_TRIP_SPKONOFF", 1, 0}}},
    {"a second speaker off sends no second start",
     {7, 7, 8, 8},
     {{"TRIP_HR_START", 0, 0},
      {"WM_TRIP_SPKONOFF", 0, 0},
      {"WM_TRIP_SPKONOFF", 0, 0},
      {"WM_TRIP_SPKONOFF", 1, 0},
      {"TRIP_HR_END", 0, 0},
      {"WM_TRIP_SPKONOFF", 1, 0}}},
    {"keys inside a speaker-off period",
     {7, 1, 3, 9, 2, 8},
     {{"TRIP_HR_START", 0, 0},
      {"WM_TRIP_SPKONOFF", 0, 0},
      {"TRIP_HR_VOLUP", 0, 0},
      {"TRIP_HR_VOLDOWN", 0, 0},
      {"WM_TRIP_SPKONOFF", 1, 0},
      {"TRIP_HR_END", 0, 0}}},
    {"power key", {3}, {}},
    {"undefined keys", {0, 9, 0xFF}, {}},
};

class KeySequences : public HardKeys, public ::testing::WithParamInterface<KeySequence> {};

TEST_P(KeySequences, BroadcastInOrder) {
    for (uint8_t code : GetParam().codes) Press(code);
    EXPECT_EQ(broadcasts.heard, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, KeySequences, ::testing::ValuesIn(kSequences), testing::CaseName());

TEST_F(HardKeys, PowerKeyOnlyMarksThePendingPress) {
    Press(3);
    EXPECT_EQ(state.powerKeyPending, 1);
    EXPECT_EQ(state.changedFlags, 0u);
    EXPECT_TRUE(broadcasts.heard.empty());
    EXPECT_TRUE(debug.Lines().empty());
}

TEST_F(HardKeys, UndefinedKeysGiveOnlyTheirDebugLine) {
    Press(0);
    Press(9);
    EXPECT_EQ(debug.Lines(), (std::vector<std::string>{"Handle KEY is not defined=0x0.\r\n",
                                                       "Handle KEY is not defined=0x9.\r\n"}));
    EXPECT_TRUE(broadcasts.heard.empty());
    EXPECT_EQ(state.powerKeyPending, 0);
}

TEST_F(HardKeys, NothingHappensWithoutTheKeysBit) {
    state.Row(0xAB)[3] = 1;
    forwardHardKey(state);
    EXPECT_TRUE(broadcasts.heard.empty());
}

TEST_F(HardKeys, OtherBitsStay) {
    board.Send(0xA3, {0x10});
    Press(1);
    EXPECT_EQ(state.changedFlags, 0x0008u);
}

}  // namespace
}  // namespace dashview
