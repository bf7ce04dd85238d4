// The full display's climate handler (record 0xAA): the set temperatures and the fan when the
// fan runs, then the outside temperature with its indicator and the air flow.
#include "display/screens/full_display_parts.h"
#include "platform/wide_format.h"

namespace dashview {
namespace {

constexpr uint8_t kFahrenheitFlag = 0x80;
constexpr int kCelsiusHigh = 32;
constexpr int kCelsiusLow = 17;

SlotAt WithColumn(const SlotAt& slot, uint16_t column) {
    return SlotAt{slot.row, column, slot.x, slot.y};
}

void DrawSetTemperature(ScreenContext& screen, const ClimateLayout& layout,
                        const SetTemperatureBoxes& side, uint8_t high, uint8_t low,
                        bool fahrenheit) {
    const int tens = high & 0x0F;
    const int units = low >> 4;
    const int tenths = low & 0x0F;
    const bool labels = layout.extremes == ClimateExtremes::Labels;
    char16_t text[16];
    bool isHigh, isLow;
    if (fahrenheit) {
        // Three digits as one number, kept in 8 bits as the board's unit does.
        const uint8_t value = static_cast<uint8_t>(tens * 100 + units * 10 + tenths);
        isHigh = value == layout.fahrenheitHigh;
        isLow = value == layout.fahrenheitLow;
        FormatWide(text, 16, u"%d", value);
    } else {
        const int whole = tens * 10 + units;
        isHigh = whole == kCelsiusHigh;
        isLow = whole == kCelsiusLow && tenths == 0;
        FormatWide(text, 16, u"%d.%d", whole, tenths);
    }
    if ((isHigh || isLow) && labels) {
        Label(screen, isHigh ? side.high : side.low, isHigh ? u"HIGH" : u"LOW");
    } else if (isHigh || isLow) {
        Draw(screen, WithColumn(side.icon, isHigh ? layout.highIconColumn : layout.lowIconColumn));
    } else if (fahrenheit) {
        const uint16_t column = side.fahrenheitIconColumn != 0 ? side.fahrenheitIconColumn
                                                               : layout.fahrenheitIconColumn;
        Draw(screen, WithColumn(side.icon, column));
        Label(screen, side.fahrenheitNumber, text);
    } else {
        Draw(screen, side.icon);
        Label(screen, side.number, text);
    }
}

void DrawFan(ScreenContext& screen, const ClimateLayout& layout, uint8_t speed) {
    if (layout.fan == FanStyle::Bar) {
        DrawPart(screen, layout.fanBar, layout.fanUnitWidth * speed);
        return;
    }
    const FanBars& bars = layout.fanBars;
    int gap = 0;
    for (int i = 1; i <= speed; ++i) {
        const uint16_t column = static_cast<uint16_t>(bars.columnBeforeFirst + i);
        Draw(screen, {layout.background.row, column, static_cast<int16_t>(bars.x + gap), bars.y});
        gap += i == 1 ? bars.gapAfterFirst : i == 6 ? bars.gapAfterSixth : bars.gap;
    }
}

void DrawFlag(ScreenContext& screen, const FlagSlot& flag, uint8_t byte) {
    if (flag.mask != 0 && (byte & flag.mask) != 0) Draw(screen, flag.slot);
}

}  // namespace

void DrawClimate(ScreenContext& screen) {
    const FullDisplayLayout& full = screen.profile.full;
    const ClimateLayout& layout = full.climate;
    const uint8_t* b = screen.state.Row(kRecordClimate) + PayloadByte(0);
    Draw(screen, layout.background);
    if (b[6] != 0) {
        const bool fahrenheit = layout.fahrenheitSetTemperatures && (b[0] & kFahrenheitFlag) != 0;
        DrawSetTemperature(screen, layout, layout.driver, b[1], b[2], fahrenheit);
        DrawSetTemperature(screen, layout, layout.passenger, b[3], b[4], fahrenheit);
        DrawFan(screen, layout, b[6]);
        for (const FlagSlot& flag : layout.flags) DrawFlag(screen, flag, b[0]);
        for (const FlagText& flag : full.climateTexts)
            if (flag.mask != 0 && (b[0] & flag.mask) != 0) Label(screen, flag.box, flag.text);
    }
    if (IsSlot(layout.outsideBox)) {
        SlotAt box = layout.outsideBox;
        if (layout.outsideFahrenheitColumn != 0 && b[8] != 0)
            box.column = layout.outsideFahrenheitColumn;
        Draw(screen, box);
    }
    if ((b[9] & 0x80) != 0) Label(screen, layout.outsideMinus, u"-");
    char16_t text[8];
    FormatWide(text, 8, u"%d", ((b[9] >> 4) & 0x07) * 10 + (b[9] & 0x0F));
    Label(screen, layout.outsideNumber, text);
    if (b[5] >= 1 && b[5] <= 6)
        for (const SlotAt& slot : layout.airFlow[b[5] - 1]) Draw(screen, slot);
    DrawFlag(screen, layout.trailingFlag, b[0]);
}

}  // namespace dashview
