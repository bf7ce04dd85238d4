#pragma once
// The layout of the audio strip (display kind 33) of one vehicle model: where each block of
// the strip draws, which bitmap slots (row 2 of the model's bitmap-id table) it uses, its
// texts, and the few points where the models' strips behave differently. The engine
// (second_display) reads nothing else about a model.
#include <cstdint>
#include <initializer_list>
#include <span>

#include "display/models/layout_types.h"

namespace dashview {

// Every bitmap of the strip is in row 2 of the model's bitmap-id table.
// Slots whose position the engine computes (source icons, disc slots) are given by column.
constexpr uint8_t kStripRow = 2;

// A set of audio source codes (0..31), bit s for source s.
using SourceSet = uint32_t;
constexpr SourceSet Sources(std::initializer_list<int> codes) {
    SourceSet set = 0;
    for (int code : codes) set |= 1u << code;
    return set;
}
constexpr bool InSet(SourceSet set, uint8_t source) {
    return source < 32 && (set & (1u << source)) != 0;
}

// The blocks of the strip; each model runs them in its own order.
enum class StripBlock : uint8_t {
    Clock,          // 0xA1
    Source,         // 0xA5, fields only
    PlayTime,       // 0xA4
    Status,         // 0xA2
    Text,           // 0xA6
    Radio,          // 0xA9
    Volume,         // 0xA3
    SourceIcon,     // every call once a source is known
    StatusMessage,  // 0xA8
    Navigation,     // 0xAD
    DiscChanger,    // 0xAC, and every call once drawn
};

// Where the clock comes from, and so how it is kept and shown.
enum class ClockSource : uint8_t {
    None,          // no clock block
    Record,        // the 0xA1 record's hour and minute, "%2d:%02d"
    LocalTime12h,  // the unit's local time in 12-hour form, four digits, "%d%d:%d%d"
};

// The screen of a switched-off audio unit (source 10): the clock, or a fixed text.
struct PowerOffScreen {
    std::span<const SlotAt> slots;
    TextBox label;
    const char16_t* fixedText = nullptr;  // null: the clock
    bool endsCall = false;                // nothing else is drawn in that call
};

struct PlayTimeLayout {
    SlotAt slotWithDisc;  // while the disc changer is shown
    TextBox labelWithDisc;
    SlotAt slotWithoutDisc;
    TextBox labelWithoutDisc;
    SourceSet sources;         // shown in text mode 'B' for these sources
    SourceSet anyModeSources;  // shown for these whatever the text mode
};

// One test of the status icon rule: bit `mask` of lastA2[byte] set gives `slot`
// (`source6Column` instead while the source is 6, when not 0).
struct StatusIconTest {
    uint8_t byte = 0;
    uint8_t mask = 0;
    SlotAt slot;
    uint16_t source6Column = 0;
};

// Text mode 'B': the first test that holds decides; none gives `otherwise`.
struct StatusIconRule {
    std::span<const StatusIconTest> tests;
    SlotAt otherwise;
};

// Text mode 'C' (radio): the stereo icon for the FM sources and the reception icon.
struct RadioStatusIcons {
    SourceSet stereoSources;
    SlotAt stereoOn;  // lastA2[0] bit 7
    SlotAt stereoOff;
    SourceSet receptionSources;
    SlotAt receptionA;  // lastA2[0] bit 6
    SlotAt receptionB;  // else lastA2[1] bit 1
    SlotAt receptionNone;
};

struct TextBlockLayout {
    // The play time again after the status icon (text mode 'B'), for these sources.
    SourceSet playTimeSources = 0;
    SlotAt trailing;  // drawn last in the block
};

// The frequency cut digit by digit out of a strip of the digits 0..9 side by side: digit k
// is the part of `zero` moved k cell widths to the right, drawn at x.
struct RadioDigits {
    SlotPartAt zero;                 // its x is not used
    int16_t x1 = 0, x2 = 0, x3 = 0;  // d1 (only when not 0), d2, d3
    int16_t x4WithPoint = 0;         // d4 for the FM sources, after the point
    int16_t x4Whole = 0;             // d4 for AM
    SlotAt point;
};

struct RadioLayout {
    std::span<const SlotAt> backgrounds;
    SlotAt bandFm;                        // sources 2 and 3
    SlotAt bandAm;                        // source 4
    const RadioDigits* digits = nullptr;  // null: the frequency as a label
    TextBox label;                        // the label form
    SlotAt afterFrequency;
    SlotAt presets[7];                    // [p] for preset p 1..6, [0] for any other value
    bool receptionIconAnySource = false;  // the reception icon whatever the source
};

struct VolumeLayout {
    SlotAt icon;      // volume not 0
    SlotAt zeroIcon;  // volume 0
    SlotAt base;
    TextBox label;    // "%02d"
    SlotAt zeroMark;  // volume 0 drawn as this instead of the number (column 0: "00")
};

enum class SourceAction : uint8_t {
    Icon,           // the icon only
    IconAndLabel,   // the icon, the label backgrounds and a fixed label
    PowerOff,       // sourceOverlay = 1 and the power-off screen
    IconPhoneMode,  // the icon, and stringInfoMode = 1
    IconMediaText,  // the icon, the media text block in mode 'H', trailing slot, status icon
};

struct SourceRow {
    uint8_t source = 0;
    uint16_t icon = 0;  // 0: none
    SourceAction action = SourceAction::Icon;
    const char16_t* label = nullptr;
};

struct SourceIconLayout {
    SlotAt base;  // the common base icon (column 0: none)
    int16_t x = 0, y = 0;
    std::span<const SourceRow> rows;  // sources not listed draw the base only
    std::span<const SlotAt> labelBackgrounds;
    TextBox label;
    SlotAt mediaTextTrailing;
};

// What a status message does besides its text.
enum StatusMessageEffect : uint8_t {
    kMessagePlain = 0,
    kMessageWithDisc = 1,   // "%s %d" with currentDisc
    kMessagePhoneMode = 2,  // stringInfoMode = 1
    kMessagePhoneText = 4,  // the saved phone text (media text mode 'F') after it
};

struct StatusMessage {
    uint8_t code = 0;
    const char16_t* line1 = nullptr;
    const char16_t* line2 = nullptr;  // null: one line
    int16_t top = 20;
    int16_t width = 300;
    uint8_t effects = kMessagePlain;
};

struct StatusMessageLayout {
    std::span<const SlotAt> backgrounds;
    // Looked up in order; the first row with the code wins.
    std::span<const std::span<const StatusMessage>> tables;
    int16_t left = 260;
    int16_t lineHeight = 30;
    FontIndex font = 6;
};

// A notice suspends drawing until timer 105 (kNavMessageTimer) ends it.
struct NavigationLayout {
    std::span<const SlotAt> backgrounds;
    TextBox label;
    const char16_t* endText = nullptr;    // kNavigationEnd
    const char16_t* startText = nullptr;  // kNavigationStart
    uint32_t suspendMs = 4000;
};

struct DiscChangerLayout {
    SlotAt base;
    int16_t x = 0, y = 0, step = 0;  // slot i at x + step * i
    uint16_t loaded[6] = {};
    uint16_t empty[6] = {};  // 0: nothing for an empty slot
    uint16_t current[6] = {};
};

struct StripLayout {
    SlotAt background;  // when frameDrawn2 is 0
    std::span<const StripBlock> order;
    ClockSource clock = ClockSource::None;
    PowerOffScreen powerOff;
    PlayTimeLayout playTime;
    RadioStatusIcons radioIcons;
    StatusIconRule statusIcons;
    TextBlockLayout text;
    RadioLayout radio;
    VolumeLayout volume;
    SourceIconLayout sources;
    StatusMessageLayout messages;
    const NavigationLayout* navigation = nullptr;  // null: the model has none (bit left set)
    DiscChangerLayout discs;
};

extern const StripLayout kModel4Strip;
extern const StripLayout kModel6Strip;
extern const StripLayout kModel8Strip;

}  // namespace dashview
