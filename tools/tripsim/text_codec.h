#pragma once
// Text of the board's records in the byte forms the display decodes: 8-bit ASCII, the
// two-byte Korean code (ASCII mixed with two-byte Hangul syllable codes), UTF-16 in either
// byte order. Korean goes through iconv (CP949) at run time; only what the display can turn
// back into the same characters is accepted.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tripsim {

enum class TextCoding { Ascii, Hangul, Utf16Le, Utf16Be };

const char* TextCodingName(TextCoding coding);

// UTF-8 in, record bytes out. False with a sentence in `error` when a character cannot be
// carried by the coding (for example Hangul in 8-bit ASCII).
bool EncodeText(std::string_view utf8, TextCoding coding, std::vector<uint8_t>& out,
                std::string& error);

// Record bytes back to UTF-8 for logs and `decode`; bytes that do not decode are shown as
// \xHH. Never fails.
std::string DecodeText(const uint8_t* bytes, size_t count, TextCoding coding);

}  // namespace tripsim
