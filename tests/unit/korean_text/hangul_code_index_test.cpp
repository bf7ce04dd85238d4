// The constant-time lookup must give exactly the answer of a scan of the table, for every
// two-byte code there is: hits, misses, the extra codes at trail 0xA0, and codes far outside
// the Korean ranges.
#include <gtest/gtest.h>

#include <cstdint>

#include "display/hangul_code_table.h"

namespace dashview {
namespace {

TEST(HangulCodeIndex, AgreesWithTheScanOnEveryCode) {
    int mismatches = 0;
    for (uint32_t code = 0; code <= 0xFFFF; ++code) {
        const uint16_t expected = LookupHangulCodeByScan(static_cast<uint16_t>(code));
        const uint16_t got = LookupHangulCode(static_cast<uint16_t>(code));
        if (got != expected && ++mismatches <= 10) {
            ADD_FAILURE() << std::hex << "code 0x" << code << ": index " << got << ", scan "
                          << expected;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(HangulCodeIndex, FindsTheTableEdgesAndMissesAround) {
    struct Case {
        uint16_t code;
        bool found;
    };
    // First and last syllables, a lead byte's edges, the extra CP949 codes, and neighbours that
    // no table holds.
    const Case cases[] = {{0xB0A1, true},  {0xC8FE, true},  {0xB0FE, true},  {0xB6A0, true},
                          {0xB8A0, true},  {0xB0A0, false}, {0xB9A0, false}, {0xC8FF, false},
                          {0xC9A1, false}, {0xAFFE, false}, {0x0000, false}, {0xFFFF, false}};
    for (const Case& c : cases) {
        const uint16_t index = LookupHangulCode(c.code);
        EXPECT_EQ(index != kHangulCodeNotFound, c.found) << std::hex << c.code;
        if (c.found) {
            EXPECT_EQ(HangulCodeTable[index].code, c.code) << std::hex << c.code;
        }
    }
}

}  // namespace
}  // namespace dashview
