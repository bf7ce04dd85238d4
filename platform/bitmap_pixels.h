#pragma once
// Platform-internal: what a Bitmap handle holds.
#include <QImage>
#include <cstdint>

#include "platform/gdi_types.h"

namespace dashview {

struct BitmapPixels {
    // Format_Indexed8 (a palette bitmap as loaded) or Format_RGB32.
    QImage image;
    uint16_t resourceId = 0;

    // The image in a form that can be drawn into (palette bitmaps become 32-bit, exactly).
    QImage& Writable() {
        if (image.format() != QImage::Format_RGB32) image.convertTo(QImage::Format_RGB32);
        return image;
    }
};

inline QRgb ToQRgb(ColorRef colour) {
    return qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour));
}
inline ColorRef FromQRgb(QRgb rgb) {
    return Rgb(static_cast<uint8_t>(qRed(rgb)), static_cast<uint8_t>(qGreen(rgb)),
               static_cast<uint8_t>(qBlue(rgb)));
}

}  // namespace dashview
