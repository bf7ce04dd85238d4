#pragma once
// The layout of the media text block (the texts of the 0xA6 record), one table per model. The
// tables are filled in with the screen's engine (display/screens/).
#include <cstdint>

#include "display/models/layout_types.h"

namespace dashview {

struct MediaTextLayout {};

extern const MediaTextLayout kModel4MediaText;
extern const MediaTextLayout kModel6MediaText;
extern const MediaTextLayout kModel8MediaText;

}  // namespace dashview
