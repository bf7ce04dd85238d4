#include "link/framing.h"

#include <cstring>

#include "link/crc16.h"
#include "link/escaping.h"
#include "link/trip_record.h"

namespace dashview {
namespace {

// Writes start, type and length; the payload must already be at out[4..4+length).
size_t CloseFrame(uint8_t type, size_t length, std::span<uint8_t> out) {
    out[0] = kFrameStart;
    out[1] = type;
    out[2] = static_cast<uint8_t>(length >> 8);
    out[3] = static_cast<uint8_t>(length);
    uint16_t crc = Crc16(out.data() + 1, length + 3);
    out[4 + length] = static_cast<uint8_t>(crc >> 8);
    out[5 + length] = static_cast<uint8_t>(crc);
    out[6 + length] = kFrameEnd;
    return length + kFrameOverhead;
}

size_t BuildSingleByteFrame(uint8_t type, uint8_t payload, std::span<uint8_t> out) {
    const uint8_t bytes[1] = {payload};
    return BuildRawFrame(type, bytes, out);
}

}  // namespace

size_t BuildRawFrame(uint8_t type, std::span<const uint8_t> wirePayload, std::span<uint8_t> out) {
    if (wirePayload.size() > 0xFFFF || out.size() < wirePayload.size() + kFrameOverhead) return 0;
    if (!wirePayload.empty())
        std::memmove(out.data() + kFrameHeaderSize, wirePayload.data(), wirePayload.size());
    return CloseFrame(type, wirePayload.size(), out);
}

size_t BuildFrame(uint8_t type, std::span<const uint8_t> payload, std::span<uint8_t> out) {
    size_t escaped = EscapedLength(payload);
    if (escaped > 0xFFFF || out.size() < escaped + kFrameOverhead) return 0;
    EscapePayload(payload, out.subspan(kFrameHeaderSize, escaped));
    return CloseFrame(type, escaped, out);
}

size_t BuildStatusRequest(std::span<uint8_t> out) {
    return BuildSingleByteFrame(kTypeStatus, kStatusRequestPayload, out);
}

size_t BuildAck(std::span<uint8_t> frame, bool accepted) {
    if (frame.size() < kSingleByteFrameSize) return 0;
    frame[4] = accepted ? kAckAccepted : kAckRejected;
    return CloseFrame(frame[1], 1, frame);
}

size_t BuildKeyFrame(uint8_t keyCode, std::span<uint8_t> out) {
    return BuildSingleByteFrame(kTypeKey, keyCode, out);
}

size_t BuildUpdateStartFrame(std::span<uint8_t> out) {
    return BuildSingleByteFrame(kTypeUpdateStart, kUpdateMarkerPayload, out);
}

size_t BuildUpdateEndFrame(std::span<uint8_t> out) {
    return BuildSingleByteFrame(kTypeUpdateEnd, kUpdateMarkerPayload, out);
}

size_t BuildUpdateDataFrame(std::span<const uint8_t> block, std::span<uint8_t> out) {
    return BuildFrame(kTypeUpdateData, block, out);
}

bool ParseFrame(std::span<const uint8_t> frame, FrameInfo* info) {
    if (frame.size() < kFrameOverhead || frame[0] != kFrameStart) return false;
    size_t length = static_cast<size_t>(frame[2]) << 8 | frame[3];
    if (frame.size() != length + kFrameOverhead || frame[length + 6] != kFrameEnd) return false;
    info->type = frame[1];
    info->length = static_cast<uint16_t>(length);
    info->computedCrc = Crc16(frame.data() + 1, length + 3);
    info->receivedCrc = static_cast<uint16_t>(frame[length + 4] << 8 | frame[length + 5]);
    info->wirePayload = frame.subspan(kFrameHeaderSize, length);
    return true;
}

size_t UnescapeFrame(std::span<const uint8_t> frame, std::span<uint8_t> work) {
    if (work.size() < kRecordHeaderSize || frame.size() < kFrameHeaderSize) return 0;
    size_t length = static_cast<size_t>(frame[2]) << 8 | frame[3];
    if (frame.size() - kFrameHeaderSize < length) return 0;
    std::memset(work.data(), 0, work.size());
    work[0] = frame[1];
    size_t produced =
        UnescapePayload(frame.subspan(kFrameHeaderSize, length), work.subspan(kRecordHeaderSize));
    work[1] = static_cast<uint8_t>(produced >> 8);
    work[2] = static_cast<uint8_t>(produced);
    return produced + kRecordHeaderSize;
}

bool IsUpdateAck(std::span<const uint8_t> reply) {
    return reply.size() > kFrameHeaderSize && reply[kFrameHeaderSize] == kUpdateReplyAccepted;
}

}  // namespace dashview
