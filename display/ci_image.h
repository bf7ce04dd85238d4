#pragma once
// The PNG helper of the model library: holds one decoded image between loading it from a
// resource and drawing it keyed; drawing releases it.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/module.h"

namespace dashview {

class CIImage {
  public:
    // Decodes a PNG from memory; on failure prints
    // "CIImage::LoadImage()  ERROR   %X  %d  %X  %X\n" and returns false.
    bool LoadImage(const uint8_t* buffer, size_t size);
    // The bytes of a resource found in a model library (resource may be empty: not found).
    // "SizeofResource error.\r\n", "LockResource error.\r\n" or
    // "ExtractResourceImages error.\r\n" and false when it cannot be had or decoded.
    bool LoadFromResource(const std::optional<Resource>& resource);
    // Draws the loaded image at (x, y) with magenta transparent, through a temporary bitmap of
    // its size, and releases it. False (nothing drawn) when no image is loaded; a failing blit
    // prints "## TransparentBlt Error : 0x%08x \n".
    bool DrawKeyed(Dc& dc, int x, int y);
    bool DrawKeyedPart(Dc& dc, int x, int y, int srcX, int srcY, int width, int height);

    bool HasImage() const { return !image_.IsNull(); }

  private:
    Bitmap image_;
    uint16_t resourceId_ = 0;
};

}  // namespace dashview
