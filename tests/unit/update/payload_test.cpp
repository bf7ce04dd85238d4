// The payload of the update file: hex pairs, update blocks, the percentage, and the check that
// stops a payload that is not made of CR LF-terminated S-records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/trip_text.h"
#include "update/update_payload.h"
#include "update/update_transfer.h"

namespace dashview {
namespace {

std::vector<uint8_t> Swapped(const std::string& text) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    SwapBytePairs(bytes.data(), bytes.size());
    return bytes;
}

uint16_t Unit(char first, char second) {
    return static_cast<uint16_t>((static_cast<uint8_t>(first) << 8) | static_cast<uint8_t>(second));
}

TEST(HexPairToByte, DigitsOfEitherCaseAndOtherCharactersByTheirCode) {
    struct Case {
        char first, second;
        uint8_t value;
    } cases[] = {
        {'0', '0', 0x00},
        {'9', '9', 0x99},
        {'A', 'F', 0xAF},
        {'a', 'f', 0xAF},
        {'F', 'f', 0xFF},
        {'6', 'B', 0x6B},
        {'6', 'b', 0x6B},
        // "G" (71) * 16 + "0" (0) = 1136, modulo 256 = 0x70.
        {'G', '0', 0x70},
        // " " (32) * 16 + "1" = 513 -> 0x01.
        {' ', '1', 0x01},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hexPairToByte(Unit(c.first, c.second)), c.value) << c.first << c.second;
    }
}

TEST(UpdateBlock, TheFourteenCharacterRecordInUpperAndLowerCase) {
    const std::vector<uint8_t> expected = {0x53, 0x31, 0x05, 0x24, 0x68, 0x01, 0x02, 0x6B};
    for (const std::string text : {"S105246801026B\r\n", "S105246801026b\r\n"}) {
        std::vector<uint8_t> payload = Swapped(text);
        EXPECT_EQ(CheckSwappedPayload(payload).fault, PayloadFault::None) << text;
        uint8_t block[kMaxUpdateBlock] = {};
        ASSERT_EQ(BuildUpdateBlock(payload, 0, block), expected.size());
        EXPECT_EQ(std::vector<uint8_t>(block, block + expected.size()), expected) << text;
    }
}

TEST(UpdateBlock, ARecordOfCount43FillsTheLargestBlock) {
    std::string text = "S32B";  // 0x2B = 43
    for (int i = 0; i < 43; ++i) text += "C5";
    text += "\r\n";
    std::vector<uint8_t> payload = Swapped(text);
    ASSERT_EQ(CheckSwappedPayload(payload).fault, PayloadFault::None);
    uint8_t block[kMaxUpdateBlock] = {};
    ASSERT_EQ(BuildUpdateBlock(payload, 0, block), kMaxUpdateBlock);
    EXPECT_EQ(block[1], '3');
    EXPECT_EQ(block[2], 43);
    EXPECT_EQ(block[45], 0xC5);
}

// Each stops before anything is sent, at the byte offset of the record at fault.
TEST(PayloadCheck, MalformedPayloadsAreRefused) {
    std::string good = "S105246801026B\r\n";
    std::string big = "S32C";  // count 44
    for (int i = 0; i < 44; ++i) big += "00";
    big += "\r\n";
    struct Case {
        const char* name;
        std::string text;
        PayloadFault fault;
        size_t offset;
    } cases[] = {
        {"empty", "", PayloadFault::Empty, 0},
        {"odd length", good + "S", PayloadFault::OddLength, 17},
        {"LF-only line ends", "S105246801026B\nS105246801026B\n", PayloadFault::NoLineEnd, 0},
        {"LF-only after a good record", good + "S105246801026B\nS", PayloadFault::NoLineEnd, 16},
        {"trailing CR LF", good + "\r\n", PayloadFault::NotARecord, 16},
        {"trailing bytes", good + "S1", PayloadFault::CountPastEnd, 16},
        {"count running past the end", "S10924680102\r\n", PayloadFault::CountPastEnd, 0},
        {"count above 43", big, PayloadFault::CountTooLarge, 0},
        {"no S", "T105246801026B\r\n", PayloadFault::NotARecord, 0},
        {"a longer line than its count", "S104246801026B\r\n", PayloadFault::NoLineEnd, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> payload = Swapped(c.text);
        PayloadCheck check = CheckSwappedPayload(payload);
        EXPECT_EQ(check.fault, c.fault) << c.name;
        EXPECT_EQ(check.offset, c.offset) << c.name;
        uint8_t block[kMaxUpdateBlock];
        if (c.fault != PayloadFault::Empty && c.fault != PayloadFault::OddLength) {
            EXPECT_EQ(BuildUpdateBlock(payload, c.offset / 2, block), 0u) << c.name;
        }
    }
}

TEST(UpdatePercent, TheIntegerFormulaAndNoDivisionByZeroBelow100Units) {
    EXPECT_EQ(UpdatePercent(0, 1000), 0);      // 2 / 10
    EXPECT_EQ(UpdatePercent(98, 1000), 10);    // 100 / 10
    EXPECT_EQ(UpdatePercent(998, 1000), 100);  // 1000 / 10
    EXPECT_EQ(UpdatePercent(0, 250), 1);       // 2 / 2
    // Fewer than 100 units: the share of the payload reached.
    EXPECT_EQ(UpdatePercent(0, 8), 25);
    EXPECT_EQ(UpdatePercent(8, 16), 62);
    EXPECT_EQ(UpdatePercent(0, 1), 200);  // above 100; the bar keeps it at 100
}

}  // namespace
}  // namespace dashview
