#pragma once
// The system code page for single bytes (the head unit's is the Korean code page 949).
// A byte 0x00..0x7F is the same ASCII unit; a byte 0x80 or above is only the first half of a
// two-byte character in that code page and alone stands for nothing, so it becomes U+FFFD.
#include <cstdint>

namespace dashview {

constexpr char16_t kReplacementCharacter = 0xFFFD;

constexpr char16_t SystemCodePageByteToUnit(uint8_t byte) {
    return byte < 0x80 ? static_cast<char16_t>(byte) : kReplacementCharacter;
}

}  // namespace dashview
