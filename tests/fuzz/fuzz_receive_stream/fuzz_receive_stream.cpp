// Raw bytes from the line into the receive machine and the frame handler, as the watch thread
// runs them. Input layout:
//   byte 0      bit 0: start in update mode; bits 1-7: size of the pieces Feed is given
//   bytes 1, 2  offset (big-endian) at which the mode flips without a reset, as when an update
//               ends in the middle of a reply
//   the rest    the byte stream
// Checks that the machine never leaves its buffer, that only complete frames are acknowledged
// (8 bytes each, status 1 or 2), that every record reads within its slot, and that a second
// machine fed in pieces (Feed copies body bytes in runs) does exactly what the first one,
// stepped byte by byte, does.
#include <cstddef>
#include <cstdint>
#include <span>

#include "link/frame_handler.h"
#include "link/framing.h"
#include "link/packet_ring.h"
#include "link/receive_machine.h"
#include "link/trip_record.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace dashview;
using fuzz::Require;

class CheckingWriter : public FrameWriter {
  public:
    void SendAll(const uint8_t* frame, size_t length) override {
        Require(length == kSingleByteFrameSize);
        FrameInfo info;
        Require(ParseFrame(std::span<const uint8_t>(frame, length), &info));
        Require(info.CrcGood() && (frame[4] == kAckAccepted || frame[4] == kAckRejected));
        ++acks;
        digest = digest * 131 + (frame[1] << 8 | frame[4]);
    }
    size_t acks = 0;
    uint64_t digest = 0;  // of the acknowledgements in order
};

// Takes each record as it is posted, as the main window does.
class DrainingTarget : public MessageTarget {
  public:
    explicit DrainingTarget(PacketRing& ring) : ring_(ring) {}
    bool PostMessage(MessageId message, WParam, LParam) override {
        Require(message == 1109);
        ++posts;
        uint8_t slot[PacketRing::kSlotSize];
        Require(ring_.Pop(slot));
        Require(!ring_.Pop(slot));
        TripRecordView view = ViewRecord(slot);
        Require(view.payload.data() >= slot &&
                view.payload.data() + view.payload.size() <= slot + sizeof slot);
        digest = digest * 131 + view.type;
        for (uint8_t b : view.payload) digest = digest * 131 + b;
        return true;
    }
    size_t posts = 0;
    uint64_t digest = 0;

  private:
    PacketRing& ring_;
};

struct Receiver {
    PacketRing ring;
    CheckingWriter writer;
    DrainingTarget target{ring};
    LinkFrameHandler handler{ring, writer};
    ReceiveMachine machine{handler};
    Receiver() { handler.SetMessageTarget(&target); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceDebugLines();
    if (size < 3) return 0;
    const bool startInUpdateMode = data[0] & 1;
    const size_t piece = 1 + (data[0] >> 1);
    const size_t flipAt = static_cast<size_t>(data[1]) << 8 | data[2];
    std::span<const uint8_t> stream(data + 3, size - 3);

    static Receiver* stepped = new Receiver;  // kept between inputs, as the watch thread keeps it
    static Receiver* pieces = new Receiver;
    stepped->machine.Clear();
    pieces->machine.Clear();
    Receiver& a = *stepped;
    Receiver& b = *pieces;
    a.writer = CheckingWriter();
    b.writer = CheckingWriter();
    a.target.posts = b.target.posts = 0;
    a.target.digest = b.target.digest = 0;

    bool updateMode = startInUpdateMode;
    for (size_t i = 0; i < stream.size(); ++i) {
        if (i == flipAt) updateMode = !updateMode;
        a.machine.Step(stream[i], updateMode);
        Require(a.machine.position() <= ReceiveMachine::kBufferSize);
        if (!updateMode) Require(a.machine.position() <= kMaxFrameSize + 1);
    }
    Require(a.target.posts <= a.writer.acks);

    updateMode = startInUpdateMode;
    for (size_t at = 0; at < stream.size();) {
        if (at == flipAt) updateMode = !updateMode;
        size_t count = piece < stream.size() - at ? piece : stream.size() - at;
        if (at < flipAt && flipAt < at + count) count = flipAt - at;
        b.machine.Feed(stream.subspan(at, count), updateMode);
        at += count;
    }
    Require(b.machine.position() == a.machine.position() && b.machine.state() == a.machine.state());
    Require(b.writer.acks == a.writer.acks && b.writer.digest == a.writer.digest);
    Require(b.target.posts == a.target.posts && b.target.digest == a.target.digest);
    return 0;
}
