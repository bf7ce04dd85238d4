#include <gtest/gtest.h>

#include "display/touch/keypad.h"

namespace dashview {
namespace {

struct HitCase {
    int x, y;
    uint8_t index;
};

// Corners, edges shared by two buttons (the first in table order wins), gaps and outside.
TEST(Keypad, HitTestFindsTheFirstButtonHoldingThePoint) {
    const HitCase cases[] = {
        {0, 273, 0},
        {114, 342, 0},
        {115, 300, kNoKeypadButton},  // gap 115 of row 0
        {116, 273, 1},
        {211, 300, 1},
        {212, 300, 2},
        {305, 273, 2},
        {306, 300, 3},
        {350, 310, 3},
        {400, 300, 3},
        {401, 300, 4},
        {799, 273, 7},
        {800, 342, 7},
        {801, 342, kNoKeypadButton},
        {0, 343, 8},
        {114, 400, 8},
        {115, 400, 9},
        {686, 400, 13},
        {687, 400, 14},
        {0, 412, 15},
        {799, 480, 21},
        {799, 481, kNoKeypadButton},
        {400, 272, kNoKeypadButton},
        {-1, 300, kNoKeypadButton},
        {400, 100, kNoKeypadButton},
    };
    for (const HitCase& c : cases)
        EXPECT_EQ(+HitTestKeypad(c.x, c.y), +c.index) << c.x << "," << c.y;
}

TEST(Keypad, EveryButtonIsHitAtItsCentre) {
    for (size_t i = 0; i < kKeypadButtons.size(); ++i) {
        const KeypadButton& b = kKeypadButtons[i];
        EXPECT_EQ(HitTestKeypad(b.left + b.width / 2, b.top + b.height / 2), i);
    }
}

TEST(Keypad, KeyCodesByButtonId) {
    const std::pair<uint16_t, uint8_t> cases[] = {
        {1001, 0x61}, {1002, 0x50}, {1004, 0x52}, {1008, 0x64}, {1010, 0x56},
        {1012, 0x5A}, {1015, 0x65}, {1016, 0x60}, {1021, 0x5F}, {1022, 0x63},
        {1023, 0x40}, {1000, 0},    {1024, 0},    {0, 0},       {0xFFFF, 0},
    };
    for (auto [id, code] : cases) EXPECT_EQ(keyCodeFor(id), code) << id;
}

TEST(Keypad, ButtonIdsAreConsecutiveAndCodesDistinct) {
    bool seen[256] = {};
    for (size_t i = 0; i < kKeypadButtons.size(); ++i) {
        EXPECT_EQ(kKeypadButtons[i].buttonId, 1001 + i);
        EXPECT_FALSE(seen[kKeypadButtons[i].keyCode]) << i;
        seen[kKeypadButtons[i].keyCode] = true;
    }
    EXPECT_FALSE(seen[kReleaseKeyCode]);
}

}  // namespace
}  // namespace dashview
