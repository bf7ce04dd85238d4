#include "link/escaping.h"

namespace dashview {

size_t EscapedLength(std::span<const uint8_t> data) {
    size_t length = data.size();
    for (uint8_t b : data)
        if (NeedsEscape(b)) ++length;
    return length;
}

size_t EscapePayload(std::span<const uint8_t> data, std::span<uint8_t> out) {
    size_t used = 0;
    for (uint8_t b : data) {
        if (NeedsEscape(b)) {
            if (used + 2 > out.size()) return 0;
            out[used++] = kEscapeByte;
            out[used++] = static_cast<uint8_t>(b | kEscapeFlip);
        } else {
            if (used + 1 > out.size()) return 0;
            out[used++] = b;
        }
    }
    return used;
}

size_t UnescapePayload(std::span<const uint8_t> data, std::span<uint8_t> out) {
    size_t used = 0;
    size_t i = 0;
    while (i < data.size() && used < out.size()) {
        uint8_t b = data[i++];
        if (b == kEscapeByte) {
            if (i >= data.size()) break;
            b = static_cast<uint8_t>(data[i++] ^ kEscapeFlip);
        }
        out[used++] = b;
    }
    return used;
}

}  // namespace dashview
