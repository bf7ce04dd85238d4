#pragma once
// The second display (display kind 33): the audio strip that pops up for a moment with the
// volume, a new title, a status message, the radio, the disc changer, the navigation-control
// notice or the power-off clock. One engine for models 4, 6 and 8; what differs is the
// model's StripLayout (display/models/strip_layout.h), read through the screen context.
//
// The strip is drawn incrementally: each block belongs to one record and is drawn only when
// that record's dirty bit is set, clearing it; the source icon and the disc changer are drawn
// on every call once known. Everything goes into the back buffer, presented at the end.
#include <cstdint>

#include "display/screens/screen_context.h"

namespace dashview {

// Nothing unless displayReady and displayEnabled are both set. Otherwise the background (once
// per strip), the model's blocks in its order, and the present. A text bit without a stored
// text, and model 8's power-off clock, end the call early (still presented); the bits of the
// blocks not reached stay set for the next call.
void drawSecondDisplay(ScreenContext& screen);

// The media text block the strip calls (modes '!', 'F', 'H').
using StripMediaText = void (*)(ScreenContext& screen, uint8_t mode);
// As above with another media text block in place of drawMediaText: tests look at the
// strip's own draws with it.
void drawSecondDisplay(ScreenContext& screen, StripMediaText mediaText);

}  // namespace dashview
