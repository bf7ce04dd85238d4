// The generated table against an independent run of the system's iconv, and against what
// holds without iconv (which is also the generator's source): the order of the syllables and
// values from the standard's own chart.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <set>
#include <vector>

#include "display/hangul_code_table.h"

namespace dashview {
namespace {

// The UTF-16 unit iconv gives for one two-byte code, or -1.
int IconvUnit(const char* charset, uint16_t code) {
    iconv_t cd = iconv_open("UTF-16BE", charset);
    if (cd == reinterpret_cast<iconv_t>(-1)) return -1;
    char in[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    unsigned char out[4] = {};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    size_t inLeft = 2, outLeft = sizeof out;
    size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (result == static_cast<size_t>(-1) || inLeft != 0 || outLeft != 2) return -1;
    return out[0] << 8 | out[1];
}

bool IsSyllableCode(uint16_t code) {
    unsigned lead = code >> 8, trail = code & 0xFF;
    return lead >= 0xB0 && lead <= 0xC8 && trail >= 0xA1 && trail <= 0xFE;
}

const uint16_t kExtraCodes[] = {0xB6A0, 0xB7A0, 0xB8A0};

TEST(HangulCodeTable, EverySyllableMapsAsIconvSays) {
    size_t checked = 0;
    for (unsigned lead = 0xB0; lead <= 0xC8; ++lead) {
        for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
            uint16_t code = static_cast<uint16_t>(lead << 8 | trail);
            uint16_t index = LookupHangulCode(code);
            ASSERT_NE(index, kHangulCodeNotFound) << std::hex << code;
            EXPECT_EQ(HangulCodeTable[index].character, IconvUnit("EUC-KR", code))
                << std::hex << code;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 2350u);
}

// KS X 1001 orders its 2350 syllables as Unicode does: row by row (lead 0xB0 to 0xC8), each
// row from trail 0xA1 to 0xFE, the characters rise strictly from U+AC00 to U+D79D.
TEST(HangulCodeTable, SyllablesRiseStrictlyInRowOrderWithoutIconv) {
    std::vector<uint16_t> characters;
    for (unsigned lead = 0xB0; lead <= 0xC8; ++lead)
        for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
            uint16_t index = LookupHangulCode(static_cast<uint16_t>(lead << 8 | trail));
            ASSERT_NE(index, kHangulCodeNotFound) << std::hex << lead << trail;
            characters.push_back(HangulCodeTable[index].character);
        }
    ASSERT_EQ(characters.size(), 2350u);
    EXPECT_EQ(characters.front(), 0xAC00);
    EXPECT_EQ(characters.back(), 0xD79D);
    for (size_t i = 1; i < characters.size(); ++i)
        EXPECT_LT(characters[i - 1], characters[i]) << "syllable " << i;
}

TEST(HangulCodeTable, SpotValuesFromTheChart) {
    struct Spot {
        uint16_t code;
        uint16_t character;
    };
    const Spot spots[] = {
        {0xB0A1, 0xAC00},  // 가
        {0xB0A2, 0xAC01},  // 각
        {0xB1DB, 0xAE00},  // 글
        {0xB3AA, 0xB098},  // 나
        {0xB4D9, 0xB2E4},  // 다
        {0xB6F3, 0xB77C},  // 라
        {0xB8B6, 0xB9C8},  // 마
        {0xB9D9, 0xBC14},  // 바
        {0xBBE7, 0xC0AC},  // 사
        {0xBDED, 0xC3C0},  // 쏀
        {0xBEC6, 0xC544},  // 아
        {0xC0DA, 0xC790},  // 자
        {0xC2F7, 0xCC28},  // 차
        {0xC7CF, 0xD558},  // 하
        {0xC7D1, 0xD55C},  // 한
        {0xC8FE, 0xD79D},  // 힝
    };
    for (const Spot& spot : spots) {
        uint16_t index = LookupHangulCode(spot.code);
        ASSERT_NE(index, kHangulCodeNotFound) << std::hex << spot.code;
        EXPECT_EQ(HangulCodeTable[index].character, spot.character) << std::hex << spot.code;
    }
}

TEST(HangulCodeTable, ExtraCodesComeRightBeforeTheirRow) {
    for (uint16_t code : kExtraCodes) {
        uint16_t index = LookupHangulCode(code);
        ASSERT_NE(index, kHangulCodeNotFound) << std::hex << code;
        EXPECT_EQ(HangulCodeTable[index].character, IconvUnit("CP949", code));
        EXPECT_EQ(LookupHangulCode(static_cast<uint16_t>(code + 1)), index + 1);
    }
    EXPECT_EQ(HangulCodeTable[LookupHangulCode(0xB6A0)].character, 0xD16D);
    EXPECT_EQ(HangulCodeTable[LookupHangulCode(0xB7A0)].character, 0xD1CF);
    EXPECT_EQ(HangulCodeTable[LookupHangulCode(0xB8A0)].character, 0xD229);
}

TEST(HangulCodeTable, AscendingAndEndedByTheMarker) {
    ASSERT_EQ(HangulCodeTable[kHangulCodeTableSize - 1].code, kHangulTableEnd);
    for (size_t i = 1; i + 1 < kHangulCodeTableSize; ++i)
        EXPECT_LT(HangulCodeTable[i - 1].code, HangulCodeTable[i].code) << i;
    EXPECT_EQ(HangulCodeTable[0].code, 0xB0A1);
    EXPECT_EQ(HangulCodeTable[0].character, 0xAC00);
    EXPECT_EQ(HangulCodeTable[kHangulCodeTableSize - 2].code, 0xC8FE);
    EXPECT_EQ(HangulCodeTable[kHangulCodeTableSize - 2].character, 0xD79D);
}

TEST(HangulCodeTable, HoldsNothingElse) {
    std::set<uint16_t> extras(std::begin(kExtraCodes), std::end(kExtraCodes));
    size_t found = 0;
    for (uint32_t code = 0; code <= 0xFFFF; ++code) {
        bool expected = IsSyllableCode(static_cast<uint16_t>(code)) || extras.count(code);
        bool present = LookupHangulCode(static_cast<uint16_t>(code)) != kHangulCodeNotFound;
        if (present != expected) ADD_FAILURE() << std::hex << code;
        found += present;
    }
    EXPECT_EQ(found, 2353u);
}

}  // namespace
}  // namespace dashview
