#pragma once
// The layout of the second display (display kind 33), the strip, one table per model. The tables
// are filled in with the screen's engine (display/screens/).
#include <cstdint>

#include "display/models/layout_types.h"

namespace dashview {

struct StripLayout {};

extern const StripLayout kModel4Strip;
extern const StripLayout kModel6Strip;
extern const StripLayout kModel8Strip;

}  // namespace dashview
