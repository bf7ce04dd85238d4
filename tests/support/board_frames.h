#pragma once
// Frames as the board puts them on the line, for tests that feed a link or a receive path.
#include <cstdint>
#include <vector>

#include "link/framing.h"

namespace dashview::testing {

// The whole frame of one record: escaped, with its CRC and markers.
inline std::vector<uint8_t> Frame(uint8_t type, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> out(payload.size() * 2 + kFrameOverhead);
    out.resize(BuildFrame(type, payload, out));
    return out;
}

}  // namespace dashview::testing
