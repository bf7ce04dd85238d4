#include "link/crc16.h"

#include <array>

namespace dashview {
namespace {

constexpr uint16_t kReflectedPolynomial = 0x8408;

// kTables[0] is the byte table: crc = kTables[0][(crc ^ b) & 0xFF] ^ (crc >> 8) for each byte.
// kTables[k] advances a byte by k more zero bytes, so that four bytes take four independent
// lookups (the same result as four byte steps).
using Tables = std::array<std::array<uint16_t, 256>, 4>;

constexpr Tables MakeTables() {
    Tables tables{};
    for (unsigned index = 0; index < 256; ++index) {
        uint16_t value = static_cast<uint16_t>(index);
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? static_cast<uint16_t>((value >> 1) ^ kReflectedPolynomial)
                                : static_cast<uint16_t>(value >> 1);
        tables[0][index] = value;
    }
    for (size_t k = 1; k < tables.size(); ++k)
        for (unsigned index = 0; index < 256; ++index) {
            uint16_t previous = tables[k - 1][index];
            tables[k][index] = static_cast<uint16_t>(tables[0][previous & 0xFF] ^ (previous >> 8));
        }
    return tables;
}

constexpr Tables kTables = MakeTables();
static_assert(kTables[0][1] == 0x1189);

}  // namespace

uint16_t Crc16(const uint8_t* bytes, size_t count) {
    uint16_t crc = 0;
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const unsigned x = crc ^ (bytes[i] | bytes[i + 1] << 8);
        crc = kTables[3][x & 0xFF] ^ kTables[2][x >> 8] ^ kTables[1][bytes[i + 2]] ^
              kTables[0][bytes[i + 3]];
    }
    for (; i < count; ++i) crc = kTables[0][(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

}  // namespace dashview
