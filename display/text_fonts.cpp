#include "display/text_fonts.h"

#include <string>

namespace dashview {

const FontRow kTextFontTable[kFontCount] = {
    {2, u"Tahoma", 12, 600},  {3, u"Tahoma", 15, 800},  {4, u"Tahoma", 17, 1000},
    {5, u"Tahoma", 20, 1200}, {6, u"Tahoma", 22, 1400}, {7, u"Tahoma", 24, 900},
    {8, u"굴림체", 26, 400},  {9, u"Tahoma", 30, 900},  {10, u"굴림체", 35, 900},
    {11, u"굴림체", 40, 900}, {12, u"굴림체", 60, 900},
};

TextFonts::TextFonts() {
    for (int i = 0; i < kFontCount; ++i) {
        const FontRow& row = kTextFontTable[i];
        FontRequest request;
        request.face = row.face;
        request.height = row.height;
        request.weight = row.weight;
        request.charSet = kHangeulCharset;
        fonts_[i] = Font::Create(request);
        fonts_[i].SetTag(row.index);
    }
}

const Font& TextFonts::FontAt(FontIndex index) const {
    static const Font none;
    if (index < kFirstFontIndex || index > kLastFontIndex) return none;
    return fonts_[index - kFirstFontIndex];
}

int TextFonts::DrawLabel(Dc& dc, int32_t left, int32_t top, int16_t right, int16_t bottom,
                         ColorRef colour, FontIndex fontIndex, const char16_t* text,
                         uint32_t format) {
    if (fontIndex >= kFirstFontIndex && fontIndex <= kLastFontIndex) current_ = fontIndex;
    dc.SelectFont(FontAt(current_));
    dc.SetTextColor(colour);
    dc.SetBkMode(BkMode::Transparent);
    lastRect_ = Rect{left, top, right, bottom};
    if (text == nullptr) return 0;
    return dc.DrawText(std::u16string_view(text), lastRect_, format);
}

}  // namespace dashview
