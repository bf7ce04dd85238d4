// Model 6: the layout of the second display (display kind 33), the strip; the table itself is
// in model6_strip.h, which model 4's strip starts from.
#include "display/models/model6_strip.h"

namespace dashview {

constinit const StripLayout kModel6Strip = model6_strip::kLayout;

}  // namespace dashview
