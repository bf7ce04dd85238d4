#pragma once
// Acceptance of a complete received frame: CRC check, unescaping into a TripRecord, storage in
// the ring and notice to the main window.
#include <cstdint>
#include <span>

#include "link/packet_ring.h"
#include "link/private_messages.h"

namespace dashview {

// frame: L + 7 bytes as collected by the receive machine. On a CRC mismatch writes
// "CRC16 is not different(%4x/%x%x)\r\n" and returns false, storing nothing. Otherwise pushes
// the record and posts kWmTripPacket (wParam 0, lParam 0) to target (when there is one); returns
// true.
bool AcceptFrame(std::span<const uint8_t> frame, PacketRing& ring, MessageTarget* target);

}  // namespace dashview
