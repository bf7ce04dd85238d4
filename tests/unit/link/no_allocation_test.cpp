// The receive path of the watch thread allocates nothing: frames through the receive machine,
// AcceptFrame and the acknowledgement into the ring and the notice, in normal and update mode.
// This program counts every operator new.
#include <gtest/gtest.h>

#include <vector>

#include "link/frame_handler.h"
#include "link/framing.h"
#include "link/packet_ring.h"
#include "link/receive_machine.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/board_frames.h"

namespace dashview {
namespace {

using Bytes = std::vector<uint8_t>;

class CountingWriter : public FrameWriter {
  public:
    void SendAll(const uint8_t*, size_t) override { ++frames; }
    size_t frames = 0;
};

// The main window's part: each notice takes the waiting records.
class DrainingTarget : public MessageTarget {
  public:
    explicit DrainingTarget(PacketRing& ring) : ring_(ring) {}
    bool PostMessage(MessageId, WParam, LParam) override {
        ++posts;
        while (ring_.Pop(slot_)) ++records;
        return true;
    }
    size_t posts = 0, records = 0;

  private:
    PacketRing& ring_;
    uint8_t slot_[PacketRing::kSlotSize];
};

using testing::Frame;

// Frames of every size the board sends, escapes included, back to back.
Bytes Stream(size_t* frames) {
    Bytes escaped(40, 0x41);
    for (size_t i = 0; i < escaped.size(); i += 5) escaped[i] = 0xC0 + (i % 3) * 5;
    const Bytes payloads[] = {
        {0x15}, {0x01, 0x02, 0x35}, escaped, Bytes(150, 0x33), Bytes(297, 0x20)};
    Bytes stream;
    *frames = 0;
    for (int round = 0; round < 8; ++round) {
        for (const Bytes& p : payloads) {
            Bytes f = Frame(static_cast<uint8_t>(0xA1 + *frames % 12), p);
            stream.insert(stream.end(), f.begin(), f.end());
            ++*frames;
        }
    }
    return stream;
}

struct Path {
    PacketRing ring;
    CountingWriter writer;
    DrainingTarget target{ring};
    LinkFrameHandler handler{ring, writer};
    ReceiveMachine machine{handler};
    Path() { handler.SetMessageTarget(&target); }
    // As the watch thread reads: up to 1024 bytes at a time.
    void Feed(const Bytes& stream, bool updateMode) {
        for (size_t at = 0; at < stream.size(); at += 1024) {
            size_t n = std::min<size_t>(1024, stream.size() - at);
            machine.Feed(std::span<const uint8_t>(stream.data() + at, n), updateMode);
        }
    }
};

TEST(ReceivePath, NormalFramesAllocateNothing) {
    size_t frames = 0;
    const Bytes stream = Stream(&frames);
    Path path;
    const uint64_t before = testing::AllocationCount();
    path.Feed(stream, false);
    const uint64_t heap = testing::AllocationCount() - before;
    EXPECT_EQ(path.writer.frames, frames) << "every frame acknowledged";
    EXPECT_EQ(path.target.records, frames) << "every record stored and taken";
    EXPECT_EQ(heap, 0u);
}

TEST(ReceivePath, UpdateRepliesAllocateNothing) {
    Bytes replies;
    for (int i = 0; i < 20; ++i) {
        Bytes f = Frame(kTypeUpdateData, {static_cast<uint8_t>(1 + i % 2)});
        replies.insert(replies.end(), f.begin(), f.end());
    }
    Path path;
    UpdateAckEvent().Reset();
    const uint64_t before = testing::AllocationCount();
    path.Feed(replies, true);
    const uint64_t heap = testing::AllocationCount() - before;
    EXPECT_TRUE(UpdateAckEvent().Wait(0));
    EXPECT_EQ(heap, 0u);
}

}  // namespace
}  // namespace dashview
