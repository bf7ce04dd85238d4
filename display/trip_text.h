#pragma once
// Conversion of the counted texts of the trip board's records into null-terminated UTF-16.
#include <cstddef>
#include <cstdint>

namespace dashview {

enum class TextEncoding {
    Ascii,    // one byte, one unit (system code page)
    Hangul,   // ASCII bytes mixed with two-byte codes: KS X 1001 syllables, zero-led units
    Utf16Le,  // 16-bit units, low byte first
    Utf16Be,  // 16-bit units, high byte first
};

// Converts bytes[0..count) into output and always ends it with a null unit; returns the
// number of units before the null. At most capacity - 1 units are written (capacity 0 writes
// nothing); count + 1 units always suffice.
//
// readable is how many bytes from `bytes` on still belong to the record that carries the text
// (at least count). A Hangul lead byte that is the text's last byte takes the record's next
// byte as its second byte, bytes[count], when readable > count; at the record's end it takes
// 0. Nothing outside bytes[0..readable) is read.
size_t DecodeTripText(const uint8_t* bytes, size_t count, size_t readable, TextEncoding encoding,
                      char16_t* output, size_t capacity);
// A text that ends its record (readable = count).
size_t DecodeTripText(const uint8_t* bytes, size_t count, TextEncoding encoding, char16_t* output,
                      size_t capacity);

// Swaps the two bytes of every whole 16-bit unit of buffer[0..length) in place; an odd last
// byte stays.
void SwapBytePairs(uint8_t* buffer, size_t length);

}  // namespace dashview
