#pragma once
// The layout of the media text block (the texts of the 0xA6 record), one table per model: the
// string modes of the model's text records, where each kind of title, phone text and device
// list is drawn, and the size of its text buffer. The engine is display/screens/media_text.
#include <cstddef>
#include <cstdint>

#include "display/models/layout_types.h"
#include "display/trip_text.h"

namespace dashview {

// Where a title block goes: the full display (' '), the strip ('!'), or model 8's source-12
// screen ('H').
enum class TitlePlace : uint8_t { Full = 0, Strip = 1, SourceScreen = 2 };
constexpr size_t kTitlePlaceCount = 3;

// The five title layouts that the string modes share.
enum class TitleGroup : uint8_t {
    CdTrack = 0,      // the "TRACK" label and the track number; no string
    Title = 1,        // a track title with "TRACK %03d"
    File = 2,         // a file name with its number
    FileOfTotal = 3,  // a file name with "file/total"
    FileLate = 4,     // a file name, number placed by discDrawn
};
constexpr size_t kTitleGroupCount = 5;
constexpr size_t kFileLineCount = 3;

// Where the number of a title comes from.
enum class TitleNumber : uint8_t {
    None,         // no number text
    Track,        // trackNumber (drawn only when it is not 0)
    RecordTrack,  // the record's own track number at numberAt, kept in trackNumber
    File,         // the big-endian number at numberAt
    FileOfTotal,  // the numbers at numberAt and numberAt + 2
};

// What a string mode does.
enum class TextKind : uint8_t {
    Title,       // a title block of its group
    FileLines,   // model 4: file numbers, then up to three strings of big-endian units
    DeviceList,  // stores the device list: count at listCountAt, entries from listAt
    Phone,       // a phone text, laid out by the record's sub-kind (byte 3)
};

// One string mode of the text record.
struct StringModeRow {
    uint8_t mode = {};
    TextKind kind = {};
    uint8_t headerSize = {};  // h: the first string's length byte is at h + 2; 0: no string
    TitleGroup group = {};
    TitleNumber number = {};
    const char16_t* numberFormat = {};  // null: no number text
    TextEncoding encoding = {};         // of the first string
    uint8_t unitsSelector = {};         // not 0: byte h + 1 of this value makes it 16-bit units
    bool drawsString = {};
    uint8_t numberAt;  // offset of the first number (File, FileOfTotal, RecordTrack)
};

// How a stored device list is read from its record.
struct DeviceListSource {
    uint8_t countAt = {};     // offset of the count byte
    uint8_t entryBytes = {};  // 1: the count is in bytes; 16: in entries of 16 bytes
    uint8_t listAt = {};      // offset of the first entry
    bool bigEndian = {};      // the units are high byte first
};

struct TitleLayout {
    SlotAt slots[3] = {};       // kNoSlot where fewer
    const char16_t* labelText;  // the CD track's label text ("TRACK")
    TextBox label = {};         // the CD track's label
    TextBox number = {};        // discDrawn clear
    TextBox numberDisc = {};    // discDrawn set
    TextBox first = {};
    TextBox second = {};  // discDrawn clear
    TextBox secondDisc = {};
    SlotAt secondGround = {};  // drawn under the second line, when there is one
};

// A phone text: an optional panel and the text's box.
struct PhoneLayout {
    SlotAt slot = {};
    TextBox text = {};
};

// The device list of the settings menu.
enum class DeviceListStyle : uint8_t {
    Markers,   // up to six cells with "S" and "P" markers (models 6, 8)
    Numbered,  // five cells with "%d." labels and "-- -- --" for missing entries (model 4)
};

struct DeviceListLayout {
    DeviceListStyle style = {};
    SlotAt panels[2] = {};
    TextBox cells[6] = {};     // the entries' names
    uint8_t cellCount;         // entries past the last cell are drawn in the last cell (Markers)
    TextBox marker = {};       // font and colour of "S" and "P"
    TextBox numberLabel = {};  // font, colour and format of the entry number; width: its cell
    int16_t numberWidth = {};  // the number's cell, left of the name
    const char16_t* numberFormat = {};  // null: no number
    const char16_t* missing = {};       // null: a missing entry draws nothing
    ColorRef selected = {};
    ColorRef unselected = {};
    SlotAt lastSelected = {};  // drawn when textState[2] is 6
    SlotAt lastOther = {};     // drawn otherwise
    // Drawn under the selected entry, x and y from the top left of its number's cell: a ground
    // that carries the selected colour where the list's own picture carries the others.
    SlotAt selectedGround = {};
    int16_t numberShift = {};  // the number's cell moved right by this (into the name's cell)
};

// How the model's text records are laid out.
enum class TextRecordLayout : uint8_t {
    StringModes,     // byte 4 is a string mode of the table (models 6, 8)
    ByteThreeKinds,  // byte 3 chooses the kind, byte 4 the variant (model 4)
};

struct MediaTextLayout {
    TextRecordLayout recordLayout = {};
    bool listPage = false;     // has mode 'G' (model 4)
    bool sourceTitle = false;  // has mode 'H' (model 8)
    size_t textCapacity = {};  // units of the text buffer, the terminating 0 included
    // StringModes: by byte 4. ByteThreeKinds: by byte 4 when byte 3 is not one of the kinds
    // below.
    const StringModeRow* modes = {};
    size_t modeCount = {};
    // Rows of this model looked up before `modes` (a model sharing another's table).
    const StringModeRow* ownModes = {};
    size_t ownModeCount = {};
    // ByteThreeKinds: byte 3 = 0xF1, by byte 4.
    const StringModeRow* f1Modes = {};
    size_t f1ModeCount = {};
    DeviceListSource listSource = {};  // mode 84 (StringModes); byte 3 = 138, byte 4 = 28 (model 4)
    DeviceListSource f1ListSource = {};  // model 4: byte 3 = 0xF1, byte 4 = 24, and mode 'G'
    // Per place: kTitleGroupCount layouts, by TitleGroup (null: the place draws nothing).
    const TitleLayout* titles[kTitlePlaceCount] = {};
    // [Full, Strip]: four layouts each: sub-kind 146, sub-kind 129, other sub-kinds, 'F'.
    const PhoneLayout* phone[2] = {};
    const DeviceListLayout* deviceList = {};
    // Model 4: [Full, Strip]: the three lines of a multi-string file record (null: none).
    const TextBox* fileLines[2] = {};
};

extern const MediaTextLayout kModel4MediaText;
extern const MediaTextLayout kModel6MediaText;
extern const MediaTextLayout kModel8MediaText;

}  // namespace dashview
