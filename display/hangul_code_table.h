#pragma once
// The program's own table of two-byte Korean codes: the Hangul syllables of KS X 1001
// (EUC-KR form, lead * 256 + trail) and three codes of code page 949 at trail byte 0xA0,
// each with its UTF-16 unit. Generated at build time (tools/hangul), ended by code 0xFFFF.
#include <cstddef>
#include <cstdint>

namespace dashview {

struct HangulCodePair {
    uint16_t code;
    uint16_t character;
};

constexpr uint16_t kHangulTableEnd = 0xFFFF;
constexpr uint16_t kHangulCodeNotFound = 0xFFFF;
// 2350 syllables, 3 extra codes, the end pair.
constexpr size_t kHangulCodeTableSize = 2350 + 3 + 1;

extern const HangulCodePair HangulCodeTable[kHangulCodeTableSize];

// Index of the first pair whose code equals `code`, or kHangulCodeNotFound. Constant time: a
// direct index over the lead and trail bytes, built from the table on the first call.
uint16_t LookupHangulCode(uint16_t code);

// The same answer by a plain scan from the start of the table; the reference the index is
// held against, and the baseline of the benchmark.
uint16_t LookupHangulCodeByScan(uint16_t code);

}  // namespace dashview
