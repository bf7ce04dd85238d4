#pragma once
// printf-style formatting of UTF-16 texts: the one formatter of debug lines and screen texts.
//
// Conversions: %d %i %u %x %X (int-sized arguments, or long with 'l'), %s (a UTF-16 string,
// const char16_t*; null prints "(null)"), %c (one UTF-16 unit, passed as int), %%.
// Flags '-' and '0', a decimal width (at most 256) and, for %s, a precision are understood;
// longer runs of digits saturate.
// Output never goes past the buffer: it is cut and always terminated.
#include <cstdarg>
#include <cstddef>
#include <string>

namespace dashview {

// Formats into out[0..capacity), returns the number of units written (without the 0).
size_t FormatWideV(char16_t* out, size_t capacity, const char16_t* format, va_list args);
size_t FormatWide(char16_t* out, size_t capacity, const char16_t* format, ...);

// Formats into a string object (screen texts); allocates.
std::u16string FormatWideString(const char16_t* format, ...);

// UTF-16 to UTF-8 into a bounded buffer; unpaired surrogates become U+FFFD.
// Returns the bytes written (without the 0); out is always terminated when capacity > 0.
size_t Utf16ToUtf8(const char16_t* text, size_t length, char* out, size_t capacity);
std::string Utf16ToUtf8(std::u16string_view text);
// UTF-8 to UTF-16: each malformed sequence (cut, overlong, a surrogate, past U+10FFFF) becomes
// one U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace dashview
