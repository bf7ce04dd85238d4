#pragma once
// Frames as the board puts them on the line, for tests that feed a link or a receive path.
#include <cstdint>
#include <span>
#include <vector>

#include "link/accept_frame.h"
#include "link/framing.h"
#include "link/packet_ring.h"
#include "platform/messages.h"

namespace dashview::testing {

// The whole frame of one record: escaped, with its CRC and markers.
inline std::vector<uint8_t> Frame(uint8_t type, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> out(payload.size() * 2 + kFrameOverhead);
    out.resize(BuildFrame(type, payload, out));
    return out;
}

// One record received as the line would bring it: framed, then taken by the link's own
// acceptance (CRC check, unescaping, push into the ring, WM_TRIP_PACKET posted to target).
// False when the frame could not be built or was refused.
inline bool ReceiveRecord(PacketRing& ring, MessageTarget* target, uint8_t type,
                          const std::vector<uint8_t>& payload) {
    const std::vector<uint8_t> frame = Frame(type, payload);
    return !frame.empty() && AcceptFrame(frame, ring, target);
}

}  // namespace dashview::testing
