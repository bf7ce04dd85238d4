#pragma once
// The screen selection: from the dirty bits, which display kind is wanted, whether the popup
// is shown, hidden or resized, and which pending bits come back when the kind changes. One
// engine for every model; the model's SelectionProfile says where they differ.
#include "display/models/model_profile.h"
#include "display/window_services.h"
#include "state/trip_state.h"

namespace dashview {

void selectScreen(TripState& state, const ModelProfile& profile, WindowServices& window);

}  // namespace dashview
