#include "display/screens/second_display.h"

namespace dashview {

// Draws nothing yet; the screen arrives with its tables.
void drawSecondDisplay(ScreenContext& /*screen*/) {}

}  // namespace dashview
