#pragma once
// What a renderer is given: the state it reads and whose dirty bits it clears, the model's
// profile and tables, the back buffer, the model library, the fonts and the main window's
// services. Renderers reach nothing else (not the link, not the settings file).
#include "display/model_library.h"
#include "display/models/model_profile.h"
#include "display/text_fonts.h"
#include "display/window_services.h"
#include "platform/dc.h"
#include "state/trip_state.h"

namespace dashview {

struct ScreenContext {
    TripState& state;
    const ModelProfile& profile;
    Dc& back;
    ModelLibrary& library;
    TextFonts& fonts;
    WindowServices& window;
};

// Draws a table row into the back buffer: 1 drawn, -1 not (no slot, no such bitmap).
int Draw(ScreenContext& screen, const SlotAt& slot);
// The part of a slot's bitmap; width replaces part.width (a bar that grows with a value).
int DrawPart(ScreenContext& screen, const SlotPartAt& part, int width);
// A label in its box, with the box's font, colour and alignment.
int Label(ScreenContext& screen, const TextBox& box, const char16_t* text);

}  // namespace dashview
