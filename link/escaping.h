#pragma once
// Escaping of frame payloads: the markers 0xC0 and 0xCA and the escape byte 0xC5 itself are
// sent as 0xC5 followed by the byte with bit 5 set (0xE0, 0xEA, 0xE5). Only payloads are
// escaped; type, length, CRC and markers never are.
#include <cstddef>
#include <cstdint>
#include <span>

namespace dashview {

inline constexpr uint8_t kEscapeByte = 0xC5;
inline constexpr uint8_t kEscapeFlip = 0x20;

constexpr bool NeedsEscape(uint8_t b) {
    return b == 0xC0 || b == 0xCA || b == kEscapeByte;
}

// Length of the escaped form of data.
size_t EscapedLength(std::span<const uint8_t> data);

// Writes the escaped form of data into out. Returns its length, or 0 (nothing usable written)
// when it does not fit.
size_t EscapePayload(std::span<const uint8_t> data, std::span<uint8_t> out);

// Undoes the escaping: 0xC5 x becomes x XOR 0x20, every other byte is kept. An escape byte
// with nothing after it inside data is dropped (the byte after the payload is the CRC, not
// payload). Stops when out is full. Returns the number of bytes written.
size_t UnescapePayload(std::span<const uint8_t> data, std::span<uint8_t> out);

}  // namespace dashview
