#pragma once
// The handlers of the full display, one per record type, shared by its files. Each draws its
// region of the back buffer from the stored record; the pass (full_display.cpp) clears the
// dirty bit and calls them in the model's order.
#include <cstdint>

#include "display/screens/screen_context.h"

namespace dashview {

// What a handler tells the pass.
enum class PassStep : uint8_t {
    Continue,
    EndPass,  // the later handlers wait for the next pass (their bits stay set)
};

void DrawClock(ScreenContext& screen, bool recordChanged);
void DrawLargeClock(ScreenContext& screen);
PassStep DrawAudioSource(ScreenContext& screen);
void DrawPlayTime(ScreenContext& screen);
void DrawDiscChanger(ScreenContext& screen);
void DrawStatusIcons(ScreenContext& screen);
void DrawMediaModeIcon(ScreenContext& screen, int16_t x, int16_t y);
PassStep DrawTitleText(ScreenContext& screen);
void DrawRadio(ScreenContext& screen);
void DrawVolume(ScreenContext& screen);
void DrawClimate(ScreenContext& screen);
void DrawStatusMessage(ScreenContext& screen);
void DrawAudioMenu(ScreenContext& screen);
void DrawNavigation(ScreenContext& screen);

}  // namespace dashview
