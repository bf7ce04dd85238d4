#pragma once
// Readable accounts of what travels on the line: the board's records in the script's own
// verb form (so a decoded capture reads like a scenario), and the frames the display sends.
#include <cstdint>
#include <string>

namespace tripsim {

std::string DescribeRecord(uint8_t type, const uint8_t* payload, size_t length);

// A frame from the display: status request, acknowledgement, key frame (with the keypad
// button it stands for), update frames; anything else as a record.
std::string DescribeDisplayFrame(uint8_t type, const uint8_t* payload, size_t length);

// "0x52 (button 3, id 1004)", "0x40 (release)", "0x12 (no button)".
std::string DescribeKey(uint8_t code);

std::string HexBytes(const uint8_t* bytes, size_t count);

}  // namespace tripsim
