#pragma once
// The payload of the update file: S-record text, one record a line, each "S", the record type
// digit, the byte count as two hex digits, count bytes as hex pairs, then CR LF.
//
// After SwapBytePairs the payload is read as 16-bit units, each holding two characters with the
// first in its high byte; a record at unit pos is pos (type), pos + 1 (count), pos + 2 ..
// pos + count + 1 (address, data, checksum) and pos + count + 2 (CR LF). Its update block is
// 'S', the type digit, then count + 1 bytes converted from their hex pairs.
#include <cstddef>
#include <cstdint>
#include <span>

namespace dashview {

// A record's byte count above this does not fit the update-data frame (count + 3 bytes).
constexpr uint8_t kMaxRecordCount = 43;
constexpr size_t kMaxUpdateBlock = kMaxRecordCount + 3;  // 46

// The value of two hex digits, the first in the unit's high byte: "0".."9", "A".."F" and
// "a".."f" count as digits; any other character counts with its own code; modulo 256.
uint8_t hexPairToByte(uint16_t unit);

// The unit at index of a swapped payload (endianness of the host does not matter).
uint16_t PayloadUnit(std::span<const uint8_t> swapped, size_t index);

// Why a payload is not made of CR LF-terminated S-records.
enum class PayloadFault {
    None,
    Empty,          // no record at all
    OddLength,      // a byte left over after the last whole unit
    NotARecord,     // a line does not start with "S"
    CountPastEnd,   // the count (or the count itself) runs past the end of the payload
    CountTooLarge,  // a count above kMaxRecordCount
    NoLineEnd,      // the unit after the record is not CR LF (an LF-only line end, a longer line)
};

struct PayloadCheck {
    PayloadFault fault = PayloadFault::None;
    size_t offset = 0;  // byte offset of the record at fault
    uint8_t count = 0;  // its count, where the fault is about it
};

// Length in units of the record at unit pos, or 0 with *check saying why it is none.
size_t RecordUnits(std::span<const uint8_t> swapped, size_t pos, PayloadCheck* check);

// Walks every record of a swapped payload; a fault at the first record that is not sound.
PayloadCheck CheckSwappedPayload(std::span<const uint8_t> swapped);

// Writes the debug line of a fault ("UPDATE payload ...").
void ReportPayloadFault(const PayloadCheck& check);

// The update block of the record at unit pos into out; returns count + 3, or 0 when no sound
// record starts there.
size_t BuildUpdateBlock(std::span<const uint8_t> swapped, size_t pos,
                        uint8_t (&out)[kMaxUpdateBlock]);

}  // namespace dashview
