#include "display/screens/third_display.h"

namespace dashview {

void drawThirdDisplay(ScreenContext& /*screen*/) {}

}  // namespace dashview
