// Model 8: library, placements (the strip in the upper or lower half by viewHalf), the points
// where its screen selection differs, touch areas.
#include "display/bitmap_id_tables.h"
#include "display/models/model_profile.h"

namespace dashview {

const ModelProfile kModel8Profile = {
    .model = 8,
    .libraryFile = u"dll_harrier.dll",
    .bitmapIds = kBitmapIdTable8,
    .placements = {.full = kFullScreen,
                   .strip = {0, 0, 800, 66},
                   .stripByViewHalf = true,
                   .stripLowerY = 414},
    .selection = {.rule = SelectionRule::SettleAtEnd,
                  .climateChange = ClimateChangeRule::AutoEdgeAndModeBits,
                  .stripTriggerBits = kStripTriggers,
                  .stripSources = {8, 10, 11, 12},
                  .stripSourceCount = 4,
                  .powerKeyToggles = false,
                  .indicatorSetsKeypad = false,
                  .anyIndicatorChangeToggles = true},
    .touch = {.closeArea = kCloseArea8,
              .closeClicks = false,
              .closeEndsRequest = false,
              .togglesView = true},
    .versionLine = {.shown = {1, 143, 330, 5}, .erased = {1, 144, 330, 5}},
    .keypad = nullptr,
    .keypadCount = 0,
    .keypadPicture = kNoSlot,
    .full = kModel8Full,
    .strip = kModel8Strip,
    .climate = kModel8Climate,
    .mediaText = kModel8MediaText,
};

}  // namespace dashview
