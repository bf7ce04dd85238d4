#pragma once
// The book-keeping of a change of display kind (models 4 and 6): what the screen that comes up
// must draw again, as a table of old kind, new kind and actions.
#include <cstdint>

#include "state/trip_state.h"

namespace dashview {

// The actions of a change, applied in the order listed here.
enum KindChangeAction : uint8_t {
    kClearFrameDrawn = 0x01,   // the full display's background is drawn again
    kClearFrameDrawn2 = 0x02,  // the strip's background is drawn again
    kRestoreDeferred = 0x04,   // changedFlags |= deferredFlags
    kRedrawClimate = 0x08,     // changedFlags |= the climate bit
    kRemarkText = 0x10,        // remarkTextContent()
    kDropSourceInInfo = 0x20,  // with stringInfoMode 1, the audio-source bit is cleared
};

struct KindChange {
    DisplayKind from;
    DisplayKind to;
    uint8_t actions;  // KindChangeAction bits
};
extern const KindChange kKindChanges[6];

// Applies the row for (from, to); nothing when the kind stayed or the pair has no row.
void ApplyKindChange(TripState& state, DisplayKind from, DisplayKind to);

}  // namespace dashview
