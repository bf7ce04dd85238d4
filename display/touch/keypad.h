#pragma once
// The model-4 touch keypad: a picture of 800 x 207 pixels at (0, 273) with 22 buttons, each
// turned into a key frame for the trip board.
#include <array>
#include <cstddef>
#include <cstdint>

namespace dashview {

struct KeypadButton {
    int16_t drawX, drawY;              // where its pressed picture goes
    int16_t left, top, width, height;  // hit rectangle; both edges belong to it
    uint8_t pressedColumn;             // column in row 0 of the model's bitmap-id table
    uint16_t buttonId;
    uint8_t keyCode;  // what SendKey writes for a press
};

constexpr size_t kKeypadButtonCount = 22;
extern const std::array<KeypadButton, kKeypadButtonCount> kKeypadButtons;

constexpr uint8_t kNoKeypadButton = 255;
constexpr uint16_t kReleaseButtonId = 1023;
constexpr uint8_t kReleaseKeyCode = 0x40;

// The keypad picture: bitmap slot (row 1, column 123) drawn at (0, 273).
constexpr int kKeypadPictureRow = 1;
constexpr int kKeypadPictureColumn = 123;
constexpr int kKeypadPictureX = 0;
constexpr int kKeypadPictureY = 273;

// The first button, in table order, whose hit rectangle holds the point; 255 when none.
uint8_t HitTestKeypad(int x, int y);

// The key code of a button id; 1023 gives the release code 0x40, any other id 0.
uint8_t keyCodeFor(uint16_t buttonId);

}  // namespace dashview
