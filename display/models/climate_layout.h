#pragma once
// The layout of the climate strip (display kind 34), one table per model. Bitmap slots are in
// row 2 of the model's bitmap-id table. See display/screens/third_display for how it is read.
#include <cstdint>

#include "display/model_library.h"
#include "display/models/layout_types.h"

namespace dashview {

// One set temperature (the driver's or the passenger's).
struct SetTemperatureBoxes {
    SlotAt icon;                        // drawn beside the number, and where the HIGH/LOW icons go
    TextBox number;                     // "%d.%d" (Celsius)
    TextBox high;                       // "HIGH", where the extremes are labels
    TextBox low;                        // "LOW"
    TextBox fahrenheitNumber;           // "%d", where the model shows Fahrenheit
    uint16_t fahrenheitIconColumn = 0;  // beside a Fahrenheit number; 0: the layout's
};

// How 32 degrees (or the Fahrenheit maximum) and 17.0 (or the minimum) are shown.
enum class ClimateExtremes : uint8_t {
    Labels,  // the texts "HIGH" and "LOW" in their boxes
    Icons,   // the high and low bitmaps at the temperature's icon position
};

enum class FanStyle : uint8_t {
    Bars,  // one bitmap per step of the fan speed, side by side
    Bar,   // one part of a bar bitmap, as wide as the speed times the unit width
};

struct FanBars {
    uint16_t columnBeforeFirst;  // bar i is column columnBeforeFirst + i
    int16_t x, y;                // bar 1
    uint8_t gapAfterFirst;       // x grows by this after bar 1,
    uint8_t gapAfterSixth;       // by this after bar 6,
    uint8_t gap;                 // and by this after any other bar
};

struct ClimateLayout {
    SlotAt background;  // drawn on entry and before every redraw
    SetTemperatureBoxes driver;
    SetTemperatureBoxes passenger;
    ClimateExtremes extremes;
    uint16_t highIconColumn;  // ClimateExtremes::Icons
    uint16_t lowIconColumn;
    // Byte 0 bit 7 switches the set temperatures to Fahrenheit (three-digit whole numbers).
    bool fahrenheitSetTemperatures;
    uint16_t fahrenheitIconColumn;  // the icon beside a Fahrenheit number
    uint8_t fahrenheitHigh;         // shown as the high icon
    uint8_t fahrenheitLow;          // shown as the low icon

    FanStyle fan;
    FanBars fanBars;       // FanStyle::Bars
    SlotPartAt fanBar;     // FanStyle::Bar; its width is computed
    int16_t fanUnitWidth;  // FanStyle::Bar: pixels per step

    // The bits of byte 0 drawn with the fan, in this order (mask 0 ends the list).
    FlagSlot flags[4];
    // A bit of byte 0 drawn after the air-flow mode, whatever the fan speed (mask 0: none).
    FlagSlot trailingFlag;

    SlotAt outsideBox;                 // kNoSlot: no box
    uint16_t outsideFahrenheitColumn;  // the box when byte 8 is not 0; 0: always outsideBox
    TextBox outsideMinus;              // "-" when byte 9 bit 7 is set
    TextBox outsideNumber;             // "%d"

    // Air-flow modes 1 to 6: up to two bitmaps each (kNoSlot where fewer).
    SlotAt airFlow[6][2];

    // Labels for bits of byte 0, drawn with the fan after the flag icons (mask 0: none).
    FlagText flagTexts[2] = {};
};

// Every label of the climate strip is in font 8 (26 px, Hangul face).
constexpr TextBox ClimateLabel(int16_t left, int16_t top, int16_t right, int16_t bottom,
                               uint32_t format, ColorRef colour = kTextWhite) {
    return {left, top, right, bottom, 8, format, colour};
}

extern const ClimateLayout kModel4Climate;
extern const ClimateLayout kModel6Climate;
extern const ClimateLayout kModel8Climate;

}  // namespace dashview
