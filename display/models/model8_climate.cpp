// Model 8: the layout of the climate strip. Slots are (row 2, column). No icon beside the set
// temperatures, one bar for the fan, no box around the outside temperature.
#include "display/models/climate_layout.h"

namespace dashview {
const ClimateLayout kModel8Climate = {
    .background = {2, 55, 0, 0},
    .driver = {.icon = kNoSlot,
               .number = ClimateLabel(35, 28, 90, 58, kDtLeft, kTextWhite),
               .high = ClimateLabel(35, 28, 115, 58, kDtLeft, kTextCyan),
               .low = ClimateLabel(40, 28, 120, 58, kDtLeft, kTextCyan),
               .fahrenheitNumber = {}},
    .passenger = {.icon = kNoSlot,
                  .number = ClimateLabel(698, 28, 753, 58, kDtLeft, kTextWhite),
                  .high = ClimateLabel(698, 28, 778, 58, kDtLeft, kTextCyan),
                  .low = ClimateLabel(703, 28, 783, 62, kDtLeft, kTextCyan),
                  .fahrenheitNumber = {}},
    .extremes = ClimateExtremes::Labels,
    .highIconColumn = 0,
    .lowIconColumn = 0,
    .fahrenheitSetTemperatures = false,
    .fahrenheitIconColumn = 0,
    .fahrenheitHigh = 0,
    .fahrenheitLow = 0,
    .fan = FanStyle::Bar,
    .fanBars = {},
    .fanBar = {2, 15, 313, 39, 3, 0, 0, 25},
    .fanUnitWidth = 10,
    .flags = {{0x40, {2, 24, 579, 12}}, {0x08, {2, 23, 579, 12}}, {0x20, {2, 25, 579, 38}}, {}},
    .trailingFlag = {},
    .outsideBox = kNoSlot,
    .outsideFahrenheitColumn = 0,
    .outsideMinus = ClimateLabel(198, 28, 208, 58, kDtRight),
    .outsideNumber = ClimateLabel(208, 28, 234, 58, kDtRight),
    .airFlow = {{{2, 20, 430, 16}, kNoSlot},
                {{2, 20, 430, 16}, {2, 19, 405, 40}},
                {{2, 19, 405, 40}, kNoSlot},
                {{2, 19, 405, 40}, {2, 21, 458, 2}},
                {{2, 21, 458, 2}, kNoSlot},
                {{2, 21, 458, 2}, kNoSlot}},
};

}  // namespace dashview
