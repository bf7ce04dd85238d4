#pragma once
// Update blocks as the firmware loader receives them: 'S', the record type digit, the byte
// count, then count bytes of address, data and checksum. Also their text form (one line of
// an S-record file), which the loader writes out and the tests build blocks from.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tripsim {

// True when the block is a well-formed record: 'S', a known type digit, a count that equals
// the bytes that follow and leaves room for the type's address, and a checksum that makes
// count + address + data + checksum sum to 0xFF (mod 256). Otherwise `why` says what is wrong.
bool CheckBlock(const uint8_t* block, size_t length, std::string& why);

// The text line of a block: "S1" + hex digits (upper case) + CR LF.
std::string BlockToLine(const uint8_t* block, size_t length);

// Splits S-record text (CR LF lines) into blocks; false with `why` at the first line that is
// not "S", a digit, an even number of hex digits and CR LF.
bool TextToBlocks(std::string_view text, std::vector<std::vector<uint8_t>>& blocks,
                  std::string& why);

// A well-formed record line of type `type` (1, 2 or 3) with its checksum.
std::string MakeRecordLine(int type, uint32_t address, const std::vector<uint8_t>& data);

}  // namespace tripsim
