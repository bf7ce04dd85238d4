#include "display/screens/third_display.h"

#include "display/screens/climate_readings.h"

namespace dashview {

void drawThirdDisplay(ScreenContext& screen) {
    TripState& state = screen.state;
    if (state.displayReady == 0 || state.displayEnabled == 0) return;
    const ClimateLayout& layout = screen.profile.climate;
    if (state.frameDrawn2 == 0) {
        state.frameDrawn2 = 1;
        Draw(screen, layout.background);
    }
    // Only a new climate record is drawn, always whole from the background.
    if ((state.changedFlags & kDirtyClimate) != 0) {
        state.changedFlags &= ~kDirtyClimate;
        state.climateShown = 1;
        Draw(screen, layout.background);
        DrawClimateReadings(screen, layout, state.Row(kRecordClimate) + PayloadByte(0));
    }
    screen.window.Present();
}

}  // namespace dashview
