#include "display/screens/full_display.h"

namespace dashview {

// Draws nothing yet; the screen arrives with its tables.
void drawFullDisplay(ScreenContext& /*screen*/) {}

}  // namespace dashview
