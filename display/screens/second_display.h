#pragma once
// The second display (display kind 33): the strip of short notifications.
// One engine for models 4, 6 and 8; it reads the model's tables through the screen context.
#include "display/screens/screen_context.h"

namespace dashview {

void drawSecondDisplay(ScreenContext& screen);

}  // namespace dashview
