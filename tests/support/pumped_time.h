#pragma once
// Time for tests of windows on the local window system with the manual clock.
#include <algorithm>
#include <cstdint>

#include "platform/clock.h"
#include "platform/window_system.h"

namespace dashview::testing {

// Lets ms of manual clock time pass in steps of 100 ms, pumping the queued messages after
// each step, so that timers and the work they post run in the order they would.
inline void ElapsePumping(uint32_t ms) {
    for (uint32_t step = 0; step < ms; step += 100) {
        Clock::Get().Advance(std::min<uint32_t>(100, ms - step));
        PumpMessages();
    }
}

}  // namespace dashview::testing
