#include "platform/png.h"

#include <QImage>
#include <QPainter>
#include <limits>

#include "platform/bitmap_pixels.h"

namespace dashview {

Bitmap DecodePng(const uint8_t* data, size_t size) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (data == nullptr || size < sizeof kSignature ||
        size > static_cast<size_t>(std::numeric_limits<int>::max()))
        return {};
    for (size_t i = 0; i < sizeof kSignature; ++i)
        if (data[i] != kSignature[i]) return {};
    QImage decoded;
    if (!decoded.loadFromData(data, static_cast<int>(size), "PNG") || decoded.isNull()) return {};
    auto pixels = std::make_shared<BitmapPixels>();
    if (decoded.hasAlphaChannel()) {
        pixels->image = QImage(decoded.size(), QImage::Format_RGB32);
        pixels->image.fill(0xFF000000u);
        QPainter painter(&pixels->image);
        painter.drawImage(0, 0, decoded);
    } else {
        pixels->image = decoded.convertToFormat(QImage::Format_RGB32);
    }
    if (pixels->image.isNull()) return {};
    return Bitmap(std::move(pixels));
}

}  // namespace dashview
