// Model 6: the layout of the climate strip. Slots are (row 2, column). Where model 4 writes
// HIGH and LOW this model draws icons, and it shows Fahrenheit when the record says so.
#include "display/models/climate_layout.h"

namespace dashview {
const ClimateLayout kModel6Climate = {
    .background = {2, 2, 0, 0},
    .driver = {.icon = {2, 34, 13, 30},
               .number = ClimateLabel(20, 32, 75, 72, kDtLeft),
               .high = {},
               .low = {},
               .fahrenheitNumber = ClimateLabel(40, 32, 85, 72, kDtLeft)},
    .passenger = {.icon = {2, 34, 682, 30},
                  .number = ClimateLabel(688, 32, 743, 72, kDtLeft),
                  .high = {},
                  .low = {},
                  .fahrenheitNumber = ClimateLabel(708, 32, 753, 72, kDtLeft)},
    .extremes = ClimateExtremes::Icons,
    .highIconColumn = 36,
    .lowIconColumn = 37,
    .fahrenheitSetTemperatures = true,
    .fahrenheitIconColumn = 35,
    .fahrenheitHigh = 90,
    .fahrenheitLow = 62,
    .fan = FanStyle::Bars,
    .fanBars = {68, 139, 25, 12, 10, 9},
    .fanBar = {},
    .fanUnitWidth = 0,
    .flags = {{0x40, {2, 5, 463, 36}},
              {0x08, {2, 1, 464, 5}},
              {0x20, {2, 38, 518, 5}},
              {0x04, {2, 3, 600, 7}}},
    .trailingFlag = {},
    .outsideBox = {2, 34, 346, 29},
    .outsideFahrenheitColumn = 35,
    .outsideMinus = ClimateLabel(367, 32, 377, 57, kDtRight),
    .outsideNumber = ClimateLabel(377, 32, 407, 57, kDtRight),
    .airFlow = {{{2, 39, 267, 4}, kNoSlot},
                {{2, 39, 267, 4}, {2, 40, 219, 35}},
                {{2, 40, 219, 35}, kNoSlot},
                {{2, 40, 219, 35}, {2, 68, 219, 4}},
                {{2, 68, 219, 4}, kNoSlot},
                {{2, 68, 219, 4}, kNoSlot}},
};

}  // namespace dashview
