#pragma once
// PNG pictures from memory (the PNG resources a model library may carry).
#include <cstddef>
#include <cstdint>

#include "platform/bitmap.h"

namespace dashview {

// A 32-bit bitmap of the picture; translucent pixels are laid over black, as drawing the
// picture into a fresh bitmap would leave them. Null when the bytes are not a PNG picture.
Bitmap DecodePng(const uint8_t* data, size_t size);

}  // namespace dashview
