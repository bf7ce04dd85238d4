#include "display/screens/screen_context.h"

#include "display/bitmap_slots.h"

namespace dashview {

int Draw(ScreenContext& screen, const SlotAt& slot) {
    if (!IsSlot(slot)) return -1;
    return DrawBitmap(screen.state, screen.back, slot.x, slot.y, slot.row, slot.column);
}

int DrawPart(ScreenContext& screen, const SlotPartAt& part, int width) {
    return DrawBitmapPart(screen.state, screen.back, part.x, part.y, part.srcX, part.srcY, width,
                          part.height, part.row, part.column);
}

int Label(ScreenContext& screen, const TextBox& box, const char16_t* text) {
    return screen.fonts.DrawLabel(screen.back, box.left, box.top, box.right, box.bottom, box.colour,
                                  box.font, text, box.format);
}

}  // namespace dashview
