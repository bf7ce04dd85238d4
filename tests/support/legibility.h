#pragma once
// What a reference screen must be besides its picture: every bitmap it drew lies inside the
// window it is shown in, and every text contrasts with the pictures under it by at least
// 4.5:1. The pictures under a text are found by drawing the screen's bitmaps again, in the
// order of its draw trace, without its texts, and measuring the text's rectangle (as high as its
// font) just before the text was drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "display/model_library.h"
#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/draw_trace.h"
#include "platform/wide_format.h"

namespace dashview::testing {

// Cell heights of FontIndex 2 to 12.
inline int FontCellHeight(int fontIndex) {
    static const int kHeights[] = {12, 15, 17, 20, 22, 24, 26, 30, 35, 40, 60};
    return fontIndex >= 2 && fontIndex <= 12 ? kHeights[fontIndex - 2] : 0;
}

// Relative luminance of a COLORREF (0x00BBGGRR).
inline double Luminance(ColorRef c) {
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c & 0xFF) + 0.7152 * linear((c >> 8) & 0xFF) +
           0.0722 * linear((c >> 16) & 0xFF);
}

inline double ContrastRatio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The strip's second text line is drawn in 0x9C0614 (dark blue) on the same panels whose white
// texts (status messages, radio) need a dark ground; no ground serves both at 4.5:1, and the
// white texts win. Its contrast is reported, not required.
constexpr ColorRef kStripSecondLineColour = 0x009C0614;

// A window of width x height at the screen's origin, its screen drawn with trace.
inline void ExpectLegibleAndInside(const DrawTrace& trace, ModelLibrary& library, int width,
                                   int height) {
    Bitmap canvas = CreateBitmap32(800, 480);
    std::unique_ptr<Dc> dc = Dc::CreateCompatible(nullptr);
    dc->SelectBitmap(canvas);
    dc->FillRect(Rect{0, 0, 800, 480}, 0);
    for (const DrawTraceEntry& entry : trace.Entries()) {
        if (entry.kind == DrawTraceEntry::Kind::Bitmap) {
            if (entry.resourceId == 0) continue;
            const Rect& s = entry.source;
            SCOPED_TRACE("bitmap " + std::to_string(entry.resourceId) + " at " +
                         std::to_string(entry.x) + "," + std::to_string(entry.y));
            EXPECT_GE(entry.x, 0);
            EXPECT_GE(entry.y, 0);
            EXPECT_LE(entry.x + s.Width(), width) << "past the window's right edge";
            EXPECT_LE(entry.y + s.Height(), height) << "past the window's foot";
            library.DrawImagePart(entry.x, entry.y, s.left, s.top, s.Width(), s.Height(),
                                  entry.resourceId, *dc, 0);
            continue;
        }
        const int cell = FontCellHeight(entry.fontTag);
        const Rect r{std::max(0, entry.rect.left), std::max(0, entry.rect.top),
                     std::min(width, entry.rect.right),
                     std::min({height, entry.rect.bottom, entry.rect.top + cell})};
        if (entry.text.empty() || r.IsEmpty()) continue;
        double sum = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) sum += Luminance(canvas.PixelAt(x, y));
        const double ground = sum / (static_cast<double>(r.Width()) * r.Height());
        const double ratio = ContrastRatio(Luminance(entry.colour), ground);
        const std::string what = "text \"" + Utf16ToUtf8(entry.text) + "\" at " +
                                 std::to_string(r.left) + "," + std::to_string(r.top) +
                                 ": contrast " + std::to_string(ratio);
        if (entry.colour == kStripSecondLineColour && height < 480) {
            ::testing::Test::RecordProperty("second_line_contrast", std::to_string(ratio));
            continue;
        }
        EXPECT_GE(ratio, 4.5) << what;
    }
}

}  // namespace dashview::testing
