#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "display/trip_text.h"
#include "support/case_names.h"

namespace dashview {
namespace {

struct TextCase {
    const char* name;
    TextEncoding encoding;
    std::vector<uint8_t> bytes;
    std::u16string expected;  // units before the terminating null
};

std::u16string Units(std::initializer_list<char16_t> units) {
    return std::u16string(units);
}

const TextCase kCases[] = {
    {"first syllable", TextEncoding::Hangul, {0xB0, 0xA1}, Units({0xAC00})},
    {"last syllable", TextEncoding::Hangul, {0xC8, 0xFE}, Units({0xD79D})},
    {"syllable inside", TextEncoding::Hangul, {0xBD, 0xED}, Units({0xC3C0})},
    {"ascii around a syllable",
     TextEncoding::Hangul,
     {0x41, 0xB0, 0xA1, 0x42},
     Units({0x0041, 0xAC00, 0x0042})},
    {"zero-led unit", TextEncoding::Hangul, {0x00, 0x41}, Units({0x0041})},
    {"zero unit", TextEncoding::Hangul, {0x00, 0x00}, Units({0x0000})},
    {"symbol passes through", TextEncoding::Hangul, {0xA1, 0xA1}, Units({0xA1A1})},
    {"code page 949 extra", TextEncoding::Hangul, {0xB6, 0xA0}, Units({0xD16D})},
    {"code page 949 extra B7", TextEncoding::Hangul, {0xB7, 0xA0}, Units({0xD1CF})},
    {"code page 949 extra B8", TextEncoding::Hangul, {0xB8, 0xA0}, Units({0xD229})},
    {"code not in the table", TextEncoding::Hangul, {0xB5, 0xA0}, Units({0xB5A0})},
    {"lead byte ends the text", TextEncoding::Hangul, {0x41, 0xB0}, Units({0x0041, 0xB000})},
    {"empty hangul", TextEncoding::Hangul, {}, Units({})},
    {"big-endian units", TextEncoding::Utf16Be, {0xAC, 0x00, 0x00, 0x41}, Units({0xAC00, 0x0041})},
    {"little-endian units",
     TextEncoding::Utf16Le,
     {0x00, 0xAC, 0x41, 0x00},
     Units({0xAC00, 0x0041})},
    {"little-endian odd count", TextEncoding::Utf16Le, {0x41, 0x00, 0x42}, Units({0x0041})},
    {"big-endian odd count", TextEncoding::Utf16Be, {0xAC, 0x00, 0x41}, Units({0xAC00})},
    {"empty little-endian", TextEncoding::Utf16Le, {}, Units({})},
    {"empty big-endian", TextEncoding::Utf16Be, {}, Units({})},
    {"ascii", TextEncoding::Ascii, {0x54, 0x72, 0x69, 0x70}, u"Trip"},
    {"ascii keeps a zero byte",
     TextEncoding::Ascii,
     {0x41, 0x00, 0x42},
     Units({0x0041, 0x0000, 0x0042})},
    {"ascii lone high byte", TextEncoding::Ascii, {0xB0, 0x41}, Units({0xFFFD, 0x0041})},
    {"empty ascii", TextEncoding::Ascii, {}, Units({})},
};

class DecodeTripTextCases : public ::testing::TestWithParam<TextCase> {};

TEST_P(DecodeTripTextCases, GivesTheUnitsAndANull) {
    const TextCase& c = GetParam();
    // Room for count + 1 units, filled so that a missing terminator shows.
    std::vector<char16_t> out(c.bytes.size() + 1, 0x7777);
    size_t written =
        DecodeTripText(c.bytes.data(), c.bytes.size(), c.encoding, out.data(), out.size());
    ASSERT_EQ(written, c.expected.size());
    EXPECT_EQ(std::u16string(out.data(), written), c.expected);
    EXPECT_EQ(out[written], 0) << "the output ends with a null unit";
}

INSTANTIATE_TEST_SUITE_P(Table, DecodeTripTextCases, ::testing::ValuesIn(kCases),
                         testing::CaseName());

// A lead byte that ends the text takes the record's next byte; only at the record's end 0.
TEST(DecodeTripText, ALastLeadByteTakesTheNextByteOfTheRecord) {
    struct BoundCase {
        const char* name;
        size_t count;
        size_t readable;
        std::u16string expected;
    };
    // The text is the first `count` bytes; 0xA1 follows it in the record, then 0x42.
    const uint8_t record[] = {0x41, 0xB0, 0xA1, 0x42};
    const BoundCase cases[] = {
        {"next byte inside the record", 2, 4, Units({0x0041, 0xAC00})},
        {"next byte is the record's last", 2, 3, Units({0x0041, 0xAC00})},
        {"text ends the record", 2, 2, Units({0x0041, 0xB000})},
        {"bound below the count counts as the count", 2, 1, Units({0x0041, 0xB000})},
        {"a full code inside the text is unchanged", 3, 4, Units({0x0041, 0xAC00})},
    };
    for (const BoundCase& c : cases) {
        char16_t out[8];
        size_t written = DecodeTripText(record, c.count, c.readable, TextEncoding::Hangul, out, 8);
        EXPECT_EQ(std::u16string(out, written), c.expected) << c.name;
        EXPECT_EQ(out[written], 0) << c.name;
    }
    // The other encodings never look past the text.
    char16_t out[8];
    EXPECT_EQ(DecodeTripText(record, 2, 4, TextEncoding::Ascii, out, 8), 2u);
    EXPECT_EQ(DecodeTripText(record, 3, 4, TextEncoding::Utf16Le, out, 8), 1u);
    EXPECT_EQ(out[0], 0xB041);
}

TEST(DecodeTripText, StopsAtTheOutputCapacity) {
    const uint8_t text[] = {0x41, 0xB0, 0xA1, 0x42};
    for (TextEncoding encoding : {TextEncoding::Ascii, TextEncoding::Hangul, TextEncoding::Utf16Le,
                                  TextEncoding::Utf16Be}) {
        char16_t out[3] = {0x7777, 0x7777, 0x7777};
        size_t written = DecodeTripText(text, sizeof text, encoding, out, 2);
        EXPECT_EQ(written, 1u);
        EXPECT_EQ(out[1], 0);
        EXPECT_EQ(out[2], 0x7777) << "nothing past the capacity";
    }
    char16_t untouched = 0x7777;
    EXPECT_EQ(DecodeTripText(text, sizeof text, TextEncoding::Hangul, &untouched, 0), 0u);
    EXPECT_EQ(untouched, 0x7777);
}

TEST(SwapBytePairs, SwapsWholeUnitsAndKeepsAnOddByte) {
    uint8_t buffer[] = {0x00, 0xAC, 0x41, 0x00, 0x7F};
    SwapBytePairs(buffer, sizeof buffer);
    const uint8_t expected[] = {0xAC, 0x00, 0x00, 0x41, 0x7F};
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 5),
              std::vector<uint8_t>(expected, expected + 5));
    SwapBytePairs(buffer, 0);
    EXPECT_EQ(buffer[0], 0xAC);
}

}  // namespace
}  // namespace dashview
