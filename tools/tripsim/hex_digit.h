#pragma once
// The value of one hexadecimal digit, as the script, capture and S-record readers take them.

namespace tripsim {

// 0..15, or -1 when c is no hexadecimal digit (either case).
inline int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace tripsim
