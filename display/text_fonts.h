#pragma once
// The eleven fonts of the screens and the one text primitive, DrawLabel.
#include <cstdint>

#include "platform/dc.h"
#include "platform/font.h"
#include "platform/gdi_types.h"

namespace dashview {

// Fonts are addressed by FontIndex 2 to 12.
using FontIndex = uint16_t;
constexpr FontIndex kFirstFontIndex = 2;
constexpr FontIndex kLastFontIndex = 12;
constexpr int kFontCount = kLastFontIndex - kFirstFontIndex + 1;

struct FontRow {
    FontIndex index;
    const char16_t* face;
    int height;  // cell height
    int weight;  // as given, 1000 and above included
};
// Every font: character set 129 (Hangul), no italic, underline or strike-out.
extern const FontRow kTextFontTable[kFontCount];

class TextFonts {
  public:
    // Creates the eleven fonts.
    TextFonts();

    // Draws text (up to its terminating 0) into {left, top, right, bottom} of dc in colour,
    // transparent background, with format 0 (left), 1 (centred) or 2 (right-aligned).
    // fontIndex 2 to 12 selects that font for this and later calls; any other value keeps the
    // font of the previous call (font 2 before any). Returns DrawText's result.
    int DrawLabel(Dc& dc, int32_t left, int32_t top, int16_t right, int16_t bottom, ColorRef colour,
                  FontIndex fontIndex, const char16_t* text, uint32_t format);

    // The font of an index 2..12 (a null font otherwise).
    const Font& FontAt(FontIndex index) const;
    FontIndex CurrentIndex() const { return current_; }
    const Rect& LastRect() const { return lastRect_; }

  private:
    Font fonts_[kFontCount];
    FontIndex current_ = kFirstFontIndex;
    Rect lastRect_;
};

}  // namespace dashview
