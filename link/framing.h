#pragma once
// TripPacket: the frame every message between Dashview and the trip board travels in, in
// both directions (multi-byte fields big-endian):
//
//   offset 0      start marker 0xC0
//   offset 1      type
//   offset 2      length L: payload bytes as transmitted (after escaping), at most 300
//   offset 4      L payload bytes, escaped (escaping.h)
//   offset 4 + L  CRC-16 over type, length and escaped payload (L + 3 bytes), high byte first
//   offset 6 + L  end marker 0xCA
//
// The builders here write complete frames into caller-owned buffers and never allocate, so
// they serve Dashview's senders and the board simulator alike. Each returns the frame length,
// or 0 when the frame does not fit the buffer given.
#include <cstddef>
#include <cstdint>
#include <span>

namespace dashview {

inline constexpr uint8_t kFrameStart = 0xC0;
inline constexpr uint8_t kFrameEnd = 0xCA;
inline constexpr size_t kFrameHeaderSize = 4;  // start, type, length
inline constexpr size_t kFrameOverhead = 7;    // header, CRC, end marker
inline constexpr size_t kMaxFramePayload = 300;
inline constexpr size_t kMaxFrameSize = kMaxFramePayload + kFrameOverhead;

// Frame types Dashview sends (the board's record types are the decoder's business).
inline constexpr uint8_t kTypeStatus = 0xA0;
inline constexpr uint8_t kTypeKey = 0xAF;
inline constexpr uint8_t kTypeUpdateStart = 0xB0;
inline constexpr uint8_t kTypeUpdateData = 0xB1;
inline constexpr uint8_t kTypeUpdateEnd = 0xB2;

inline constexpr uint8_t kStatusRequestPayload = 0xFF;
inline constexpr uint8_t kAckAccepted = 0x01;
inline constexpr uint8_t kAckRejected = 0x02;
inline constexpr uint8_t kUpdateMarkerPayload = 0x00;  // payload of update start and end

inline constexpr size_t kSingleByteFrameSize = 8;
// Update frames are built in a send buffer of this size: an update-data frame, escaped, is at
// most 100 bytes (a block of at most 46 bytes always fits).
inline constexpr size_t kUpdateSendBufferSize = 100;

// Frames a payload that is already in wire form: L = wirePayload.size(), which may be any
// value up to 0xFFFF (a simulator may send a length the receiver must refuse).
size_t BuildRawFrame(uint8_t type, std::span<const uint8_t> wirePayload, std::span<uint8_t> out);
// Escapes payload, then frames it.
size_t BuildFrame(uint8_t type, std::span<const uint8_t> payload, std::span<uint8_t> out);

// C0 A0 00 01 FF B4 9D CA.
size_t BuildStatusRequest(std::span<uint8_t> out);
// Turns the buffer that holds a received frame into its acknowledgement, in place: keeps the
// type byte (offset 1), writes length 1, status 0x01 (accepted) or 0x02, CRC and end marker.
// 8 bytes; 0 when frame is shorter than that.
size_t BuildAck(std::span<uint8_t> frame, bool accepted);
// The 8-byte key frame 0xAF with the key code as its payload.
size_t BuildKeyFrame(uint8_t keyCode, std::span<uint8_t> out);
size_t BuildUpdateStartFrame(std::span<uint8_t> out);
size_t BuildUpdateEndFrame(std::span<uint8_t> out);
// Escapes block and frames it as 0xB1. With out of kUpdateSendBufferSize bytes a block whose
// escaped frame would exceed 100 bytes gives 0.
size_t BuildUpdateDataFrame(std::span<const uint8_t> block, std::span<uint8_t> out);

// What a complete frame says about itself.
struct FrameInfo {
    uint8_t type = 0;
    uint16_t length = 0;  // L
    uint16_t computedCrc = 0;
    uint16_t receivedCrc = 0;
    std::span<const uint8_t> wirePayload;  // the L escaped payload bytes
    bool CrcGood() const { return computedCrc == receivedCrc; }
};

// Reads a frame of exactly L + 7 bytes with its start and end markers. False (info left
// unspecified) when frame is not such a frame; a bad CRC is still a frame (see CrcGood).
bool ParseFrame(std::span<const uint8_t> frame, FrameInfo* info);

// Unescapes a complete frame into a TripRecord (trip_record.h) in work, which is zeroed first:
// type, N high byte first, N payload bytes. Returns N + 3, or 0 when frame holds no complete
// header and payload of its own length or work has fewer than 3 bytes. The payload is cut
// where work ends.
size_t UnescapeFrame(std::span<const uint8_t> frame, std::span<uint8_t> work);

// In update mode the board answers each frame with a reply C0 ... CA; its fifth byte (the
// first payload byte) is 1 when the frame was taken.
inline constexpr uint8_t kUpdateReplyAccepted = 0x01;
bool IsUpdateAck(std::span<const uint8_t> reply);

}  // namespace dashview
