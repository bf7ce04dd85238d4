// Model 4: the layout of the second display (display kind 33), the strip.
#include "display/models/strip_layout.h"

namespace dashview {

const StripLayout kModel4Strip = {};

}  // namespace dashview
