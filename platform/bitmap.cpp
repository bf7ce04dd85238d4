#include "platform/bitmap.h"

#include "platform/bitmap_pixels.h"

namespace dashview {

namespace {
constexpr int kMaxSide = 16384;
}

int Bitmap::Width() const {
    return pixels_ ? pixels_->image.width() : 0;
}
int Bitmap::Height() const {
    return pixels_ ? pixels_->image.height() : 0;
}

int Bitmap::BitsPerPixel() const {
    if (!pixels_) return 0;
    return pixels_->image.format() == QImage::Format_Indexed8 ? 8 : 32;
}

uint16_t Bitmap::ResourceId() const {
    return pixels_ ? pixels_->resourceId : 0;
}

void Bitmap::SetResourceId(uint16_t id) {
    if (pixels_) pixels_->resourceId = id;
}

ColorRef Bitmap::PixelAt(int x, int y) const {
    if (!pixels_ || x < 0 || y < 0 || x >= Width() || y >= Height()) return kInvalidColor;
    return FromQRgb(pixels_->image.pixel(x, y));
}

bool Bitmap::SavePng(const std::string& path) const {
    if (!pixels_) return false;
    return pixels_->image.save(QString::fromStdString(path), "PNG");
}

Bitmap CreateBitmap32(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return {};
    auto pixels = std::make_shared<BitmapPixels>();
    pixels->image = QImage(width, height, QImage::Format_RGB32);
    if (pixels->image.isNull()) return {};
    pixels->image.fill(0xFF000000u);
    return Bitmap(std::move(pixels));
}

}  // namespace dashview
