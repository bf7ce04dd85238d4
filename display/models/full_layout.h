#pragma once
// The layout of the full display (display kind 32), one table per model: the background, the
// order of the dirty-bit handlers, and per handler its slots, text boxes, texts and the named
// points where the models differ in what they do. The engine is display/screens/full_display.
#include <cstddef>
#include <cstdint>

#include "display/models/climate_layout.h"
#include "display/models/layout_types.h"

namespace dashview {

constexpr size_t kFullHandlerCount = 12;

// --- Clock (record 0xA1) -------------------------------------------------------------------

enum class ClockStyle : uint8_t {
    None,        // no clock handler (model 4)
    Text,        // "%2d" and "%02d" from the record (model 6)
    DigitStrip,  // the unit's local time as digits cut from a strip bitmap (model 8)
};

struct FullClock {
    ClockStyle style = {};
    // Text: the small clock.
    SlotAt panel = {};
    TextBox hour = {};    // "%2d"
    TextBox minute = {};  // "%02d"
    // DigitStrip: panel, then the four digits (hour tens, units, minute tens, units) cut
    // from the strip slot, each part.width wide at part.width * digit, and the colon.
    SlotPartAt digit = {};  // x, y unused
    int16_t digitX[4] = {};
    int16_t digitY = {};
    SlotAt colon = {};
    // DigitStrip: the clock-setting mode (record byte 2: 1 the hour is being set, 2 the
    // minute): "%d%d" ":" "%d%d", the group being set in settingColour.
    TextBox settingHour = {};
    TextBox settingColon = {};
    TextBox settingMinute = {};
    ColorRef settingColour = {};
    // The power-off screen (sourceOverlay 1): its slots and the large clock.
    SlotAt overlay[3] = {};
    TextBox large = {};
    bool largeByDigits = {};  // "%d%d:%d%d" of the four digits; otherwise "%2d:%02d"
};

// --- Audio source (record 0xA5) ------------------------------------------------------------

// What a source does beside its slots and text (bits).
enum SourceEffect : uint8_t {
    kSourcePlain = 0,
    kSourcePowerOff = 0x01,  // sourceOverlay = 1 and the large clock when known
    kSourceEndsPass = 0x02,  // the later handlers wait for the next pass
    kSourceSetsStringInfoMode = 0x04,
    kSourceTitle = 0x08,  // the media text mode 'H' and the media mode icon
};

struct FullSourceRow {
    uint8_t source = {};
    SlotAt slots[6];  // drawn in order (kNoSlot where fewer)
    TextBox box = {};
    const char16_t* text = {};  // null: none
    uint8_t effects = {};       // SourceEffect bits
};

struct FullSources {
    const FullSourceRow* rows = {};
    size_t count = {};
    SlotAt titleIcon;  // kSourceTitle: where the media mode icon goes (column unused)
};

// --- Play time (0xA4), disc changer (0xAC) -------------------------------------------------

struct FullPlayTime {
    SlotAt slot = {};
    TextBox box = {};         // "%02d:%02d"
    bool keepsPlayTime = {};  // also stored in playMinutes / playSeconds
};

struct FullDiscChanger {
    SlotAt frame;  // drawn first (kNoSlot: none)
    uint8_t row = {};
    int16_t x[6] = {};
    int16_t y = {};
    uint16_t loaded[6];   // disc j present (mask bit j)
    uint16_t empty[6];    // disc j absent (0: nothing)
    uint16_t current[6];  // the current disc k = 1..6
};

// --- Status icons (0xA2) --------------------------------------------------------------------

// Drawn when byte `byte` of the record has bit `mask`.
struct BitColumn {
    uint8_t byte = {};
    uint8_t mask = {};
    uint16_t column = {};
};

// Drawn as `on` when byte 0 has mask, else `off`, at (x, y).
struct OnOffSlot {
    uint8_t mask = {};
    uint16_t on = {};
    uint16_t off = {};
    int16_t x = {}, y = {};
};

struct FullStatusIcons {
    uint8_t row = {};
    // FM stereo (sources 2 and 3): byte 0 bit 7.
    int16_t stereoX = {}, stereoY = {};
    uint16_t stereoOn = {}, stereoOff = {};
    // The radio and media mode icons share one place.
    int16_t modeX = {}, modeY = {};
    BitColumn radioMode[2] = {};  // the first that applies; else radioDefault
    uint16_t radioDefault = {};
    BitColumn mediaMode[9] = {};  // the media mode icon: the first that applies; else mediaDefault
    uint16_t mediaDefault = {};
    OnOffSlot flags[5] = {};
};

// --- Radio (0xA9), volume (0xA3), navigation (0xAD) ----------------------------------------

struct FullRadio {
    SlotAt panel = {};
    SlotAt fm = {};  // sources 2, 3
    SlotAt am = {};  // source 4
    TextBox frequency = {};
    uint8_t row = {};
    uint16_t presetBefore;  // preset p (1..6) is column presetBefore + p
    uint16_t presetNone = {};
    int16_t presetX = {}, presetY = {};
};

struct FullVolume {
    SlotAt slots[2] = {};
    SlotAt zero = {};  // kNoSlot: volume 0 is drawn as any other; else drawn alone, no number
    TextBox box = {};
    const char16_t* format;   // of the volume (BCD)
    const char16_t* minText;  // at 0 (null: the format)
    const char16_t* maxText;  // at maxValue (null: the format)
    uint8_t maxValue = {};
};

struct FullNavigation {
    SlotAt panel = {};
    TextBox box = {};
};

// --- Status messages (0xA8) -----------------------------------------------------------------

enum class MessageEffect : uint8_t {
    None,
    AppendDisc,      // "%s %d" of the text and currentDisc
    PhoneCall,       // stringInfoMode = 1
    AfterPhoneText,  // drawMediaText('F') first, then the text at phoneTop
};

struct MessageRow {
    uint8_t code = {};
    const char16_t* text = {};
    const char16_t* second = {};  // null: one line
    MessageEffect effect = {};
    bool wide = {};  // in the wide rectangle
};

struct MessageTable {
    const MessageRow* rows = {};
    size_t count = {};
};

struct FullMessages {
    SlotAt panel = {};
    TextBox line = {};  // the first line; the second is lineHeight lower
    int16_t lineHeight = {};
    int16_t phoneTop = {};  // AfterPhoneText: the top of the line
    int16_t wideLeft = {}, wideRight = {};
    MessageTable tables[2] = {};  // searched in order; the first match wins
};

// --- Audio settings menus (0xA7) ------------------------------------------------------------

enum class MenuPageKind : uint8_t {
    Items,       // base slots, then the slot of item k
    Sound,       // items 1-3 the tone page, 4-5 the fader and balance page
    Tone,        // the tone page whatever the item
    Balance,     // the fader and balance page whatever the item
    DeviceList,  // drawMediaText('@')
    ListPage,    // drawMediaText('G')
};

struct MenuPage {
    uint8_t menu = {};  // high nibble of byte 0
    uint8_t firstSub = {}, lastSub = {};
    MenuPageKind kind = {};
    SlotAt base[2] = {};
    SlotAt items[8] = {};  // item k = 1..8
    bool asks = false;     // Items: items from askFrom draw the question first
};

// Drawn on every page of a menu before the page, and whether the menu sets textState.
struct MenuBase {
    uint8_t menu = {};
    SlotAt slots[2] = {};
    bool setsTextState = {};
};

// How a tone or balance value v (0..20, centre 10) is labelled.
struct ValueLabels {
    const char16_t* positive = {};  // v - 10 > 0
    const char16_t* negative;       // v - 10 < 0 (of the signed value)
    const char16_t* centre;         // v = 10 (of 0)
};

struct ToneLayout {
    SlotAt panel = {};
    SlotAt selected[3] = {};  // item 1..3
    SlotAt knob = {};         // x, y unused
    double knobX0 = {}, knobStep = {};
    int16_t knobY[3] = {};
    TextBox labels[3] = {};
    ValueLabels text = {};
};

struct BalanceLayout {
    SlotAt panel = {};
    SlotAt selected[2] = {};  // item 4, 5
    // One knob for both (model 4) at (x0 + xStep * balance, y0 + yStep * fader), or a fader
    // knob at (faderX, y0 + yStep * fader) and a balance knob at (x0 + xStep * balance,
    // balanceY).
    bool sharedKnob = {};
    SlotAt faderKnob = {};    // x: faderX
    SlotAt balanceKnob = {};  // y: balanceY
    double x0 = {}, xStep = {}, y0 = {}, yStep = {};
    TextBox faderLabel = {};
    TextBox balanceLabel = {};
    const char16_t* front = {};  // n < 10: of 10 - n
    const char16_t* rear = {};   // n > 10: of n - 10
    const char16_t* left = {};
    const char16_t* right = {};
    const char16_t* faderCentre = {};  // of 0
    const char16_t* balanceCentre = {};
    // Instead of the sides: both labels as the signed value v - 10 (model 4).
    bool signedLabels = {};
    ValueLabels signedText = {};
};

struct QuestionLayout {
    uint8_t askFrom = {};  // the first item that asks
    SlotAt panel = {};
    TextBox box = {};
    const char16_t* text = {};
};

struct MenuLayout {
    const MenuPage* pages = {};
    size_t pageCount = {};
    // Pages of this model looked up before `pages` (a model sharing another's pages).
    const MenuPage* ownPages = {};
    size_t ownPageCount = {};
    const MenuBase* bases = {};
    size_t baseCount = {};
    ToneLayout tone = {};
    BalanceLayout balance = {};
    QuestionLayout question = {};
};

// --- The whole screen -----------------------------------------------------------------------

struct FullDisplayLayout {
    SlotAt background = {};
    uint32_t handlers[kFullHandlerCount] = {};  // dirty bits in drawing order; 0 ends the list
    FullClock clock = {};
    FullSources sources = {};
    FullPlayTime playTime = {};
    FullDiscChanger discs = {};
    FullStatusIcons status = {};
    FullRadio radio = {};
    FullVolume volume = {};
    ClimateLayout climate = {};
    FullMessages messages = {};
    MenuLayout menus = {};
    FullNavigation navigation = {};
};

extern const FullDisplayLayout kModel4Full;
extern const FullDisplayLayout kModel6Full;
extern const FullDisplayLayout kModel8Full;

}  // namespace dashview
