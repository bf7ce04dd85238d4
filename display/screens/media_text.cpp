#include "display/screens/media_text.h"

namespace dashview {

// Draws nothing yet; the block arrives with its tables.
void drawMediaText(ScreenContext& /*screen*/, uint8_t /*mode*/) {}

}  // namespace dashview
