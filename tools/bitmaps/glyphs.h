#pragma once
// A 5 x 7 pixel font of our own for the placeholder pictures' labels and digits.
#include <cstdint>

namespace bitmaps {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;

// Seven rows of five bits (bit 4 is the leftmost pixel); null for a character it lacks.
// Lower-case letters share the capitals.
const uint8_t* Glyph(char c);

}  // namespace bitmaps
