#pragma once
// PacketRing: 30 fixed slots of 300 bytes carrying TripRecords from the watch thread (the
// only pusher) to the UI thread (the only popper). No allocation after construction; each
// operation is one bounded copy under ringLock.
//
// Invariants (under ringLock): 0 <= readIndex, writeIndex < 30; the waiting records are the
// slots from readIndex up to (not including) writeIndex, so at most 29 wait and equal indexes
// mean none. A push into a full ring drops the oldest waiting record first, so the newest 29
// are kept and the waiting count never wraps to 0.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>

namespace dashview {

class PacketRing {
  public:
    static constexpr int32_t kSlotCount = 30;
    static constexpr size_t kSlotSize = 300;
    static constexpr int32_t kCapacity = kSlotCount - 1;

    PacketRing();  // every slot zeroed
    PacketRing(const PacketRing&) = delete;
    PacketRing& operator=(const PacketRing&) = delete;

    // Copies the record into the slot at writeIndex and advances it; a record longer than a
    // slot is cut to the slot. Writes a debug line when it cuts or drops. Returns 1.
    int Push(std::span<const uint8_t> record);
    // Copies the whole slot at readIndex into out and advances readIndex. The slot may hold
    // bytes of an earlier, longer record after this one: read it with ViewRecord. Returns
    // false, copying nothing, when no record waits.
    bool Pop(std::span<uint8_t, kSlotSize> out);

    // Waiting records: writeIndex - readIndex, plus 30 when that is negative.
    int32_t PendingCount() const;
    int32_t readIndex() const;
    int32_t writeIndex() const;

  private:
    mutable std::mutex ringLock;
    uint8_t slots_[kSlotCount][kSlotSize];
    int32_t readIndex_ = 0;
    int32_t writeIndex_ = 0;
};

}  // namespace dashview
