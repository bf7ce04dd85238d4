#pragma once
// A contact sheet: every picture of a manifest as it went into the library, on a checkerboard
// where it is transparent, with its id, size, picture and slot note.
#include <QImage>
#include <string>
#include <vector>

#include "art_kit.h"
#include "manifest.h"
#include "picture.h"

namespace bitmaps {

struct SheetEntry {
    const BitmapRow* row;
    QImage image;  // as stored: the key colour shown as transparent
};

// The stored picture as an image, magenta turned transparent when keyed.
QImage ToImage(const Picture& picture, bool keyed);

bool WriteSheet(const std::string& path, const Manifest& manifest,
                const std::vector<SheetEntry>& entries, const Fonts& fonts, std::string* error);

}  // namespace bitmaps
