#pragma once
#include "platform/module.h"

namespace dashview {

// The click of a touch: WAVE resource 143 of the program's resources, played without
// waiting (a new click cuts the one playing). Without the resource: no sound, nothing said.
void playClickSound(const Module& resourceInstance);

}  // namespace dashview
