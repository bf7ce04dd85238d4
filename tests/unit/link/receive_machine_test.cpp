#include <gtest/gtest.h>

#include "link/crc16.h"
#include "link/escaping.h"
#include "link/frame_handler.h"
#include "link/framing.h"
#include "link/packet_ring.h"
#include "link/receive_machine.h"
#include "link/trip_record.h"
#include "link_test_support.h"

namespace dashview {
namespace {

using testing::Bytes;

Bytes Frame(uint8_t type, const Bytes& wire) {
    Bytes out(wire.size() + kFrameOverhead);
    out.resize(BuildRawFrame(type, wire, out));
    return out;
}
Bytes WithBadCrc(Bytes frame) {
    frame[frame.size() - 3] ^= 0x5A;
    return frame;
}
Bytes Ack(uint8_t type, uint8_t status) {
    Bytes ack = Frame(type, {status});
    return ack;
}
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}
// A one-byte frame of type 0xA3 whose CRC holds a marker byte.
Bytes FrameWithMarkerInCrc() {
    for (int value = 0; value < 256; ++value) {
        uint8_t body[4] = {0xA3, 0x00, 0x01, static_cast<uint8_t>(value)};
        uint16_t crc = Crc16(body, 4);
        if (!NeedsEscape(static_cast<uint8_t>(value)) &&
            ((crc >> 8) == 0xCA || (crc & 0xFF) == 0xCA || (crc >> 8) == 0xC0))
            return Frame(0xA3, {static_cast<uint8_t>(value)});
    }
    return {};
}

struct Expected {
    std::vector<std::string> lines;
    std::vector<Bytes> acks;
    std::vector<Bytes> records;  // type, N, payload
    int boardSeen = 0;
};

struct Case {
    const char* name;
    Bytes stream;
    Expected expected;
};

struct Harness {
    PacketRing ring;
    testing::RecordingWriter writer;
    testing::CountingTarget target;
    LinkFrameHandler handler{ring, writer};
    ReceiveMachine machine{handler};
    Harness() { handler.SetMessageTarget(&target); }

