// Model 4: library, placements, the points where its screen selection differs, touch areas,
// the keypad.
#include "display/bitmap_id_tables.h"
#include "display/models/model_profile.h"

namespace dashview {

const ModelProfile kModel4Profile = {
    .model = 4,
    .libraryFile = u"dll_osprey.dll",
    .bitmapIds = kBitmapIdTable4,
    .placements = kTopStrip71,
    .selection = {.rule = SelectionRule::PlaceAtOnce,
                  .climateChange = ClimateChangeRule::AutoComparesTemperatures,
                  .stripTriggerBits = kStripTriggers | kDirtyNavigation,
                  .stripSources = {8, 10},
                  .stripSourceCount = 2,
                  .powerKeyToggles = false,
                  .indicatorSetsKeypad = true,
                  .anyIndicatorChangeToggles = false},
    .touch = {.closeArea = kCloseArea4,
              .closeClicks = true,
              .closeEndsRequest = true,
              .togglesView = false},
    .versionLine = {.shown = {1, 144, 330, 5}, .erased = {1, 146, 330, 5}},
    .keypad = kKeypadButtons.data(),
    .keypadCount = kKeypadButtons.size(),
    .keypadPicture = {kKeypadPictureRow, kKeypadPictureColumn, kKeypadPictureX, kKeypadPictureY},
    .full = kModel4Full,
    .strip = kModel4Strip,
    .climate = kModel4Climate,
    .mediaText = kModel4MediaText,
};

}  // namespace dashview
