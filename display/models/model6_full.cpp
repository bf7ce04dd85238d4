// Model 6: the layout of the full display (display kind 32).
#include "display/models/full_layout.h"

namespace dashview {

const FullDisplayLayout kModel6Full = {};

}  // namespace dashview