    std::vector<Bytes> Records() {
        std::vector<Bytes> records;
        uint8_t slot[PacketRing::kSlotSize];
        while (ring.Pop(slot)) {
            TripRecordView view = ViewRecord(slot);
            Bytes r{view.type, static_cast<uint8_t>(view.declaredLength >> 8),
                    static_cast<uint8_t>(view.declaredLength)};
            r.insert(r.end(), view.payload.begin(), view.payload.end());
            records.push_back(r);
        }
        return records;
    }
};

Bytes Record(uint8_t type, const Bytes& payload) {
    Bytes r{type, static_cast<uint8_t>(payload.size() >> 8), static_cast<uint8_t>(payload.size())};
    r.insert(r.end(), payload.begin(), payload.end());
    return r;
}

std::vector<Case> NormalModeCases() {
    const Bytes status = Frame(0xA0, {0x04, 0x12});
    const Bytes volume = Frame(0xA3, {0x15});
    const Bytes marker = FrameWithMarkerInCrc();
    const Bytes l300(300, 0x33);
    const std::string crcLine = [&] {
        Bytes bad = WithBadCrc(volume);
        char text[64];
        std::snprintf(text, sizeof text, "CRC16 is not different(%4x/%x%x)\r\n",
                      Crc16(bad.data() + 1, 4), bad[5], bad[6]);
        return std::string(text);
    }();
    return {
        {"good status frame", status, {{}, {Ack(0xA0, 1)}, {Record(0xA0, {0x04, 0x12})}, 1}},
        {"good frame of another type leaves boardSeen",
         volume,
         {{}, {Ack(0xA3, 1)}, {Record(0xA3, {0x15})}, 0}},
        {"noise before a frame",
         Join({{0x00, 0x55, 0xCA}, volume}),
         {{"Packet Error1\r\n", "Packet Error1\r\n", "Packet Error1\r\n"},
          {Ack(0xA3, 1)},
          {Record(0xA3, {0x15})},
          0}},
        {"length above 300",
         Join({{0xC0, 0xA3, 0x01, 0x2D}, volume}),
         {{"size error\r\n"}, {Ack(0xA3, 1)}, {Record(0xA3, {0x15})}, 0}},
        {"missing end marker drops the frame and the next byte",
         Join({Bytes(volume.begin(), volume.end() - 1), {0x00, 0x99}, volume}),
         {{"Packet Error2\r\n"}, {Ack(0xA3, 1)}, {Record(0xA3, {0x15})}, 0}},
        {"missing end marker swallows a following start marker",
         Join({Bytes(volume.begin(), volume.end() - 1), {0x00}, Frame(0xA3, {0x01})}),
         {{"Packet Error2\r\n", "Packet Error1\r\n", "Packet Error1\r\n", "Packet Error1\r\n",
           "Packet Error1\r\n", "Packet Error1\r\n", "Packet Error1\r\n", "Packet Error1\r\n"},
          {},
          {},
          0}},
        {"zero length", Frame(0xA1, {}), {{"Data Length=0\r\n"}, {}, {}, 0}},
        {"bad CRC is acknowledged with 2 and never stored",
         WithBadCrc(volume),
         {{crcLine}, {Ack(0xA3, 2)}, {}, 0}},
        {"bad CRC on a status frame still sets boardSeen",
         WithBadCrc(status),
         {{"CRC16 is not different"}, {Ack(0xA0, 2)}, {}, 1}},
        {"escaped payload is unescaped into the record",
         Frame(0xA5, {0x01, 0xC5, 0xE0, 0xC5, 0xEA}),
         {{}, {Ack(0xA5, 1)}, {Record(0xA5, {0x01, 0xC0, 0xCA})}, 0}},
        {"a marker inside the CRC does no harm",
         Join({marker, volume}),
         {{}, {Ack(0xA3, 1), Ack(0xA3, 1)}, {Record(0xA3, {marker[4]}), Record(0xA3, {0x15})}, 0}},
        {"L = 300 gives a record cut to its slot",
         Frame(0xA6, l300),
         {{"PacketRing: record of 303 bytes cut to 300\r\n"},
          {Ack(0xA6, 1)},
          {Join({{0xA6, 0x01, 0x2C}, Bytes(297, 0x33)})},  // N says 300, the slot holds 297
          0}},
        {"two frames back to back",
         Join({status, volume}),
         {{}, {Ack(0xA0, 1), Ack(0xA3, 1)}, {Record(0xA0, {0x04, 0x12}), Record(0xA3, {0x15})}, 1}},
    };
}

void Check(const Case& c, Harness& h, const testing::DebugCapture& debug) {
    std::vector<std::string> lines = debug.Lines();
    ASSERT_EQ(lines.size(), c.expected.lines.size()) << c.name;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (c.expected.lines[i] == "CRC16 is not different")
            EXPECT_EQ(lines[i].rfind("CRC16 is not different(", 0), 0u) << c.name;
        else
            EXPECT_EQ(lines[i], c.expected.lines[i]) << c.name;
    }
    EXPECT_EQ(h.writer.frames, c.expected.acks) << c.name;
    std::vector<Bytes> records = h.Records();
    EXPECT_EQ(records, c.expected.records) << c.name;
    EXPECT_EQ(h.target.Posts().size(), c.expected.records.size()) << c.name;
    for (const auto& post : h.target.Posts()) {
        EXPECT_EQ(post.message, 1109u);
        EXPECT_EQ(post.wParam, 0u);
        EXPECT_EQ(post.lParam, 0);
    }
    EXPECT_EQ(h.handler.boardSeen(), c.expected.boardSeen) << c.name;
    EXPECT_EQ(h.machine.state(), ReceiveMachine::kHunting) << c.name;
    EXPECT_EQ(h.machine.position(), 0u) << c.name;
}

TEST(ReceiveMachine, NormalModeStreamsAtOnce) {
    for (const Case& c : NormalModeCases()) {
        testing::DebugCapture debug;
        Harness h;
        h.machine.Feed(c.stream, false);
        Check(c, h, debug);
    }
}

TEST(ReceiveMachine, NormalModeStreamsInPiecesKeepState) {
    for (const Case& c : NormalModeCases()) {
        for (size_t piece : {1, 3, 5}) {
            testing::DebugCapture debug;
            Harness h;
            for (size_t at = 0; at < c.stream.size(); at += piece) {
                size_t n = std::min(piece, c.stream.size() - at);
                h.machine.Feed(std::span<const uint8_t>(c.stream.data() + at, n), false);
            }
            Check(c, h, debug);
        }
    }
}

