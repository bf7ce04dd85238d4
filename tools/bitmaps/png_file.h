#pragma once
// Writes a picture as a PNG with its palette (colour type 3, 8 bits), for the "png" rows of a
// manifest: resources of type PNG. The text chunk records the command that made the file.
#include <cstdint>
#include <string>
#include <vector>

#include "picture.h"

namespace bitmaps {

std::vector<uint8_t> EncodePng(const Picture& picture, const std::string& note);

}  // namespace bitmaps
