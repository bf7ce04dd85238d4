#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "state/decoder.h"
#include "state_test_support.h"
#include "support/case_names.h"

namespace dashview {
namespace {

using testing::Bytes;
using testing::Heard;

class Decoder : public testing::DecoderTest {
  protected:
    void Receive(uint8_t type, const Bytes& payload) {
        board.Send(type, payload);
        HandlePosts();
    }
    Bytes Row(uint8_t type) const {
        const uint8_t* row = state.Row(type);
        return Bytes(row, row + kRecordRowSize);
    }
    Bytes StringInfo() const {
        if (!state.stringInfo) return {};
        size_t length = state.stringInfo[1] << 8 | state.stringInfo[2];
        return Bytes(state.stringInfo.get(), state.stringInfo.get() + 3 + length);
    }
};

// Everything the decoder may write, to show that a record changed nothing.
struct Snapshot {
    explicit Snapshot(const TripState& s)
        : changedFlags(s.changedFlags),
          modelId(s.modelId),
          textMode(s.textMode),
          powerKeyPending(s.powerKeyPending),
          stringInfo(s.stringInfo.get()) {
        std::memcpy(records, s.records, sizeof records);
        std::memcpy(boardVersion, s.boardVersion, sizeof boardVersion);
    }
    bool operator==(const Snapshot& o) const {
        return changedFlags == o.changedFlags && modelId == o.modelId && textMode == o.textMode &&
               powerKeyPending == o.powerKeyPending && stringInfo == o.stringInfo &&
               !std::memcmp(records, o.records, sizeof records) &&
               !std::memcmp(boardVersion, o.boardVersion, sizeof boardVersion);
    }
    uint32_t changedFlags;
    uint8_t modelId, textMode;
    int32_t powerKeyPending;
    const uint8_t* stringInfo;
    uint8_t records[kRecordRowCount][kRecordRowSize];
    char16_t boardVersion[6];
};

TEST_F(Decoder, TwoPostsForTwoRecordsGiveOneDrain) {
    board.Send(0xA3, {0x12});
    board.Send(0xA1, {0x09, 0x45});
    ASSERT_EQ(window.waitingPosts, 2);

    DecodePending(state, ring);
    EXPECT_EQ(debug.Lines(), std::vector<std::string>{"QueUe num=2\r\n"});
    EXPECT_EQ(state.changedFlags, 0x0008u | 0x0002u);
    EXPECT_EQ(Row(0xA3)[3], 0x12);
    EXPECT_EQ(Row(0xA1)[4], 0x45);

    Snapshot after(state);
    DecodePending(state, ring);
    EXPECT_EQ(debug.Lines().size(), 1u) << "the second post finds nothing and says nothing";
    EXPECT_EQ(Snapshot(state), after);
}

TEST_F(Decoder, OneRecordWritesNoQueueLine) {
    Receive(0xA3, {0x05});
    EXPECT_TRUE(debug.Lines().empty());
    EXPECT_EQ(state.changedFlags, 0x0008u);
}

TEST_F(Decoder, BoardIdentityGivesModelAndVersion) {
    Receive(0xA0, {0x04, 0x31, 0x2E, 0x30, 0x30, 0x41});
    EXPECT_EQ(state.modelId, 4);
    EXPECT_EQ(std::u16string(state.boardVersion), u"1.00A");
    EXPECT_EQ(state.boardVersion[5], 0);
    EXPECT_EQ(state.changedFlags, 0x0001u);
    EXPECT_EQ(Row(0xA0), (Bytes{0xA0, 0x00, 0x06, 0x04, 0x31, 0x2E, 0x30, 0x30, 0x41, 0, 0, 0, 0}));
    EXPECT_TRUE(broadcasts.heard.empty()) << "no launcher announced a model";
}

// One record into a fresh state: its dirty bit and text mode.
struct RecordCase {
    const char* name;
    uint8_t type;
    Bytes payload;
    uint8_t audioSource;     // renderer state the 0xA6 rule reads
    int32_t stringInfoMode;  // likewise
    uint32_t expectedFlags;
    uint8_t expectedTextMode;  // textMode starts at 'C' so that "unchanged" shows
};

constexpr uint8_t kBefore = 'C';

const RecordCase kRecordCases[] = {
    {"clock", 0xA1, {0x12, 0x34}, 0, 0, 0x0002, kBefore},
    {"status bits", 0xA2, {0x01, 0x01, 0x00}, 0, 0, 0x0004, kBefore},
    {"volume", 0xA3, {0x25}, 0, 0, 0x0008, kBefore},
    {"play time", 0xA4, {0x03, 0x59}, 0, 0, 0x0010, kBefore},
    {"source 10 is a source screen", 0xA5, {10, 0x00, 0x07}, 0, 0, 0x0020, 'E'},
    {"source 8", 0xA5, {8}, 0, 0, 0x0020, 'E'},
    {"source 11", 0xA5, {11}, 0, 0, 0x0020, 'E'},
    {"source 12", 0xA5, {12}, 0, 0, 0x0020, 'E'},
    {"source 3 leaves the mode", 0xA5, {3, 0x00, 0x01}, 0, 0, 0x0020, kBefore},
    {"source 9 leaves the mode", 0xA5, {9}, 0, 0, 0x0020, kBefore},
    {"text record", 0xA6, {0x41, 0x42}, 0, 0, 0x0040, 'B'},
    {"text while source 7", 0xA6, {0x41}, 7, 0, 0x0040, 'E'},
    {"text while source 9", 0xA6, {0x41}, 9, 0, 0x0040, 'A'},
    {"text in string-info mode", 0xA6, {0x41}, 3, 1, 0x0040, 'A'},
    {"source 7 wins over string-info mode", 0xA6, {0x41}, 7, 1, 0x0040, 'E'},
    {"audio menu", 0xA7, {0x21, 0x01, 5, 5, 5, 5, 5, 5}, 0, 0, 0x0080, 'D'},
    {"status message", 0xA8, {0x02}, 0, 0, 0x0100, 'A'},
    {"radio", 0xA9, {0x00, 0x01, 0x09, 0x51}, 0, 0, 0x0200, 'C'},
    {"climate", 0xAA, {0x04, 0x02, 0x25, 0x02, 0x30, 1, 3, 0, 0, 0x15}, 0, 0, 0x0400, kBefore},
    {"disc changer", 0xAC, {0x00, 0x02, 0x03}, 0, 0, 0x1000, kBefore},
    {"navigation control", 0xAD, {0x02}, 0, 0, 0x2000, kBefore},
    {"key frame type", 0xAF, {0x52}, 0, 0, 0x8000, kBefore},
    {"hard key clears its own bit", 0xAB, {0x01}, 0, 0, 0x0000, kBefore},
};

class RecordCases : public Decoder, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordCases, SetTheBitAndTheTextMode) {
    const RecordCase& c = GetParam();
    state.textMode = kBefore;
    state.audioSource = c.audioSource;
    state.stringInfoMode = c.stringInfoMode;
    Receive(c.type, c.payload);
    EXPECT_EQ(state.changedFlags, c.expectedFlags);
    EXPECT_EQ(state.textMode, c.expectedTextMode);
    if (c.type != 0xA6) {
        Bytes expected = {c.type, 0, static_cast<uint8_t>(c.payload.size())};
        expected.insert(expected.end(), c.payload.begin(), c.payload.end());
        expected.resize(kRecordRowSize, 0);
        EXPECT_EQ(Row(c.type), expected) << "the first 13 bytes of the record";
    } else {
        EXPECT_EQ(Row(0xA6), Bytes(kRecordRowSize, 0)) << "row 6 is never written";
        Bytes expected = {0xA6, 0, static_cast<uint8_t>(c.payload.size())};
        expected.insert(expected.end(), c.payload.begin(), c.payload.end());
        EXPECT_EQ(StringInfo(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RecordCases, ::testing::ValuesIn(kRecordCases),
                         testing::CaseName());

TEST_F(Decoder, DroppedTypesChangeNothing) {
    Receive(0xA0, {0x06, 0x31, 0x2E, 0x30, 0x30, 0x42});
    Receive(0xA6, {0x41});
    Snapshot before(state);
    for (uint8_t type : {0xAE, 0xB0, 0xB1, 0xB2, 0x00, 0x9F, 0xFF}) {
        Receive(type, {0x01, 0x02, 0x03});
        EXPECT_EQ(Snapshot(state), before) << std::hex << int(type);
    }
    EXPECT_EQ(Row(0xAE), Bytes(kRecordRowSize, 0)) << "row 14 is never written";
    EXPECT_TRUE(debug.Lines().empty()) << "dropped without a message";
}

TEST_F(Decoder, ARowIsTheFirstThirteenBytesOfALongRecord) {
    Bytes payload(40);
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i + 1);
    Receive(0xAA, payload);
    EXPECT_EQ(Row(0xAA), (Bytes{0xAA, 0, 40, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(Decoder, ASecondTextRecordReplacesTheFirst) {
    Receive(0xA6, {0x41, 0x42, 0x43});
    Receive(0xA6, {0x44});
    EXPECT_EQ(StringInfo(), (Bytes{0xA6, 0x00, 0x01, 0x44}));
}

TEST_F(Decoder, AnEmptyTextRecordFreesTheTextAndSetsNoBit) {
    Receive(0xA6, {0x41, 0x42});
    ASSERT_TRUE(state.stringInfo);
    state.changedFlags = 0;
    state.textMode = kBefore;
    // No frame of length 0 passes the link, but a record may still say N = 0.
    const uint8_t empty[] = {0xA6, 0x00, 0x00};
    ring.Push(empty);
    DecodePending(state, ring);
    EXPECT_FALSE(state.stringInfo);
    EXPECT_EQ(state.changedFlags, 0u);
    EXPECT_EQ(state.textMode, kBefore);
}

TEST_F(Decoder, ATextRecordLongerThanTheSlotIsCutToTheSlot) {
    // A frame of 300 plain payload bytes gives a 303-byte record; the ring keeps 300.
    Bytes payload(300);
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(0x20 + i % 90);
    Receive(0xA6, payload);
    Bytes held = StringInfo();
    ASSERT_EQ(held.size(), 300u);
    EXPECT_EQ((held[1] << 8 | held[2]), 297) << "the copy says what it holds";
    EXPECT_TRUE(std::equal(held.begin() + 3, held.end(), payload.begin()));
    EXPECT_EQ(state.changedFlags, 0x0040u);
}

TEST_F(Decoder, ALengthBeyondTheSlotReadsNothingPastIt) {
    // A record whose length field claims far more than any slot: only the slot is copied.
    Bytes record = {0xA6, 0xFF, 0xFF};
    record.resize(PacketRing::kSlotSize, 0x5A);
    ring.Push(record);
    DecodePending(state, ring);
    Bytes held = StringInfo();
    ASSERT_EQ(held.size(), PacketRing::kSlotSize);
    EXPECT_EQ(held.back(), 0x5A);
}

TEST_F(Decoder, AShortRecordKeepsTheBytesOfAnEarlierOneInItsRow) {
    // Thirty records fill every slot once; the 31st lands in the first slot again, whose
    // bytes after the new record are still those of the first. The row is 13 bytes of the
    // slot whatever the length says; the bytes past the length carry no meaning.
    for (int i = 0; i < PacketRing::kSlotCount; ++i) Receive(0xA9, Bytes(10, 0x77));
    Receive(0xA3, {0x01});
    EXPECT_EQ(Row(0xA3),
              (Bytes{0xA3, 0, 1, 0x01, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77}));
}

// The answer to the launcher.
TEST_F(Decoder, NoAnnouncedModelNeverAnswers) {
    Receive(0xA0, {0x04, 0x31, 0x2E, 0x30, 0x30, 0x41});
    Receive(0xA0, {0x08, 0x31, 0x2E, 0x30, 0x30, 0x41});
    EXPECT_TRUE(broadcasts.heard.empty()) << "neither 2024 nor 2025";
}

TEST_F(Decoder, AnotherModelAnswersTwoForEveryIdentity) {
    state.expectedModel = 6;
    Receive(0xA0, {0x08, 0x31, 0x2E, 0x30, 0x30, 0x41});
    Receive(0xA3, {0x10});
    Receive(0xA0, {0x08, 0x31, 0x2E, 0x30, 0x30, 0x41});
    EXPECT_EQ(broadcasts.heard, (std::vector<Heard>{{"2025", 2, 0}, {"2025", 2, 0}}));
}

TEST_F(Decoder, TheAnnouncedModelAnswersOne) {
    state.expectedModel = 4;
    Receive(0xA0, {0x04, 0x31, 0x2E, 0x30, 0x30, 0x41});
    EXPECT_EQ(broadcasts.heard, (std::vector<Heard>{{"2025", 1, 0}}));
    EXPECT_EQ(state.modelId, 4) << "the model is taken before the answer";
}

}  // namespace
}  // namespace dashview
