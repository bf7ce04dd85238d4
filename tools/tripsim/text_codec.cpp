#include "tools/tripsim/text_codec.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>

namespace tripsim {
namespace {

// One iconv conversion descriptor, closed when it goes out of scope.
class Iconv {
  public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv() {
        if (ok()) iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of `in`; false at the first sequence that does not convert, with
    // `consumed` the number of input bytes converted before it.
    bool Convert(std::string_view in, std::string& out, size_t& consumed) {
        out.clear();
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        char buffer[256];
        while (srcLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, dst - buffer);
            if (r == static_cast<size_t>(-1) && errno != E2BIG) {
                consumed = in.size() - srcLeft;
                return false;
            }
        }
        consumed = in.size();
        return true;
    }

  private:
    iconv_t cd_;
};

// Length of the UTF-8 sequence that starts with byte b (1 for a stray byte).
size_t Utf8Length(unsigned char b) {
    if (b >= 0xF0) return 4;
    if (b >= 0xE0) return 3;
    if (b >= 0xC0) return 2;
    return 1;
}

std::string CharacterAt(std::string_view utf8, size_t at) {
    return std::string(utf8.substr(at, Utf8Length(static_cast<unsigned char>(utf8[at]))));
}

// The three codes outside the base Korean set that the display's table also knows.
bool IsExtraHangulCode(uint8_t lead, uint8_t trail) {
    return trail == 0xA0 && (lead == 0xB6 || lead == 0xB7 || lead == 0xB8);
}

bool IsHangulSyllableCode(uint8_t lead, uint8_t trail) {
    return (lead >= 0xB0 && lead <= 0xC8 && trail >= 0xA1 && trail <= 0xFE) ||
           IsExtraHangulCode(lead, trail);
}

bool EncodeAscii(std::string_view utf8, std::vector<uint8_t>& out, std::string& error) {
    for (size_t i = 0; i < utf8.size(); ++i) {
        auto b = static_cast<unsigned char>(utf8[i]);
        if (b == 0 || b >= 0x80) {
            error = "'" + CharacterAt(utf8, i) +
                    "' is not ASCII; this text mode carries 8-bit characters only";
            return false;
        }
        out.push_back(b);
    }
    return true;
}

bool EncodeHangul(std::string_view utf8, std::vector<uint8_t>& out, std::string& error) {
    Iconv cd("CP949", "UTF-8");
    if (!cd.ok()) {
        error = "iconv has no CP949 conversion on this system";
        return false;
    }
    // Character by character, so that an error names the character.
    for (size_t i = 0; i < utf8.size();) {
        size_t n = Utf8Length(static_cast<unsigned char>(utf8[i]));
        std::string_view one = utf8.substr(i, n);
        std::string coded;
        size_t consumed = 0;
        bool converted = cd.Convert(one, coded, consumed);
        bool fits =
            converted &&
            ((coded.size() == 1 && coded[0] != 0 && static_cast<unsigned char>(coded[0]) < 0x80) ||
             (coded.size() == 2 && IsHangulSyllableCode(static_cast<uint8_t>(coded[0]),
                                                        static_cast<uint8_t>(coded[1]))));
        if (!fits) {
            error = "'" + std::string(one) +
                    "' cannot be sent as Korean text (only ASCII and Hangul syllables)";
            return false;
        }
        out.insert(out.end(), coded.begin(), coded.end());
        i += n;
    }
    return true;
}

bool EncodeUtf16(std::string_view utf8, bool bigEndian, std::vector<uint8_t>& out,
                 std::string& error) {
    Iconv cd(bigEndian ? "UTF-16BE" : "UTF-16LE", "UTF-8");
    std::string coded;
    size_t consumed = 0;
    if (!cd.ok() || !cd.Convert(utf8, coded, consumed)) {
        error = "the text is not valid UTF-8 near byte " + std::to_string(consumed + 1);
        return false;
    }
    out.insert(out.end(), coded.begin(), coded.end());
    return true;
}

void AppendEscaped(std::string& out, uint8_t b) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", b);
    out += hex;
}

}  // namespace

const char* TextCodingName(TextCoding coding) {
    switch (coding) {
        case TextCoding::Ascii:
            return "ascii";
        case TextCoding::Hangul:
            return "hangul";
        case TextCoding::Utf16Le:
            return "utf16";
        case TextCoding::Utf16Be:
            return "utf16be";
    }
    return "?";
}

bool EncodeText(std::string_view utf8, TextCoding coding, std::vector<uint8_t>& out,
                std::string& error) {
    switch (coding) {
        case TextCoding::Ascii:
            return EncodeAscii(utf8, out, error);
        case TextCoding::Hangul:
            return EncodeHangul(utf8, out, error);
        case TextCoding::Utf16Le:
            return EncodeUtf16(utf8, false, out, error);
        case TextCoding::Utf16Be:
            return EncodeUtf16(utf8, true, out, error);
    }
    return false;
}

std::string DecodeText(const uint8_t* bytes, size_t count, TextCoding coding) {
    std::string out;
    if (coding == TextCoding::Ascii) {
        for (size_t i = 0; i < count; ++i) {
            if (bytes[i] >= 0x20 && bytes[i] < 0x7F && bytes[i] != '\\')
                out += static_cast<char>(bytes[i]);
            else
                AppendEscaped(out, bytes[i]);
        }
        return out;
    }
    if (coding == TextCoding::Hangul) {
        Iconv cd("UTF-8", "CP949");
        for (size_t i = 0; i < count;) {
            if (bytes[i] >= 0x20 && bytes[i] < 0x7F && bytes[i] != '\\') {
                out += static_cast<char>(bytes[i++]);
                continue;
            }
            std::string one;
            size_t consumed = 0;
            if (i + 1 < count && bytes[i] >= 0x80 && cd.ok() &&
                cd.Convert(std::string_view(reinterpret_cast<const char*>(bytes + i), 2), one,
                           consumed)) {
                out += one;
                i += 2;
            } else {
                AppendEscaped(out, bytes[i++]);
            }
        }
        return out;
    }
    Iconv cd("UTF-8", coding == TextCoding::Utf16Be ? "UTF-16BE" : "UTF-16LE");
    size_t even = count & ~size_t{1};
    std::string converted;
    size_t consumed = 0;
    if (cd.ok() && cd.Convert(std::string_view(reinterpret_cast<const char*>(bytes), even),
                              converted, consumed)) {
        out = converted;
    } else {
        for (size_t i = 0; i < count; ++i) AppendEscaped(out, bytes[i]);
        return out;
    }
    if (even != count) AppendEscaped(out, bytes[count - 1]);
    return out;
}

}  // namespace tripsim
