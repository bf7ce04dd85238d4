#include "display/touch/keypad.h"

namespace dashview {

const std::array<KeypadButton, kKeypadButtonCount> kKeypadButtons = {{
    // drawX, drawY, left, top, width, height, pressedColumn, buttonId, keyCode
    {0, 273, 0, 273, 114, 69, 1, 1001, 0x61},      {116, 273, 116, 273, 95, 69, 6, 1002, 0x50},
    {211, 273, 211, 273, 94, 69, 7, 1003, 0x51},   {305, 273, 305, 273, 95, 69, 10, 1004, 0x52},
    {400, 273, 400, 273, 95, 69, 13, 1005, 0x53},  {495, 273, 495, 273, 95, 69, 16, 1006, 0x54},
    {589, 273, 589, 273, 95, 69, 19, 1007, 0x55},  {686, 273, 686, 273, 114, 69, 20, 1008, 0x64},
    {0, 342, 0, 342, 114, 69, 2, 1009, 0x62},      {114, 342, 114, 342, 115, 69, 4, 1010, 0x56},
    {229, 342, 229, 342, 114, 69, 8, 1011, 0x58},  {343, 342, 343, 342, 114, 69, 11, 1012, 0x5A},
    {457, 342, 457, 342, 114, 69, 14, 1013, 0x5C}, {571, 342, 571, 342, 115, 69, 17, 1014, 0x5E},
    {686, 342, 686, 342, 114, 69, 21, 1015, 0x65}, {0, 411, 0, 411, 114, 69, 3, 1016, 0x60},
    {114, 411, 114, 411, 115, 69, 5, 1017, 0x57},  {229, 411, 229, 411, 114, 69, 9, 1018, 0x59},
    {343, 411, 343, 411, 114, 69, 12, 1019, 0x5B}, {457, 411, 457, 411, 114, 69, 15, 1020, 0x5D},
    {571, 411, 571, 411, 114, 69, 18, 1021, 0x5F}, {686, 411, 686, 411, 114, 69, 22, 1022, 0x63},
}};

uint8_t HitTestKeypad(int x, int y) {
    for (size_t i = 0; i < kKeypadButtons.size(); ++i) {
        const KeypadButton& b = kKeypadButtons[i];
        if (x >= b.left && x <= b.left + b.width && y >= b.top && y <= b.top + b.height)
            return static_cast<uint8_t>(i);
    }
    return kNoKeypadButton;
}

uint8_t keyCodeFor(uint16_t buttonId) {
    if (buttonId == kReleaseButtonId) return kReleaseKeyCode;
    for (const KeypadButton& b : kKeypadButtons)
        if (b.buttonId == buttonId) return b.keyCode;
    return 0;
}

}  // namespace dashview
