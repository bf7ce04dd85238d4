#pragma once
#include "state/trip_state.h"

namespace dashview {

// Sets again the dirty bit of the record that textMode names ('A' 0xA8, 'B' 0xA6, 'C' 0xA9,
// 'D' 0xA7, 'E' 0xA5), so that the current text is drawn again after a change of display.
void remarkTextContent(TripState& state);

}  // namespace dashview
