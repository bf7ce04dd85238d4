#pragma once
// The display dispatcher: runs after every decoded packet, after the inter-program show
// request and from the main window's timers.
#include "display/window_services.h"
#include "state/trip_state.h"

namespace dashview {

// 1. On the first 0xA0 record that names model 4, 6 or 8 (dirty bit 0x1) the model's library is
//    loaded and its bitmap-id table selected; nothing happens until that has succeeded.
// 2. displayReady is set once changedFlags first reaches 0x426.
// 3. The model's screen selection, then the renderer of displayKind (32, 33 or 34; any other
//    kind draws nothing). The renderers need the back buffer, the fonts and the library.
void drawCurrentDisplay(TripState& state, WindowServices& window);

}  // namespace dashview
