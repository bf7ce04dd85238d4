#pragma once
// The text record (0xA6): sub-kind, string mode, the mode's header fields, a counted first
// string and an optional marked second string. The modes the display knows have a table
// row (header size, number fields, which codings they carry and the byte that announces
// 16-bit text); any other mode is built from explicit header bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/tripsim/script_args.h"
#include "tools/tripsim/text_codec.h"

namespace tripsim {

enum class TextNumber { None, File, FileOfTotal };

struct TextModeRow {
    std::vector<uint8_t> modes;
    int headerSize;      // h: the first string's length byte sits at record offset h + 2
    TextNumber number;   // file number at record offsets 5, 6 (and the total at 7, 8)
    int wideFlagOffset;  // record offset of the byte that says "16-bit text", or -1
    uint8_t wideFlagValue;
    TextCoding plain;  // the coding of the first string when the flag is not set
};

// The row for a string mode, or null when the mode has no row (built from header bytes).
const TextModeRow* FindTextMode(uint8_t mode);

// The text verb: "text mode M ..." (see the README for the forms).
bool EncodeTextRecord(ArgReader& args, std::vector<uint8_t>& payload);

// A text record payload in the verb's own form; empty when it has no such form (a mode
// without a table row, lengths that do not fit), which callers show as raw bytes.
std::string DescribeTextRecord(const uint8_t* payload, size_t length);

}  // namespace tripsim
