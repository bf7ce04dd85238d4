#pragma once
// Forwarding of the vehicle's hard keys (record 0xAB) to the other programs of the head unit
// as broadcasts of their registered messages.
#include "state/trip_state.h"

namespace dashview {

// Called by the decoder right after it stored an 0xAB record (bit 0x0800 set). Clears the
// bit and broadcasts the key's message; key 7 opens a speaker-off period announced by
// "TRIP_HR_START" before its message, key 8 closes it with "TRIP_HR_END" after its message.
// Key 3 only sets powerKeyPending; a code outside 1..8 gives one debug line.
void forwardHardKey(TripState& state);

}  // namespace dashview
