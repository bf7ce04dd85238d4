#pragma once
// A bounded reader of the board's 0xA6 text record: every field is read against the length
// the record was stored with, and a field that would run past it is absent.
#include <cstddef>
#include <cstdint>

#include "display/trip_text.h"

namespace dashview {

// A counted string inside a record: its bytes are record[offset .. offset + length).
struct TextField {
    size_t offset = 0;
    size_t length = 0;
    TextEncoding encoding = TextEncoding::Ascii;
};

class TextRecordView {
  public:
    // bytes: a stored record (type, length high, length low, payload) or null. Its size is
    // 3 + the length it carries.
    explicit TextRecordView(const uint8_t* bytes);

    bool Empty() const { return bytes_ == nullptr; }
    size_t Size() const { return size_; }
    const uint8_t* Bytes() const { return bytes_; }
    // The length field, L.
    size_t Length() const { return size_ >= 3 ? size_ - 3 : 0; }

    bool Holds(size_t offset, size_t count) const {
        return offset <= size_ && count <= size_ - offset;
    }
    // The byte at offset, or 0 past the end.
    uint8_t At(size_t offset) const { return offset < size_ ? bytes_[offset] : 0; }
    // A big-endian 16-bit number at offset (bytes past the end count as 0).
    uint16_t Number(size_t offset) const {
        return static_cast<uint16_t>(At(offset) << 8 | At(offset + 1));
    }

    // The string whose length byte is at lengthOffset and whose bytes follow it; false when
    // the length byte or the bytes lie past the record.
    bool CountedString(size_t lengthOffset, TextEncoding encoding, TextField& field) const;
    // The optional second string after first: a marker byte (64: 8-bit characters, 80 or 81:
    // 16-bit units), a length byte, the bytes. False when the marker is another value or the
    // string does not lie wholly inside the record.
    bool SecondString(const TextField& first, TextField& second) const;

    // Converts field into out[0..capacity) (cut to capacity - 1 units, then a null); a Hangul
    // text's last lead byte may take the record's next byte. Returns the units written.
    size_t Decode(const TextField& field, char16_t* out, size_t capacity) const;

  private:
    const uint8_t* bytes_ = nullptr;
    size_t size_ = 0;
};

}  // namespace dashview
