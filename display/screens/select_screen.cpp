#include "display/screens/select_screen.h"

namespace dashview {

void selectScreen(TripState& /*state*/, const ModelProfile& /*profile*/,
                  WindowServices& /*window*/) {}

}  // namespace dashview
