#pragma once
// A bitmap handle. Copies of a handle name the same pixels (as handles do); the pixels go
// away with the last handle. A bitmap loaded from a resource library keeps its 8-bit palette
// form (every palette colour exact) until something draws into it; a compatible bitmap is
// 32-bit.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gdi_types.h"

namespace dashview {

struct BitmapPixels;  // platform-internal

constexpr ColorRef kInvalidColor = 0xFFFFFFFF;

class Bitmap {
  public:
    Bitmap() = default;
    explicit Bitmap(std::shared_ptr<BitmapPixels> pixels) : pixels_(std::move(pixels)) {}

    bool IsNull() const { return !pixels_; }
    explicit operator bool() const { return !IsNull(); }
    int Width() const;
    int Height() const;
    // 8 for a palette bitmap, 32 otherwise, 0 for a null handle.
    int BitsPerPixel() const;
    // The resource the bitmap was loaded from (0 when none); the draw trace names it.
    uint16_t ResourceId() const;
    void SetResourceId(uint16_t id);
    // The colour at (x, y), kInvalidColor outside the bitmap.
    ColorRef PixelAt(int x, int y) const;
    // Writes the bitmap as a PNG file (snapshots, tests' failure output).
    bool SavePng(const std::string& path) const;
    void Reset() { pixels_.reset(); }

    BitmapPixels* Pixels() const { return pixels_.get(); }
    friend bool operator==(const Bitmap& a, const Bitmap& b) { return a.pixels_ == b.pixels_; }

  private:
    std::shared_ptr<BitmapPixels> pixels_;
};

// A 32-bit bitmap of the given size, black; null when the size is not positive or too large.
Bitmap CreateBitmap32(int width, int height);

}  // namespace dashview