TEST(ReceiveMachine, StatesAlongOneFrame) {
    Harness h;
    Bytes frame = Frame(0xA3, {0x01, 0x02});
    struct Step {
        size_t position;
        int state;
    };
    const Step steps[] = {{1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {0, 0}};
    for (size_t i = 0; i < frame.size(); ++i) {
        h.machine.Step(frame[i], false);
        EXPECT_EQ(h.machine.position(), steps[i].position) << "after byte " << i;
        EXPECT_EQ(h.machine.state(), steps[i].state) << "after byte " << i;
    }
    EXPECT_EQ(h.machine.expectedLength(), 2);
}

class UpdateMode : public ::testing::Test {
  protected:
    void SetUp() override { UpdateAckEvent().Reset(); }
    void TearDown() override { UpdateAckEvent().Reset(); }
    Harness h;
};

TEST_F(UpdateMode, ReplyWithFirstPayloadByteOneSetsTheEvent) {
    testing::DebugCapture debug;
    h.machine.Feed(Frame(0xB1, {0x01}), true);
    EXPECT_TRUE(UpdateAckEvent().Wait(0));
    EXPECT_TRUE(h.writer.frames.empty()) << "update replies are not acknowledged";
    EXPECT_EQ(h.ring.PendingCount(), 0);
    EXPECT_TRUE(debug.Lines().empty());
}

TEST_F(UpdateMode, OtherRepliesSetNothing) {
    const Bytes replies[] = {
        Frame(0xB1, {0x02}),
        Frame(0xB1, {0x00, 0x01}),
        {0xC0, 0xCA},              // too short to have a fifth byte
        {0xC0, 0xB1, 0x00, 0xCA},  // likewise
    };
    for (const Bytes& reply : replies) {
        h.machine.Feed(Frame(0xB1, {0x01}), true);  // leaves a 1 at the fifth byte
        ASSERT_TRUE(UpdateAckEvent().Wait(0));
        h.machine.Feed(reply, true);
        EXPECT_FALSE(UpdateAckEvent().Wait(0)) << reply.size();
    }
}

TEST_F(UpdateMode, NoiseIsDroppedWhileHunting) {
    testing::DebugCapture debug;
    h.machine.Feed(Join({{0x11, 0x22}, Frame(0xB0, {0x01})}), true);
    EXPECT_EQ(debug.Count("Packet Error1\r\n"), 2u);
    EXPECT_TRUE(UpdateAckEvent().Wait(0));
}

TEST_F(UpdateMode, AReplyThatFillsTheBufferIsDroppedAndTheMachineHuntsAgain) {
    testing::DebugCapture debug;
    Bytes endless =
        Join({{0xC0, 0xB1, 0x00, 0x01, 0x01}, Bytes(ReceiveMachine::kBufferSize * 2, 0x11)});
    h.machine.Feed(endless, true);
    EXPECT_FALSE(UpdateAckEvent().Wait(0));
    EXPECT_LE(h.machine.position(), ReceiveMachine::kBufferSize);
    EXPECT_EQ(debug.Count("update reply too long\r\n"), 1u);
    h.machine.Feed(Frame(0xB1, {0x01}), true);
    EXPECT_TRUE(UpdateAckEvent().Wait(0)) << "the next reply is read again";
}

TEST_F(UpdateMode, NormalFramesAreNotStoredOrAcknowledged) {
    h.machine.Feed(Frame(0xA3, {0x05}), true);
    EXPECT_EQ(h.ring.PendingCount(), 0);
    EXPECT_TRUE(h.writer.frames.empty());
    EXPECT_EQ(h.target.Posts().size(), 0u);
}

TEST_F(UpdateMode, BackToNormalModeAfterAResetReadsFramesAgain) {
    h.machine.Feed(Bytes{0xC0, 0x11, 0x22}, true);  // a reply cut off by the end of the update
    h.machine.Reset();
    h.machine.Feed(Frame(0xA3, {0x05}), false);
    EXPECT_EQ(h.ring.PendingCount(), 1);
}

TEST_F(UpdateMode, LeftOverUpdateStateNeverRunsPastTheBuffer) {
    testing::DebugCapture debug;
    h.machine.Feed(Join({{0xC0}, Bytes(2000, 0x11)}), true);
    h.machine.Feed(Bytes(5000, 0x22), false);  // update ends without a reset
    EXPECT_LE(h.machine.position(), kMaxFrameSize + 1);
    h.machine.Feed(Frame(0xA3, {0x05}), false);
    EXPECT_EQ(h.ring.PendingCount(), 1);
}

}  // namespace
}  // namespace dashview
