#pragma once
// The layout of the full display (display kind 32), one table per model. The tables are filled in
// with the screen's engine (display/screens/).
#include <cstdint>

#include "display/models/layout_types.h"

namespace dashview {

struct FullDisplayLayout {};

extern const FullDisplayLayout kModel4Full;
extern const FullDisplayLayout kModel6Full;
extern const FullDisplayLayout kModel8Full;

}  // namespace dashview
