// The full display's climate handler (record 0xAA): the climate readings of the model's
// full-display layout over its background (the set temperatures and the fan when the fan
// runs, then the outside temperature with its indicator and the air flow).
#include "display/screens/climate_readings.h"
#include "display/screens/full_display_parts.h"

namespace dashview {

void DrawClimate(ScreenContext& screen) {
    const ClimateLayout& layout = screen.profile.full.climate;
    Draw(screen, layout.background);
    DrawClimateReadings(screen, layout, screen.state.Row(kRecordClimate) + PayloadByte(0));
}

}  // namespace dashview
