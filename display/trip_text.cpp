#include "display/trip_text.h"

#include "display/hangul_code_table.h"
#include "platform/code_page.h"

namespace dashview {
namespace {

// A first byte of 0x00 or 0x80..0xFF starts a two-byte code; 0x01..0x7F stands alone.
bool StartsTwoByteCode(uint8_t byte) {
    return byte == 0x00 || byte >= 0x80;
}

char16_t HangulUnit(uint16_t code) {
    uint16_t index = LookupHangulCode(code);
    return index == kHangulCodeNotFound ? static_cast<char16_t>(code)
                                        : static_cast<char16_t>(HangulCodeTable[index].character);
}

// Each decoder writes units into out[0..limit) and returns how many; the caller terminates.
size_t DecodeAscii(const uint8_t* bytes, size_t count, char16_t* out, size_t limit) {
    size_t j = 0;
    for (size_t i = 0; i < count && j < limit; ++i) out[j++] = SystemCodePageByteToUnit(bytes[i]);
    return j;
}

size_t DecodeHangul(const uint8_t* bytes, size_t count, size_t readable, char16_t* out,
                    size_t limit) {
    size_t i = 0;
    size_t j = 0;
    while (i < count && j < limit) {
        uint8_t first = bytes[i];
        if (StartsTwoByteCode(first)) {
            uint8_t second = i + 1 < readable ? bytes[i + 1] : 0;
            out[j] = HangulUnit(static_cast<uint16_t>(first << 8 | second));
            i += 2;
        } else {
            out[j] = SystemCodePageByteToUnit(first);
            i += 1;
        }
        ++j;
    }
    return j;
}

size_t DecodeUtf16(const uint8_t* bytes, size_t count, bool bigEndian, char16_t* out,
                   size_t limit) {
    size_t units = count / 2;
    size_t j = 0;
    for (; j < units && j < limit; ++j) {
        uint8_t low = bytes[2 * j + (bigEndian ? 1 : 0)];
        uint8_t high = bytes[2 * j + (bigEndian ? 0 : 1)];
        out[j] = static_cast<char16_t>(high << 8 | low);
    }
    return j;
}

}  // namespace

size_t DecodeTripText(const uint8_t* bytes, size_t count, size_t readable, TextEncoding encoding,
                      char16_t* output, size_t capacity) {
    if (capacity == 0) return 0;
    if (bytes == nullptr) count = readable = 0;
    if (readable < count) readable = count;
    size_t limit = capacity - 1;
    size_t written = 0;
    switch (encoding) {
        case TextEncoding::Ascii:
            written = DecodeAscii(bytes, count, output, limit);
            break;
        case TextEncoding::Hangul:
            written = DecodeHangul(bytes, count, readable, output, limit);
            break;
        case TextEncoding::Utf16Le:
            written = DecodeUtf16(bytes, count, false, output, limit);
            break;
        case TextEncoding::Utf16Be:
            written = DecodeUtf16(bytes, count, true, output, limit);
            break;
    }
    output[written] = 0;
    return written;
}

size_t DecodeTripText(const uint8_t* bytes, size_t count, TextEncoding encoding, char16_t* output,
                      size_t capacity) {
    return DecodeTripText(bytes, count, count, encoding, output, capacity);
}

void SwapBytePairs(uint8_t* buffer, size_t length) {
    for (size_t i = 0; i + 1 < length; i += 2) {
        uint8_t first = buffer[i];
        buffer[i] = buffer[i + 1];
        buffer[i + 1] = first;
    }
}

}  // namespace dashview
