#include "display/screens/full_display.h"

#include "display/screens/full_display_parts.h"

namespace dashview {
namespace {

// Runs the handler of one dirty bit; its bit is cleared first.
PassStep RunHandler(ScreenContext& screen, uint32_t bit) {
    switch (bit) {
        case kDirtyClock:
            DrawClock(screen, true);
            return PassStep::Continue;
        case kDirtyAudioSource:
            return DrawAudioSource(screen);
        case kDirtyPlayTime:
            DrawPlayTime(screen);
            return PassStep::Continue;
        case kDirtyDiscChanger:
            DrawDiscChanger(screen);
            return PassStep::Continue;
        case kDirtyStatusBits:
            DrawStatusIcons(screen);
            return PassStep::Continue;
        case kDirtyText:
            return DrawTitleText(screen);
        case kDirtyRadio:
            DrawRadio(screen);
            return PassStep::Continue;
        case kDirtyVolume:
            DrawVolume(screen);
            return PassStep::Continue;
        case kDirtyClimate:
            DrawClimate(screen);
            return PassStep::Continue;
        case kDirtyStatusMessage:
            DrawStatusMessage(screen);
            return PassStep::Continue;
        case kDirtyAudioMenu:
            DrawAudioMenu(screen);
            return PassStep::Continue;
        case kDirtyNavigation:
            DrawNavigation(screen);
            return PassStep::Continue;
        default:
            return PassStep::Continue;
    }
}

}  // namespace

void drawFullDisplay(ScreenContext& screen) {
    TripState& state = screen.state;
    if (state.displayReady == 0 || state.displayEnabled == 0) return;
    const FullDisplayLayout& layout = screen.profile.full;
    if (state.frameDrawn == 0) {
        state.frameDrawn = 1;
        Draw(screen, layout.background);
    }
    for (uint32_t bit : layout.handlers) {
        if (bit == 0) break;
        if (bit == kDirtyClock) {
            // The clock is drawn on every pass; its record only when it came.
            const bool changed = (state.changedFlags & bit) != 0;
            state.changedFlags &= ~bit;
            DrawClock(screen, changed);
            continue;
        }
        if ((state.changedFlags & bit) == 0) continue;
        state.changedFlags &= ~bit;
        if (RunHandler(screen, bit) == PassStep::EndPass) break;
    }
    screen.window.Present();
}

}  // namespace dashview
