#pragma once
// DecodePending: drains the packet ring into TripState on the UI thread, each time the main
// window handles WM_TRIP_PACKET. Files the first 13 bytes of every record into its row, sets
// the type's dirty bit and applies the few immediate effects (model and board version with
// the answer to the launcher, text mode, the heap copy of the text record, hard keys).
// Drawing is the caller's next step.
#include "link/packet_ring.h"
#include "state/trip_state.h"

namespace dashview {

// The payload an 0xA6 copy can hold: a ring slot less the record header.
constexpr size_t kMaxTextRecordPayload = PacketRing::kSlotSize - 3;

// Drains the ring of state.link. Holds decoderLock while it drains; the number of records is taken
// once, at the start
// ("QueUe num=%d\r\n" when more than one waits). Records pushed meanwhile wait for the next
// WM_TRIP_PACKET.
void DecodePending(TripState& state);
// The same over a ring of the caller's.
void DecodePending(TripState& state, PacketRing& ring);

// Files one record as popped from the ring (a whole slot).
void FileRecord(TripState& state, std::span<const uint8_t, PacketRing::kSlotSize> slot);

}  // namespace dashview
