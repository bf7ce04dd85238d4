#pragma once
// The media text block: the texts of the 0xA6 record, drawn by the full display and the strip.
// mode: ' ' the title block of the full display, '!' that of the strip, 'F' the saved phone
// text, '@' the Bluetooth device list (and 'G' on model 4).
#include <cstdint>

#include "display/screens/screen_context.h"

namespace dashview {

void drawMediaText(ScreenContext& screen, uint8_t mode);

}  // namespace dashview
