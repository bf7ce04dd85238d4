#include "platform/font.h"

#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "platform/font_data.h"
#include "platform/gui_application.h"

namespace dashview {
namespace {
constexpr int kDefaultHeight = 16;
constexpr int kMaxHeight = 2048;
}  // namespace

Font Font::Create(const FontRequest& request) {
    if (!EnsureGuiApplication()) return {};
    const ResolvedFace& face = ResolveFace(request.face);
    QString fallback = HangulFallbackFamily();
    const double cellUnits = face.winAscent + face.winDescent;

    auto data = std::make_shared<FontData>();
    data->request = request;
    data->file = face.file;
    int height = request.height == 0 ? kDefaultHeight : request.height;
    height = std::clamp(height, -kMaxHeight, kMaxHeight);
    int em = 0;
    if (height > 0) {
        data->cellHeight = height;
        em = static_cast<int>(std::lround(height * face.unitsPerEm / cellUnits));
    } else {
        em = -height;
        data->cellHeight = static_cast<int>(std::lround(em * cellUnits / face.unitsPerEm));
    }
    em = std::max(em, 1);
    data->ascent = static_cast<int>(std::lround(data->cellHeight * face.winAscent / cellUnits));

    QStringList families{face.family};
    if (!fallback.isEmpty() && fallback != face.family) families.append(fallback);
    data->font.setFamilies(families);
    data->font.setPixelSize(em);
    // Qt's scale ends at 1000; heavier weights are drawn as heavy as the face goes.
    data->font.setWeight(static_cast<QFont::Weight>(std::clamp(request.weight, 1, 1000)));
    data->font.setItalic(request.italic);
    data->font.setUnderline(request.underline);
    data->font.setStrikeOut(request.strikeOut);
    return Font(std::move(data));
}

const FontRequest& Font::Request() const {
    static const FontRequest none;
    return data_ ? data_->request : none;
}
int Font::CellHeight() const {
    return data_ ? data_->cellHeight : 0;
}
int Font::Ascent() const {
    return data_ ? data_->ascent : 0;
}

int Font::TextWidth(std::u16string_view text) const {
    if (!data_) return 0;
    QFontMetricsF metrics(data_->font);
    QString line = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    return static_cast<int>(std::lround(metrics.horizontalAdvance(line)));
}

const std::string& Font::FaceFile() const {
    static const std::string none;
    return data_ ? data_->file : none;
}
int Font::Tag() const {
    return data_ ? data_->tag : 0;
}
void Font::SetTag(int tag) {
    if (data_) data_->tag = tag;
}

}  // namespace dashview
