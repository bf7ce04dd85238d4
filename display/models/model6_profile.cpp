// Model 6: library, placements, the points where its screen selection differs, touch areas.
#include "display/bitmap_id_tables.h"
#include "display/models/model_profile.h"

namespace dashview {

const ModelProfile kModel6Profile = {
    .model = 6,
    .libraryFile = u"dll_kite.dll",
    .bitmapIds = kBitmapIdTable6,
    .placements = kTopStrip71,
    .selection = {.rule = SelectionRule::PlaceAtOnce,
                  .climateChange = ClimateChangeRule::AutoComparesTemperatures,
                  .stripTriggerBits = kStripTriggers | kDirtyNavigation,
                  .stripSources = {8, 10, 11},
                  .stripSourceCount = 3,
                  .powerKeyToggles = true,
                  .indicatorSetsKeypad = false,
                  .anyIndicatorChangeToggles = false},
    .touch = {.closeArea = kCloseArea6,
              .closeClicks = false,
              .closeEndsRequest = true,
              .togglesView = false},
    .versionLine = {.shown = {1, 158, 330, 5}, .erased = {1, 159, 330, 5}},
    .keypad = nullptr,
    .keypadCount = 0,
    .keypadPicture = kNoSlot,
    .full = kModel6Full,
    .strip = kModel6Strip,
    .climate = kModel6Climate,
    .mediaText = kModel6MediaText,
};

}  // namespace dashview
