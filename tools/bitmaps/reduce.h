#pragma once
// Turns a drawn picture (32-bit, with alpha) into an 8-bit picture with a palette chosen for it.
//
// Keyed pictures: a pixel that is mostly transparent becomes the magenta key (palette index 0,
// used nowhere else); every other pixel is blended against the colour the picture sits on, so
// that antialiased edges fade into that colour and never into magenta. Pictures without the
// key are blended against that colour everywhere. Up to 255 colours (256 without the key) are
// kept exactly; beyond that a median cut chooses the palette and error diffusion hides the
// steps, so gradients show no bands.
#include <QColor>
#include <QImage>

#include "picture.h"

namespace bitmaps {

// Alpha (0..255) below which a keyed pixel is transparent.
inline constexpr int kKeyAlpha = 96;
// The fewest palette entries a picture carries (short palettes are padded).
inline constexpr int kMinimumPalette = 62;

void Reduce(const QImage& art, bool keyed, const QColor& backdrop, Picture* out);

// The picture blended against its backdrop as 24-bit colour (for 24-bit dialog pictures).
QImage Flatten(const QImage& art, const QColor& backdrop);

}  // namespace bitmaps
