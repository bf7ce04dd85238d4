#pragma once
// The third display (display kind 34): the climate strip.
// One engine for models 4, 6 and 8; it reads the model's tables through the screen context.
#include "display/screens/screen_context.h"

namespace dashview {

void drawThirdDisplay(ScreenContext& screen);

}  // namespace dashview
