// Model 4: the layout of the climate strip. Slots are (row 2, column).
#include "display/models/climate_layout.h"

namespace dashview {
const ClimateLayout kModel4Climate = {
    .background = {2, 2, 0, 0},
    .driver = {.icon = {2, 34, 13, 30},
               .number = ClimateLabel(20, 32, 75, 72, kDtLeft),
               .high = ClimateLabel(35, 32, 115, 72, kDtLeft),
               .low = ClimateLabel(45, 32, 125, 72, kDtLeft),
               .fahrenheitNumber = {}},
    .passenger = {.icon = {2, 34, 682, 30},
                  .number = ClimateLabel(688, 32, 743, 72, kDtLeft),
                  .high = ClimateLabel(703, 32, 783, 72, kDtLeft),
                  .low = ClimateLabel(715, 32, 795, 72, kDtLeft),
                  .fahrenheitNumber = {}},
    .extremes = ClimateExtremes::Labels,
    .highIconColumn = 0,
    .lowIconColumn = 0,
    .fahrenheitSetTemperatures = false,
    .fahrenheitIconColumn = 0,
    .fahrenheitHigh = 0,
    .fahrenheitLow = 0,
    .fan = FanStyle::Bars,
    .fanBars = {68, 139, 25, 12, 10, 9},
    .fanBar = {},
    .fanUnitWidth = 0,
    .flags = {{0x40, {2, 5, 463, 36}}, {0x08, {2, 1, 464, 5}}, {0x20, {2, 38, 518, 5}}, {}},
    .trailingFlag = {0x04, {2, 3, 600, 7}},
    .outsideBox = {2, 34, 346, 29},
    .outsideFahrenheitColumn = 0,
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
