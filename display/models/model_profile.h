#pragma once
// The profile of a vehicle model: everything that differs between models 4, 6 and 8, as data.
// The engines of display/screens/ read it; where models differ in what they do (not only in
// where they draw) the difference is a named field here, never a second copy of an engine.
#include <cstddef>
#include <cstdint>

#include "display/models/climate_layout.h"
#include "display/models/full_layout.h"
#include "display/models/layout_types.h"
#include "display/models/media_text_layout.h"
#include "display/models/strip_layout.h"
#include "display/touch/keypad.h"
#include "display/touch/touch_areas.h"
#include "state/record_types.h"

namespace dashview {

// How the model's screen selection decides.
enum class SelectionRule : uint8_t {
    // Models 4 and 6: the strip is placed as soon as a trigger is seen, the full display by the
    // menu record and the held-up request, and the change of kind is settled by a table.
    PlaceAtOnce,
    // Model 8: the kind is chosen first and the window placed once at the end.
    SettleAtEnd,
};

// How a changed climate record is told from a resent one.
enum class ClimateChangeRule : uint8_t {
    // With AUTO (byte 0 bit 6) bytes 1..4 are compared, without it bytes 0..6.
    AutoComparesTemperatures,
    // As above, but a fresh AUTO counts as a change, and without AUTO bits 0x93 of byte 0 must
    // be equal as well.
    AutoEdgeAndModeBits,
};

struct SelectionProfile {
    SelectionRule rule;
    ClimateChangeRule climateChange;
    uint32_t stripTriggerBits;       // dirty bits that bring up the strip
    uint8_t stripSources[4];         // audio sources (0xA5 byte 0) that bring up the strip,
    uint8_t stripSourceCount;        //   the first stripSourceCount of them
    bool powerKeyToggles;            // hard key 3 shows and hides the full display
    bool indicatorSetsKeypad;        // the power indicator enables and disables the keypad
    bool anyIndicatorChangeToggles;  // false: only a fall of the indicator toggles
};

// Where the window goes for the full display and for the strips.
struct WindowPlacements {
    WindowPlace full;
    WindowPlace strip;
    bool stripByViewHalf;  // the strip goes to y = stripLowerY unless viewHalf is '0'
    int16_t stripLowerY;
};

// What a touch on the screens does for this model (besides the service area, which every
// model has).
struct TouchProfile {
    TouchRect closeArea;    // on the full display: hides it
    bool closeClicks;       // the close area plays the click
    bool closeEndsRequest;  // a close also ends a held-up full display
    bool togglesView;       // elsewhere, a touch switches full display and strip
};

// The version line of the service area: its background when shown and when erased again.
struct VersionLineSlots {
    SlotAt shown;
    SlotAt erased;
};

struct ModelProfile {
    uint8_t model;
    const char16_t* libraryFile;  // in the program's directory
    const uint16_t* bitmapIds;    // the model's BitmapIdTable
    WindowPlacements placements;
    SelectionProfile selection;
    TouchProfile touch;
    VersionLineSlots versionLine;
    // The touch keypad (model 4): its buttons and its picture; none where keypadCount is 0.
    const KeypadButton* keypad;
    size_t keypadCount;
    SlotAt keypadPicture;
    // The screens' tables.
    const FullDisplayLayout& full;
    const StripLayout& strip;
    const ClimateLayout& climate;
    const MediaTextLayout& mediaText;
};

// What the models share: the full display over the whole screen, the 71-pixel strip at the
// top (models 4 and 6), and the records that bring up the strip on every model (models 4 and 6
// add the navigation-control record).
constexpr WindowPlace kFullScreen = {0, 0, 800, 480};
constexpr WindowPlacements kTopStrip71 = {
    .full = kFullScreen, .strip = {0, 0, 800, 71}, .stripByViewHalf = false, .stripLowerY = 0};
constexpr uint32_t kStripTriggers =
    kDirtyVolume | kDirtyText | kDirtyStatusMessage | kDirtyRadio | kDirtyDiscChanger;

extern const ModelProfile kModel4Profile;
extern const ModelProfile kModel6Profile;
extern const ModelProfile kModel8Profile;

// The profile of model 4, 6 or 8; null for a model this program does not serve.
const ModelProfile* ProfileFor(uint8_t model);

}  // namespace dashview
