#pragma once
// The record types of the trip board's application protocol and how TripState files them.
#include <cstddef>
#include <cstdint>

namespace dashview {

// Type byte 0xA0 + k has row k of TripState::records and dirty bit 1 << k.
constexpr uint8_t kFirstRecordType = 0xA0;
constexpr size_t kRecordRowCount = 16;
constexpr size_t kRecordRowSize = 13;  // type, length high, length low, payload 0..9

enum RecordType : uint8_t {
    kRecordBoardIdentity = 0xA0,
    kRecordClock = 0xA1,
    kRecordStatusBits = 0xA2,
    kRecordVolume = 0xA3,
    kRecordPlayTime = 0xA4,
    kRecordAudioSource = 0xA5,
    kRecordText = 0xA6,
    kRecordAudioMenu = 0xA7,
    kRecordStatusMessage = 0xA8,
    kRecordRadio = 0xA9,
    kRecordClimate = 0xAA,
    kRecordHardKey = 0xAB,
    kRecordDiscChanger = 0xAC,
    kRecordNavigation = 0xAD,
    kRecordUnhandled = 0xAE,
    kRecordKey = 0xAF,
};

constexpr size_t RecordRow(uint8_t type) {
    return static_cast<size_t>(type - kFirstRecordType);
}
constexpr uint32_t DirtyBit(uint8_t type) {
    return 1u << RecordRow(type);
}

// Offset of payload byte n inside a stored row or a record.
constexpr size_t PayloadByte(size_t n) {
    return 3 + n;
}

// Values of TripState::textMode: which record feeds the media text block.
enum TextMode : uint8_t {
    kTextModeNone = 0,
    kTextModeStatusMessage = 'A',  // 0xA8
    kTextModeTextRecord = 'B',     // 0xA6
    kTextModeRadio = 'C',          // 0xA9
    kTextModeAudioMenu = 'D',      // 0xA7
    kTextModeSourceScreen = 'E',   // 0xA5
};

}  // namespace dashview
