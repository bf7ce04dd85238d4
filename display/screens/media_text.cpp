#include "display/screens/media_text.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>

#include "display/screens/text_record.h"
#include "platform/debug_print.h"
#include "platform/wide_format.h"

namespace dashview {
namespace {

constexpr uint8_t kSubKindPhoneSaved = 146;  // the phone text that 'F' draws later
constexpr uint8_t kSubKindPhoneLine = 129;
constexpr uint8_t kByteThreeFileKinds = 0xF1;
constexpr uint8_t kByteThreeList = 138;
constexpr uint8_t kListVariant = 28;

constexpr size_t kMaxTextUnits = 100;  // the largest text buffer of any model
constexpr size_t kEntryUnits = 8;      // units of one device-list entry
constexpr size_t kPhoneLengthAt = 7;   // sub-kind 146 and the saved copy
constexpr size_t kPhoneLineLengthAt = 6;
constexpr size_t kMaxListBytes = 255;  // textLen is one byte

void DrawSlot(ScreenContext& screen, const SlotAt& slot) {
    if (IsSlot(slot)) Draw(screen, slot);
}
void DrawBox(ScreenContext& screen, const TextBox& box, const char16_t* text) {
    if (IsBox(box)) Label(screen, box, text);
}
void DrawBox(ScreenContext& screen, TextBox box, const char16_t* text, ColorRef colour) {
    box.colour = colour;
    DrawBox(screen, box, text);
}

// The box of a layout that may have another one for discDrawn.
const TextBox& ByDisc(const TripState& state, const TextBox& plain, const TextBox& disc) {
    return state.discDrawn != 0 && IsBox(disc) ? disc : plain;
}

// The text buffer of one draw: the model's capacity, never more than kMaxTextUnits.
struct TextBuffer {
    char16_t units[kMaxTextUnits];
    size_t capacity;
    explicit TextBuffer(const MediaTextLayout& layout)
        : capacity(std::clamp<size_t>(layout.textCapacity, 1, kMaxTextUnits)) {
        units[0] = 0;
    }
};

const StringModeRow* FindMode(const StringModeRow* rows, size_t count, uint8_t mode) {
    for (size_t i = 0; i < count; ++i)
        if (rows[i].mode == mode) return &rows[i];
    return nullptr;
}

// Keeps the device list of the record in textBuf1 (textLen bytes of 16-bit units, low byte
// first). A count that runs past the record keeps what the record holds.
void StoreDeviceList(TripState& state, const TextRecordView& record,
                     const DeviceListSource& source) {
    const size_t per = std::max<size_t>(source.entryBytes, 1);
    size_t bytes = record.At(source.countAt) * per;
    const size_t held = record.Holds(source.listAt, 0) ? record.Size() - source.listAt : 0;
    bytes = std::min(bytes, held);
    if (bytes > kMaxListBytes) bytes = kMaxListBytes / per * per;  // whole entries
    state.textBuf1.reset();
    state.textLen = 0;
    const size_t units = (bytes + 1) / 2;
    char16_t* list = new (std::nothrow) char16_t[units > 0 ? units : 1]();
    if (list == nullptr) {
        DebugPrint(u"Insufficient memory available(pgblueInfo1)\r\n");
        return;
    }
    const uint8_t* from = record.Bytes() + source.listAt;
    for (size_t i = 0; i < bytes; ++i) {
        const size_t byteOfUnit = source.bigEndian ? 1 - i % 2 : i % 2;
        list[i / 2] = static_cast<char16_t>(list[i / 2] | from[i] << (8 * byteOfUnit));
    }
    state.textBuf1.reset(list);
    state.textLen = static_cast<uint8_t>(bytes);
}

// A phone text of the record; sub-kind 146 is also kept whole for 'F'.
void DrawPhoneText(ScreenContext& screen, const TextRecordView& record, uint8_t subKind,
                   TitlePlace place) {
    const MediaTextLayout& layout = screen.profile.mediaText;
    size_t lengthAt = kPhoneLineLengthAt;
    size_t which = subKind == kSubKindPhoneLine ? 1 : 2;
    if (subKind == kSubKindPhoneSaved) {
        lengthAt = kPhoneLengthAt;
        which = 0;
        screen.state.textBuf2.reset(new (std::nothrow) uint8_t[record.Size()]);
        if (screen.state.textBuf2)
            std::memcpy(screen.state.textBuf2.get(), record.Bytes(), record.Size());
        else
            DebugPrint(u"Insufficient memory available(pgblueInfo2)\r\n");
    }
    const PhoneLayout* layouts = layout.phone[place == TitlePlace::Strip ? 1 : 0];
    TextField text;
    if (layouts == nullptr || !record.CountedString(lengthAt, TextEncoding::Utf16Le, text)) return;
    TextBuffer buffer(layout);
    record.Decode(text, buffer.units, buffer.capacity);
    DrawSlot(screen, layouts[which].slot);
    DrawBox(screen, layouts[which].text, buffer.units);
}

bool FormatNumber(TripState& state, const TextRecordView& record, const StringModeRow& row,
                  char16_t* out, size_t capacity) {
    if (row.numberFormat == nullptr) return false;
    switch (row.number) {
        case TitleNumber::None:
            return false;
        case TitleNumber::RecordTrack:
            state.trackNumber = record.Number(row.numberAt);
            [[fallthrough]];
        case TitleNumber::Track:
            if (state.trackNumber == 0) return false;
            FormatWide(out, capacity, row.numberFormat, static_cast<int>(state.trackNumber));
            return true;
        case TitleNumber::File:
            FormatWide(out, capacity, row.numberFormat,
                       static_cast<int>(record.Number(row.numberAt)));
            return true;
        case TitleNumber::FileOfTotal:
            FormatWide(out, capacity, row.numberFormat,
                       static_cast<int>(record.Number(row.numberAt)),
                       static_cast<int>(record.Number(row.numberAt + 2u)));
            return true;
    }
    return false;
}

const TitleLayout* TitleLayoutOf(const MediaTextLayout& layout, TitlePlace place,
                                 TitleGroup group) {
    const TitleLayout* layouts = layout.titles[static_cast<size_t>(place)];
    return layouts == nullptr ? nullptr : &layouts[static_cast<size_t>(group)];
}

// The slots and the number of a title.
void DrawTitleHead(ScreenContext& screen, const TextRecordView& record, const StringModeRow& row,
                   const TitleLayout& title) {
    for (const SlotAt& slot : title.slots) DrawSlot(screen, slot);
    if (title.labelText != nullptr) DrawBox(screen, title.label, title.labelText);
    char16_t number[32];
    if (FormatNumber(screen.state, record, row, number, std::size(number)))
        DrawBox(screen, ByDisc(screen.state, title.number, title.numberDisc), number);
}

void DrawTitle(ScreenContext& screen, const TextRecordView& record, const StringModeRow& row,
               TitlePlace place) {
    TextEncoding encoding = row.encoding;
    if (row.unitsSelector != 0 && record.At(row.headerSize + 1u) == row.unitsSelector)
        encoding = TextEncoding::Utf16Le;
    // A row without a string field (header size 0) draws its head alone.
    TextField first;
    if (row.headerSize != 0 && !record.CountedString(row.headerSize + 2u, encoding, first)) return;
    const TitleLayout* title = TitleLayoutOf(screen.profile.mediaText, place, row.group);
    if (title == nullptr) return;
    DrawTitleHead(screen, record, row, *title);
    if (!row.drawsString || row.headerSize == 0) return;

    TextBuffer buffer(screen.profile.mediaText);
    record.Decode(first, buffer.units, buffer.capacity);
    DrawBox(screen, title->first, buffer.units);
    TextField second;
    if (!record.SecondString(first, second)) return;
    record.Decode(second, buffer.units, buffer.capacity);
    DrawSlot(screen, title->secondGround);
    DrawBox(screen, ByDisc(screen.state, title->second, title->secondDisc), buffer.units);
}

// Model 4's file record: the numbers, then up to three strings of big-endian units, each
// counted by the byte before it; the first that does not lie inside the record ends them.
void DrawFileLines(ScreenContext& screen, const TextRecordView& record, const StringModeRow& row,
                   TitlePlace place) {
    const MediaTextLayout& layout = screen.profile.mediaText;
    const size_t at = place == TitlePlace::Strip ? 1 : 0;
    const TitleLayout* title = TitleLayoutOf(layout, at == 1 ? place : TitlePlace::Full, row.group);
    if (title == nullptr || layout.fileLines[at] == nullptr) return;
    DrawTitleHead(screen, record, row, *title);
    TextBuffer buffer(layout);
    size_t lengthAt = row.headerSize + 2u;
    for (size_t i = 0; i < kFileLineCount; ++i) {
        TextField text;
        if (!record.CountedString(lengthAt, TextEncoding::Utf16Be, text)) return;
        record.Decode(text, buffer.units, buffer.capacity);
        // The second line is the title's second line, on its ground.
        if (i == 1) DrawSlot(screen, title->secondGround);
        DrawBox(screen, layout.fileLines[at][i], buffer.units);
        lengthAt = text.offset + text.length;
    }
}

void RunRow(ScreenContext& screen, const TextRecordView& record, const StringModeRow* row,
            const DeviceListSource& listSource, TitlePlace place) {
    if (row == nullptr) {
        DebugPrint(u"string mode is not defined.\r\n");
        return;
    }
    switch (row->kind) {
        case TextKind::Title:
            DrawTitle(screen, record, *row, place);
            break;
        case TextKind::FileLines:
            DrawFileLines(screen, record, *row, place);
            break;
        case TextKind::DeviceList:
            StoreDeviceList(screen.state, record, listSource);
            break;
        case TextKind::Phone:
            DrawPhoneText(screen, record, record.At(3), place);
            break;
    }
}

void DrawTitleBlock(ScreenContext& screen, TitlePlace place) {
    const MediaTextLayout& layout = screen.profile.mediaText;
    TextRecordView record(screen.state.stringInfo.get());
    if (record.Empty()) return;
    const uint8_t mode = record.At(4);
    if (layout.recordLayout == TextRecordLayout::StringModes) {
        const StringModeRow* row = FindMode(layout.ownModes, layout.ownModeCount, mode);
        if (row == nullptr) row = FindMode(layout.modes, layout.modeCount, mode);
        RunRow(screen, record, row, layout.listSource, place);
        return;
    }
    const uint8_t kind = record.At(3);
    if (kind == kByteThreeFileKinds) {
        RunRow(screen, record, FindMode(layout.f1Modes, layout.f1ModeCount, mode),
               layout.f1ListSource, place);
    } else if (kind == kByteThreeList && mode == kListVariant) {
        StoreDeviceList(screen.state, record, layout.listSource);
    } else if (kind == kSubKindPhoneSaved || kind == kSubKindPhoneLine) {
        DrawPhoneText(screen, record, kind, place);
    } else {
        RunRow(screen, record, FindMode(layout.modes, layout.modeCount, mode), layout.listSource,
               place);
    }
}

void DrawSavedPhoneText(ScreenContext& screen) {
    TripState& state = screen.state;
    if (!state.textBuf2) return;
    const MediaTextLayout& layout = screen.profile.mediaText;
    TextRecordView record(state.textBuf2.get());
    const bool full = state.displayKind == DisplayKind::Full;
    const PhoneLayout* layouts =
        full || state.displayKind == DisplayKind::Second ? layout.phone[full ? 0 : 1] : nullptr;
    TextField text;
    if (layouts != nullptr && record.CountedString(kPhoneLengthAt, TextEncoding::Utf16Le, text)) {
        TextBuffer buffer(layout);
        record.Decode(text, buffer.units, buffer.capacity);
        DrawSlot(screen, layouts[3].slot);
        DrawBox(screen, layouts[3].text, buffer.units);
    }
    state.textBuf2.reset();  // drawn once per record
}

// A box of the template's font, colour and format at (left, top, right, bottom).
TextBox Placed(const TextBox& style, int left, int top, int right, int bottom) {
    TextBox box = style;
    box.left = static_cast<int16_t>(left);
    box.top = static_cast<int16_t>(top);
    box.right = static_cast<int16_t>(right);
    box.bottom = static_cast<int16_t>(bottom);
    return box;
}

// "S" (textState[0]) and "P" (textState[1]) right of the cell of entry k.
void DrawMarkers(ScreenContext& screen, const DeviceListLayout& list, const TextBox& cell, int k) {
    const bool s = screen.state.textState[0] == k;
    const bool p = screen.state.textState[1] == k;
    const TextBox first =
        Placed(list.marker, cell.right + 10, cell.top, cell.right + 25, cell.bottom);
    if (s && p) {
        DrawBox(screen, first, u"S");
        DrawBox(screen,
                Placed(list.marker, cell.right + 25, cell.top, cell.right + 45, cell.bottom), u"P");
    } else if (s || p) {
        DrawBox(screen, first, s ? u"S" : u"P");
    }
}

void DrawDeviceList(ScreenContext& screen) {
    TripState& state = screen.state;
    const DeviceListLayout* list = screen.profile.mediaText.deviceList;
    if (!state.textBuf1 || list == nullptr || list->cellCount == 0) return;
    for (const SlotAt& panel : list->panels) DrawSlot(screen, panel);
    const size_t entries = (state.textLen >= 2 ? state.textLen / 2u : 0) / kEntryUnits;
    const bool numbered = list->style == DeviceListStyle::Numbered;
    const size_t shown = numbered ? list->cellCount : entries;
    for (size_t e = 0; e < shown; ++e) {
        const int k = static_cast<int>(e + 1);
        const TextBox& cell = list->cells[std::min<size_t>(e, list->cellCount - 1u)];
        const bool selected = state.textState[2] == k;
        const ColorRef colour = selected ? list->selected : list->unselected;
        const int16_t numberLeft =
            static_cast<int16_t>(cell.left - list->numberWidth + list->numberShift);
        if (selected && IsSlot(list->selectedGround)) {
            SlotAt ground = list->selectedGround;
            ground.x = static_cast<int16_t>(numberLeft + ground.x);
            ground.y = static_cast<int16_t>(cell.top + ground.y);
            Draw(screen, ground);
        }
        if (!numbered) DrawMarkers(screen, *list, cell, k);
        if (list->numberFormat != nullptr) {
            char16_t label[8];
            FormatWide(label, std::size(label), list->numberFormat, k);
            const TextBox box = Placed(list->numberLabel, numberLeft, cell.top,
                                       numberLeft + list->numberWidth, cell.bottom);
            DrawBox(screen, box, label, numbered ? colour : box.colour);
        }
        if (e < entries) {
            char16_t name[kEntryUnits + 1] = {};
            std::copy_n(state.textBuf1.get() + e * kEntryUnits, kEntryUnits, name);
            DrawBox(screen, cell, name, colour);
        } else if (list->missing != nullptr) {
            DrawBox(screen, cell, list->missing, colour);
        }
        if (!numbered)
            DrawSlot(screen, state.textState[2] == 6 ? list->lastSelected : list->lastOther);
    }
}

}  // namespace

void drawMediaText(ScreenContext& screen, uint8_t mode) {
    const MediaTextLayout& layout = screen.profile.mediaText;
    switch (mode) {
        case kMediaTitleFull:
            DrawTitleBlock(screen, TitlePlace::Full);
            break;
        case kMediaTitleStrip:
            DrawTitleBlock(screen, TitlePlace::Strip);
            break;
        case kMediaSourceTitle:
            if (layout.sourceTitle) DrawTitleBlock(screen, TitlePlace::SourceScreen);
            break;
        case kMediaPhoneText:
            DrawSavedPhoneText(screen);
            break;
        case kMediaDeviceList:
            DrawDeviceList(screen);
            break;
        case kMediaListPage: {
            if (!layout.listPage) break;
            TextRecordView record(screen.state.stringInfo.get());
            if (!record.Empty()) StoreDeviceList(screen.state, record, layout.f1ListSource);
            DrawDeviceList(screen);
            break;
        }
        default:
            break;
    }
}

}  // namespace dashview
