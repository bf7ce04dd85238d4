#include "display/screens/text_record.h"

namespace dashview {

namespace {
constexpr uint8_t kSecondAscii = 64;
constexpr uint8_t kSecondUnits = 80;
constexpr uint8_t kSecondUnitsToo = 81;
}  // namespace

TextRecordView::TextRecordView(const uint8_t* bytes) : bytes_(bytes) {
    if (bytes_ != nullptr) size_ = 3 + (static_cast<size_t>(bytes_[1]) << 8 | bytes_[2]);
}

bool TextRecordView::CountedString(size_t lengthOffset, TextEncoding encoding,
                                   TextField& field) const {
    if (!Holds(lengthOffset, 1)) return false;
    size_t length = bytes_[lengthOffset];
    if (!Holds(lengthOffset + 1, length)) return false;
    field = TextField{lengthOffset + 1, length, encoding};
    return true;
}

bool TextRecordView::SecondString(const TextField& first, TextField& second) const {
    size_t marker = first.offset + first.length;
    if (!Holds(marker, 1)) return false;
    TextEncoding encoding;
    switch (bytes_[marker]) {
        case kSecondAscii:
            encoding = TextEncoding::Ascii;
            break;
        case kSecondUnits:
        case kSecondUnitsToo:
            encoding = TextEncoding::Utf16Le;
            break;
        default:
            return false;
    }
    return CountedString(marker + 1, encoding, second);
}

size_t TextRecordView::Decode(const TextField& field, char16_t* out, size_t capacity) const {
    if (capacity == 0) return 0;
    if (!Holds(field.offset, field.length)) {
        out[0] = 0;
        return 0;
    }
    return DecodeTripText(bytes_ + field.offset, field.length, size_ - field.offset, field.encoding,
                          out, capacity);
}

}  // namespace dashview
