#include "display/screens/climate_readings.h"

#include "platform/wide_format.h"

namespace dashview {
namespace {

constexpr uint8_t kFahrenheitFlag = 0x80;  // byte 0: set temperatures in Fahrenheit
constexpr int kCelsiusHigh = 32;           // shown as HIGH whatever the tenths
constexpr int kCelsiusLow = 17;            // with tenths 0, shown as LOW

// HIGH or LOW: the label in its box, or the icon at the temperature's icon position.
void DrawExtreme(ScreenContext& screen, const ClimateLayout& layout,
                 const SetTemperatureBoxes& side, bool high) {
    if (layout.extremes == ClimateExtremes::Labels) {
        Label(screen, high ? side.high : side.low, high ? u"HIGH" : u"LOW");
        return;
    }
    const uint16_t column = high ? layout.highIconColumn : layout.lowIconColumn;
    Draw(screen, {side.icon.row, column, side.icon.x, side.icon.y});
}

void DrawSetTemperature(ScreenContext& screen, const ClimateLayout& layout,
                        const SetTemperatureBoxes& side, uint8_t high, uint8_t low,
                        bool fahrenheit) {
    const int tens = high & 0x0F;
    const int units = low >> 4;
    const int tenths = low & 0x0F;
    char16_t text[16];
    if (fahrenheit) {
        // Three digits as one number, kept in 8 bits as the board's unit does.
        const uint8_t value = static_cast<uint8_t>(tens * 100 + units * 10 + tenths);
        if (value == layout.fahrenheitHigh || value == layout.fahrenheitLow) {
            DrawExtreme(screen, layout, side, value == layout.fahrenheitHigh);
        } else {
            const uint16_t column = side.fahrenheitIconColumn != 0 ? side.fahrenheitIconColumn
                                                                   : layout.fahrenheitIconColumn;
            Draw(screen, {side.icon.row, column, side.icon.x, side.icon.y});
            FormatWide(text, 16, u"%d", value);
            Label(screen, side.fahrenheitNumber, text);
        }
        return;
    }
    const int whole = tens * 10 + units;
    const bool isHigh = whole == kCelsiusHigh;
    const bool isLow = whole == kCelsiusLow && tenths == 0;
    if (isHigh || isLow) {
        DrawExtreme(screen, layout, side, isHigh);
    } else {
        Draw(screen, side.icon);
        FormatWide(text, 16, u"%d.%d", whole, tenths);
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

void DrawOutsideTemperature(ScreenContext& screen, const ClimateLayout& layout, const uint8_t* b) {
    if (IsSlot(layout.outsideBox)) {
        SlotAt box = layout.outsideBox;
        if (layout.outsideFahrenheitColumn != 0 && b[8] != 0)
            box.column = layout.outsideFahrenheitColumn;
        Draw(screen, box);
    }
    if ((b[9] & 0x80) != 0) Label(screen, layout.outsideMinus, u"-");
    // The digits are shown as they come, not checked: 0x7F reads 85.
    const int value = ((b[9] >> 4) & 0x07) * 10 + (b[9] & 0x0F);
    char16_t text[8];
    FormatWide(text, 8, u"%d", value);
    Label(screen, layout.outsideNumber, text);
}

void DrawAirFlow(ScreenContext& screen, const ClimateLayout& layout, uint8_t mode) {
    if (mode < 1 || mode > 6) return;
    for (const SlotAt& slot : layout.airFlow[mode - 1]) Draw(screen, slot);
}

}  // namespace

void DrawClimateReadings(ScreenContext& screen, const ClimateLayout& layout,
                         const uint8_t* payload) {
    const uint8_t* b = payload;
    const uint8_t fan = b[6];
    if (fan != 0) {
        const bool fahrenheit = layout.fahrenheitSetTemperatures && (b[0] & kFahrenheitFlag) != 0;
        DrawSetTemperature(screen, layout, layout.driver, b[1], b[2], fahrenheit);
        DrawSetTemperature(screen, layout, layout.passenger, b[3], b[4], fahrenheit);
        DrawFan(screen, layout, fan);
        for (const FlagSlot& flag : layout.flags) DrawFlag(screen, flag, b[0]);
        for (const FlagText& flag : layout.flagTexts)
            if (flag.mask != 0 && (b[0] & flag.mask) != 0) Label(screen, flag.box, flag.text);
    }
    DrawOutsideTemperature(screen, layout, b);
    DrawAirFlow(screen, layout, b[5]);
    DrawFlag(screen, layout.trailingFlag, b[0]);
}

}  // namespace dashview
