// Model 6: the layout of the second display (display kind 33), the strip.
#include "display/models/strip_layout.h"

namespace dashview {

const StripLayout kModel6Strip = {};

}  // namespace dashview
