// Any bytes as a format and as texts: the formatter stays inside its buffer and terminates it;
// the UTF-8 and UTF-16 converters stay inside theirs, and a decoded text survives a round trip.
//
// Input: byte 0 the output capacity, then the format as UTF-16 units (little-endian pairs) up to
// a 0 unit; the rest is decoded as UTF-8. Every argument of the format is a pointer to a text:
// on this ABI it reads as a valid int, long, unit or text alike, whatever the format asks for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/wide_format.h"

namespace {

bool Within(const char16_t* text, size_t length, size_t capacity) {
    return length < capacity && text[length] == 0;
}

void FormatIntoExactBuffer(size_t capacity, const std::u16string& format) {
    // The arguments outnumber the conversions a format of this length can hold.
    static const char16_t kText[] = u"가나다 text";
    auto out = std::make_unique<char16_t[]>(capacity);
    const char16_t* a = kText;
    size_t n = dashview::FormatWide(out.get(), capacity, format.c_str(), a, a, a, a, a, a, a, a, a,
                                    a, a, a, a, a, a, a);
    if (!Within(out.get(), n, capacity)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t capacity = 1 + data[0];
    size_t at = 1;
    std::u16string format;
    for (; at + 1 < size; at += 2) {
        char16_t unit = static_cast<char16_t>(data[at] | data[at + 1] << 8);
        if (unit == 0) break;
        format.push_back(unit);
    }
    at = at + 2 <= size ? at + 2 : size;
    // At most 16 conversions: cut the format before the 16th '%'.
    size_t percents = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == u'%' && ++percents == 16) {
            format.resize(i);
            break;
        }
    }
    FormatIntoExactBuffer(capacity, format);

    const std::string_view bytes(reinterpret_cast<const char*>(data + at), size - at);
    const std::u16string decoded = dashview::Utf8ToUtf16(bytes);
    if (decoded.size() > bytes.size()) std::abort();
    const std::string encoded = dashview::Utf16ToUtf8(decoded);
    if (dashview::Utf8ToUtf16(encoded) != decoded) std::abort();

    // Any units (the format's, unpaired surrogates included) into a bounded UTF-8 buffer.
    auto narrow = std::make_unique<char[]>(capacity);
    size_t written = dashview::Utf16ToUtf8(format.data(), format.size(), narrow.get(), capacity);
    if (written >= capacity || narrow[written] != 0) std::abort();
    const std::string whole = dashview::Utf16ToUtf8(format);
    if (whole.compare(0, written, narrow.get(), written) != 0) std::abort();
    return 0;
}
