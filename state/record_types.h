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

// The dirty bits of changedFlags, one per record type.
constexpr uint32_t kDirtyBoardIdentity = DirtyBit(kRecordBoardIdentity);  // 0x1
constexpr uint32_t kDirtyClock = DirtyBit(kRecordClock);                  // 0x2
constexpr uint32_t kDirtyStatusBits = DirtyBit(kRecordStatusBits);        // 0x4
constexpr uint32_t kDirtyVolume = DirtyBit(kRecordVolume);                // 0x8
constexpr uint32_t kDirtyPlayTime = DirtyBit(kRecordPlayTime);            // 0x10
constexpr uint32_t kDirtyAudioSource = DirtyBit(kRecordAudioSource);      // 0x20
constexpr uint32_t kDirtyText = DirtyBit(kRecordText);                    // 0x40
constexpr uint32_t kDirtyAudioMenu = DirtyBit(kRecordAudioMenu);          // 0x80
constexpr uint32_t kDirtyStatusMessage = DirtyBit(kRecordStatusMessage);  // 0x100
constexpr uint32_t kDirtyRadio = DirtyBit(kRecordRadio);                  // 0x200
constexpr uint32_t kDirtyClimate = DirtyBit(kRecordClimate);              // 0x400
constexpr uint32_t kDirtyHardKey = DirtyBit(kRecordHardKey);              // 0x800
constexpr uint32_t kDirtyDiscChanger = DirtyBit(kRecordDiscChanger);      // 0x1000
constexpr uint32_t kDirtyNavigation = DirtyBit(kRecordNavigation);        // 0x2000

// The event bits: a pending one is replaced by the current record's, not accumulated, when
// the screen selection saves the bits of another display kind.
constexpr uint32_t kDirtyEventBits = kDirtyVolume | kDirtyText | kDirtyAudioMenu |
                                     kDirtyStatusMessage | kDirtyRadio | kDirtyNavigation;
static_assert(kDirtyEventBits == 0x23C8);

// The changedFlags value from which the screens start drawing (once reached).
constexpr uint32_t kDisplayReadyFlags = 0x426;

// Offset of payload byte n inside a stored row or a record.
constexpr size_t PayloadByte(size_t n) {
    return 3 + n;
}

// A BCD byte (tens in bits 4 to 7, units in bits 0 to 3) as its number.
constexpr int FromBcd(uint8_t byte) {
    return (byte >> 4) * 10 + (byte & 0x0F);
}
// The hour byte of the clock record: units in bits 0 to 3, tens in bits 4 to 6; bit 7 is not
// part of the hour.
constexpr int ClockHourFromByte(uint8_t byte) {
    return ((byte >> 4) & 0x07) * 10 + (byte & 0x0F);
}

// The radio's audio sources (byte 0 of the 0xA5 record): two FM bands and AM.
constexpr uint8_t kSourceFmFirst = 2;
constexpr uint8_t kSourceFmSecond = 3;
constexpr uint8_t kSourceAm = 4;
constexpr bool IsFmSource(uint8_t source) {
    return source == kSourceFmFirst || source == kSourceFmSecond;
}

// The navigation-control record (byte 0 of 0xAD): the control mode ends or starts.
constexpr uint8_t kNavigationEnd = 1;
constexpr uint8_t kNavigationStart = 2;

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
