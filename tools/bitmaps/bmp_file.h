#pragma once
// Writes a picture as an uncompressed 8-bit bottom-up BMP file with its own palette, or a
// 24-bit one (the programs' dialog pictures).
// The text between the palette and the pixel rows records the command that made the file
// (readers find the rows through the file header's offset).
#include <cstdint>
#include <string>
#include <vector>

#include "picture.h"

namespace bitmaps {

std::vector<uint8_t> EncodeBmp(const Picture& picture, const std::string& note);

// rgb: red, green, blue of every pixel, top row first.
std::vector<uint8_t> EncodeBmp24(int width, int height, const std::vector<uint8_t>& rgb,
                                 const std::string& note);

}  // namespace bitmaps
