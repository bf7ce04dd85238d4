#pragma once
// The readings of the climate record drawn by a layout: the set temperatures (HIGH, LOW, the
// number, Celsius or Fahrenheit), the fan and the flag icons (only while the fan runs), the
// outside temperature, the air-flow mode and the trailing flag. The climate strip draws them
// over its background; the full display uses them with a layout of its own.
#include <cstdint>

#include "display/models/climate_layout.h"
#include "display/screens/screen_context.h"

namespace dashview {

// payload: payload byte 0 of the 0xAA record onwards (10 bytes).
void DrawClimateReadings(ScreenContext& screen, const ClimateLayout& layout,
                         const uint8_t* payload);

}  // namespace dashview
