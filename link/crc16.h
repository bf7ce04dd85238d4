#pragma once
// CRC-16 of the trip-board frames: the reflected form of polynomial 0x1021 (KERMIT), initial
// value 0, no final XOR, table-driven (the byte table's entry 1 is 0x1189; four bytes at a time
// through its three derived tables). Frames store it high byte first.
#include <cstddef>
#include <cstdint>
#include <span>

namespace dashview {

uint16_t Crc16(const uint8_t* bytes, size_t count);
inline uint16_t Crc16(std::span<const uint8_t> bytes) {
    return Crc16(bytes.data(), bytes.size());
}

}  // namespace dashview
