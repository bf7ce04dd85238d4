#include "link/packet_ring.h"

#include <cstring>

#include "platform/debug_print.h"

namespace dashview {
namespace {

int32_t Next(int32_t index) {
    return index + 1 == PacketRing::kSlotCount ? 0 : index + 1;
}

}  // namespace

PacketRing::PacketRing() {
    std::memset(slots_, 0, sizeof slots_);
}

int PacketRing::Push(std::span<const uint8_t> record) {
    const size_t size = record.size() < kSlotSize ? record.size() : kSlotSize;
    bool dropped = false;
    {
        std::lock_guard<std::mutex> guard(ringLock);
        if (size > 0) std::memcpy(slots_[writeIndex_], record.data(), size);
        writeIndex_ = Next(writeIndex_);
        if (writeIndex_ == readIndex_) {
            readIndex_ = Next(readIndex_);
            dropped = true;
        }
    }
    if (size < record.size())
        DebugPrint(u"PacketRing: record of %d bytes cut to %d\r\n", static_cast<int>(record.size()),
                   static_cast<int>(size));
    if (dropped) DebugPrint(u"PacketRing full: oldest record dropped\r\n");
    return 1;
}

bool PacketRing::Pop(std::span<uint8_t, kSlotSize> out) {
    std::lock_guard<std::mutex> guard(ringLock);
    if (readIndex_ == writeIndex_) return false;
    std::memcpy(out.data(), slots_[readIndex_], kSlotSize);
    readIndex_ = Next(readIndex_);
    return true;
}

int32_t PacketRing::PendingCount() const {
    std::lock_guard<std::mutex> guard(ringLock);
    int32_t count = writeIndex_ - readIndex_;
    return count < 0 ? count + kSlotCount : count;
}

int32_t PacketRing::readIndex() const {
    std::lock_guard<std::mutex> guard(ringLock);
    return readIndex_;
}

int32_t PacketRing::writeIndex() const {
    std::lock_guard<std::mutex> guard(ringLock);
    return writeIndex_;
}

}  // namespace dashview
