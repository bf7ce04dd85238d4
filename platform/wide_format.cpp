#include "platform/wide_format.h"

#include <cstdint>

namespace dashview {
namespace {

// Appends to a bounded buffer; keeps counting nothing past the end.
struct Sink {
    char16_t* out;
    size_t capacity;  // room for units, the terminating 0 excluded
    size_t length = 0;

    void Put(char16_t c) {
        if (length < capacity) out[length++] = c;
    }
    void Repeat(char16_t c, int count) {
        for (int i = 0; i < count; ++i) Put(c);
    }
};

struct FieldFormat {
    bool leftAlign = false;
    bool zeroPad = false;
    int width = 0;
    int precision = -1;
};

// Widths beyond this are cut to it; a precision beyond any text a buffer holds cuts nothing.
constexpr int kWidestField = 256;
constexpr int kLargestPrecision = 1 << 20;

// A run of decimal digits, saturated at limit (however many digits follow, they are read).
int ReadFieldNumber(const char16_t*& p, int limit) {
    int value = 0;
    for (; *p >= u'0' && *p <= u'9'; ++p) {
        int digit = *p - u'0';
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    return value;
}

void PutNumber(Sink& sink, const FieldFormat& field, uint64_t magnitude, bool negative,
               unsigned base, bool upper) {
    char16_t digits[24];
    int count = 0;
    const char* symbols = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    do {
        digits[count++] = static_cast<char16_t>(symbols[magnitude % base]);
        magnitude /= base;
    } while (magnitude != 0 && count < 24);
    int total = count + (negative ? 1 : 0);
    int pad = field.width > total ? field.width - total : 0;
    if (!field.leftAlign && !field.zeroPad) sink.Repeat(u' ', pad);
    if (negative) sink.Put(u'-');
    if (!field.leftAlign && field.zeroPad) sink.Repeat(u'0', pad);
    while (count > 0) sink.Put(digits[--count]);
    if (field.leftAlign) sink.Repeat(u' ', pad);
}

void PutText(Sink& sink, const FieldFormat& field, const char16_t* text) {
    if (text == nullptr) text = u"(null)";
    int length = 0;
    while (text[length] != 0 && (field.precision < 0 || length < field.precision)) ++length;
    int pad = field.width > length ? field.width - length : 0;
    if (!field.leftAlign) sink.Repeat(u' ', pad);
    for (int i = 0; i < length; ++i) sink.Put(text[i]);
    if (field.leftAlign) sink.Repeat(u' ', pad);
}

}  // namespace

size_t FormatWideV(char16_t* out, size_t capacity, const char16_t* format, va_list args) {
    if (out == nullptr || capacity == 0) return 0;
    Sink sink{out, capacity - 1};
    const char16_t* p = format != nullptr ? format : u"";
    while (*p != 0) {
        if (*p != u'%') {
            sink.Put(*p++);
            continue;
        }
        ++p;
        FieldFormat field;
        for (;; ++p) {
            if (*p == u'-')
                field.leftAlign = true;
            else if (*p == u'0')
                field.zeroPad = true;
            else
                break;
        }
        field.width = ReadFieldNumber(p, kWidestField);
        if (*p == u'.') {
            ++p;
            field.precision = ReadFieldNumber(p, kLargestPrecision);
        }
        bool isLong = false;
        while (*p == u'l' || *p == u'h') isLong = (*p++ == u'l') || isLong;
        char16_t conversion = *p;
        if (conversion == 0) break;
        ++p;
        switch (conversion) {
            case u'd':
            case u'i': {
                int64_t value = isLong ? va_arg(args, long) : va_arg(args, int);
                bool negative = value < 0;
                uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : value;
                PutNumber(sink, field, magnitude, negative, 10, false);
                break;
            }
            case u'u':
            case u'x':
            case u'X': {
                uint64_t value = isLong ? va_arg(args, unsigned long) : va_arg(args, unsigned);
                PutNumber(sink, field, value, false, conversion == u'u' ? 10 : 16,
                          conversion == u'X');
                break;
            }
            case u's':
                PutText(sink, field, va_arg(args, const char16_t*));
                break;
            case u'c': {
                char16_t one[2] = {static_cast<char16_t>(va_arg(args, int)), 0};
                PutText(sink, field, one);
                break;
            }
            case u'%':
                sink.Put(u'%');
                break;
            default:  // unknown conversion: shown as written
                sink.Put(u'%');
                sink.Put(conversion);
                break;
        }
    }
    out[sink.length] = 0;
    return sink.length;
}

size_t FormatWide(char16_t* out, size_t capacity, const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    size_t n = FormatWideV(out, capacity, format, args);
    va_end(args);
    return n;
}

std::u16string FormatWideString(const char16_t* format, ...) {
    char16_t buffer[1024];
    va_list args;
    va_start(args, format);
    size_t n = FormatWideV(buffer, 1024, format, args);
    va_end(args);
    return std::u16string(buffer, n);
}

size_t Utf16ToUtf8(const char16_t* text, size_t length, char* out, size_t capacity) {
    if (out == nullptr || capacity == 0) return 0;
    size_t used = 0;
    auto put = [&](const char* bytes, size_t count) {
        if (used + count >= capacity) return false;
        for (size_t k = 0; k < count; ++k) out[used++] = bytes[k];
        return true;
    };
    for (size_t i = 0; i < length; ++i) {
        uint32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        char bytes[4];
        size_t count;
        if (cp < 0x80) {
            bytes[0] = static_cast<char>(cp);
            count = 1;
        } else if (cp < 0x800) {
            bytes[0] = static_cast<char>(0xC0 | (cp >> 6));
            bytes[1] = static_cast<char>(0x80 | (cp & 0x3F));
            count = 2;
        } else if (cp < 0x10000) {
            bytes[0] = static_cast<char>(0xE0 | (cp >> 12));
            bytes[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            bytes[2] = static_cast<char>(0x80 | (cp & 0x3F));
            count = 3;
        } else {
            bytes[0] = static_cast<char>(0xF0 | (cp >> 18));
            bytes[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            bytes[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            bytes[3] = static_cast<char>(0x80 | (cp & 0x3F));
            count = 4;
        }
        if (!put(bytes, count)) break;
    }
    out[used] = 0;
    return used;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out(text.size() * 3 + 1, '\0');
    out.resize(Utf16ToUtf8(text.data(), text.size(), out.data(), out.size()));
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        uint32_t cp;
        size_t extra;
        if (b < 0x80) {
            cp = b;
            extra = 0;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            extra = 3;
        } else {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        if (i + extra >= text.size()) {  // sequence cut off by the end
            out.push_back(u'\uFFFD');
            break;
        }
        bool ok = true;
        for (size_t k = 1; k <= extra; ++k) {
            auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        i += extra + 1;
        // Overlong forms, surrogates and values past U+10FFFF are no characters: one U+FFFD.
        static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kSmallest[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
            out.push_back(u'\uFFFD');
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

}  // namespace dashview
