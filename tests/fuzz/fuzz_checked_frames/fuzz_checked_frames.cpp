// Frames with a correct CRC, assembled from the input, so that the fuzzer gets past the CRC
// check into unescaping and storage. Input: a sequence of pieces, each
//   control   bits 0-1: 0 a frame of the payload escaped by the builder, 1 the payload sent
//             as it is (any escape sequences, a lone trailing 0xC5), 2 noise bytes,
//             3 the payload sent as it is but with a wrong CRC;
//             bit 2: reset the machine after this piece
//   type      frame type
//   count     payload bytes that follow (fewer when the input ends)
//   payload
// Every frame of kind 0 that fits must come back as a record equal to its payload (cut to the
// slot), and frames of kind 3 must never be stored.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "link/escaping.h"
#include "link/frame_handler.h"
#include "link/framing.h"
#include "link/packet_ring.h"
#include "link/receive_machine.h"
#include "link/trip_record.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace dashview;
using fuzz::Require;

class NullWriter : public FrameWriter {
  public:
    void SendAll(const uint8_t*, size_t length) override { Require(length == 8); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceDebugLines();
    PacketRing ring;
    NullWriter writer;
    LinkFrameHandler handler(ring, writer);
    ReceiveMachine machine(handler);
    uint8_t frame[2 * 255 + kFrameOverhead];
    uint8_t slot[PacketRing::kSlotSize];
    size_t at = 0;
    while (at + 3 <= size) {
        const uint8_t kind = data[at] & 3;
        const uint8_t type = data[at + 1];
        size_t count = data[at + 2];
        at += 3;
        if (count > size - at) count = size - at;
        std::span<const uint8_t> payload(data + at, count);
        at += count;

        size_t length = 0;
        if (kind == 0) length = BuildFrame(type, payload, frame);
        if (kind == 1 || kind == 3) length = BuildRawFrame(type, payload, frame);
        if (kind == 3 && length > 0) frame[length - 2] ^= 0x01;
        if (kind == 2) {
            std::memcpy(frame, payload.data(), count);
            length = count;
        }
        const int32_t before = ring.PendingCount();
        const bool clean = machine.state() == ReceiveMachine::kHunting && machine.position() == 0;
        machine.Feed(std::span<const uint8_t>(frame, length), false);
        const int32_t after = ring.PendingCount();
        const size_t wire = length >= kFrameOverhead ? length - kFrameOverhead : 0;

        if (kind == 3) Require(after == before);
        // A frame the machine saw from its start marker on: stored when it is a good one.
        if (kind == 0 && clean && before == 0 && count > 0 && wire <= kMaxFramePayload) {
            Require(after == 1);
            Require(ring.Pop(slot));
            TripRecordView view = ViewRecord(slot);
            Require(view.type == type);
            Require(view.declaredLength == count);
            size_t kept = count < PacketRing::kSlotSize - kRecordHeaderSize
                              ? count
                              : PacketRing::kSlotSize - kRecordHeaderSize;
            Require(view.payload.size() == kept);
            Require(std::memcmp(view.payload.data(), payload.data(), kept) == 0);
        }
        while (ring.Pop(slot)) {
        }
        // Start the next piece from a clean machine half of the time, so that frames of kind
        // 0 are checked often; otherwise let the left-over state meet the next piece.
        if (data[at - count - 3] & 4) machine.Reset();
    }
    return 0;
}
