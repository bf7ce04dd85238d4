#pragma once
// TripRecord: what the packet ring carries from the watch thread to the decoder.
//
//   offset 0  type
//   offset 1  payload length N after unescaping, big-endian (2 bytes)
//   offset 3  N payload bytes, unescaped
//
// A record is built in a zeroed 1024-byte work buffer; N + 3 bytes of it go into the ring,
// whose slots hold at most 300 bytes (a longer record is cut to the slot). Readers therefore
// bound the payload by both N and the bytes they hold: use ViewRecord.
#include <cstddef>
#include <cstdint>
#include <span>

namespace dashview {

inline constexpr size_t kRecordHeaderSize = 3;
inline constexpr size_t kRecordWorkSize = 1024;

struct TripRecordView {
    uint8_t type = 0;
    uint16_t declaredLength = 0;       // N as stored in the record
    std::span<const uint8_t> payload;  // at most N bytes, never past the bytes given
};

// Reads a record from bytes (a ring slot or a work buffer). Fewer than 3 bytes give an empty
// view of type 0.
inline TripRecordView ViewRecord(std::span<const uint8_t> bytes) {
    TripRecordView view;
    if (bytes.size() < kRecordHeaderSize) return view;
    view.type = bytes[0];
    view.declaredLength = static_cast<uint16_t>(bytes[1] << 8 | bytes[2]);
    size_t available = bytes.size() - kRecordHeaderSize;
    size_t length = view.declaredLength < available ? view.declaredLength : available;
    view.payload = bytes.subspan(kRecordHeaderSize, length);
    return view;
}

}  // namespace dashview
