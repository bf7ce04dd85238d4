#pragma once
// The full display (display kind 32): audio source, track, settings, status messages, menus.
// One engine for models 4, 6 and 8; it reads the model's tables through the screen context.
#include "display/screens/screen_context.h"

namespace dashview {

void drawFullDisplay(ScreenContext& screen);

}  // namespace dashview
