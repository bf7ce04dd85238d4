#include "art_kit.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <algorithm>
#include <fstream>
#include <sstream>

namespace bitmaps {
namespace {

QString Register(const std::string& file, std::string* error) {
    const int id = QFontDatabase::addApplicationFont(QString::fromStdString(file));
    const QStringList families =
        id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        *error = "cannot load the font " + file;
        return {};
    }
    return families.first();
}

// The icon set's list: lines of the form  "name": e03e,
bool ReadCodepoints(const std::string& file, std::map<std::string, char32_t>* out,
                    std::string* error) {
    std::ifstream in(file);
    if (!in) {
        *error = "cannot read " + file;
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        const size_t open = line.find('"');
        const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
        const size_t colon = close == std::string::npos ? close : line.find(':', close);
        if (colon == std::string::npos) continue;
        std::istringstream hex(line.substr(colon + 1));
        unsigned long code = 0;
        if (!(hex >> std::hex >> code) || code == 0 || code > 0x10FFFF) continue;
        (*out)[line.substr(open + 1, close - open - 1)] = static_cast<char32_t>(code);
    }
    if (out->empty()) {
        *error = "no icon names in " + file;
        return false;
    }
    return true;
}

}  // namespace

bool Fonts::Load(const Assets& assets, std::string* error) {
    label_ = Register(assets.labelFont, error);
    digits_ = Register(assets.digitFont, error);
    icons_ = Register(assets.iconFont, error);
    hangul_ = Register(assets.hangulFont, error);
    if (label_.isEmpty() || digits_.isEmpty() || icons_.isEmpty() || hangul_.isEmpty())
        return false;
    return ReadCodepoints(assets.codepoints, &codepoints_, error);
}

QFont Fonts::Label(double pixels) const {
    QFont font;
    font.setFamilies({label_, hangul_});
    font.setPixelSize(std::max(1, static_cast<int>(pixels)));
    font.setBold(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont Fonts::Digits(double pixels) const {
    QFont font;
    font.setFamilies({digits_, label_});
    font.setPixelSize(std::max(1, static_cast<int>(pixels)));
    font.setWeight(QFont::Medium);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont Fonts::Icons(double pixels) const {
    QFont font(icons_);
    font.setPixelSize(std::max(1, static_cast<int>(pixels)));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

char32_t Fonts::Icon(const std::string& name) const {
    auto it = codepoints_.find(name);
    return it == codepoints_.end() ? 0 : it->second;
}

Theme::Theme(const std::string& accentHex) : accent(QString::fromStdString(accentHex)) {}

QColor Theme::Named(const std::string& name) const {
    if (name == "base") return base;
    if (name == "panel") return panel;
    if (name == "plate") return plate;
    if (name == "bar") return bar;
    if (name == "light") return light;
    if (name == "slate") return slate;
    if (name == "deep") return deep;
    if (name.size() == 7 && name[0] == '#') return QColor(QString::fromStdString(name));
    return {};
}

QColor Theme::Accent(double amount) const {
    return amount < 0 ? Mix(accent, QColor(0, 0, 0), -amount)
                      : Mix(accent, QColor(255, 255, 255), amount);
}

QColor Mix(const QColor& a, const QColor& b, double t) {
    auto m = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
    return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()),
                  m(a.alpha(), b.alpha()));
}

void FitText(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
             double maxPixels, const QColor& colour, Qt::Alignment align) {
    if (text.isEmpty() || box.width() < 2 || box.height() < 2) return;
    QFont f = font;
    double pixels = std::min(maxPixels, box.height());
    for (; pixels >= 6; pixels -= 1) {
        f.setPixelSize(static_cast<int>(pixels));
        const QFontMetricsF metrics(f);
        if (metrics.horizontalAdvance(text) <= box.width() && metrics.capHeight() <= box.height())
            break;
    }
    f.setPixelSize(static_cast<int>(std::max(6.0, pixels)));
    const QFontMetricsF metrics(f);
    // Centre on the capitals, not on the whole line height: labels here are mostly capitals
    // and digits.
    const double capTop = box.center().y() - metrics.capHeight() / 2;
    double x = box.left();
    const double w = metrics.horizontalAdvance(text);
    if (align & Qt::AlignHCenter) x = box.center().x() - w / 2;
    if (align & Qt::AlignRight) x = box.right() - w;
    p.setFont(f);
    p.setPen(colour);
    p.drawText(QPointF(x, capTop + metrics.capHeight()), text);
}

bool DrawGlyph(QPainter& p, const Fonts& fonts, const std::string& name, const QRectF& box,
               const QColor& colour, std::string* error) {
    const char32_t code = fonts.Icon(name);
    if (code == 0) {
        *error = "no icon named " + name;
        return false;
    }
    const double size = std::min(box.width(), box.height());
    const QFont font = fonts.Icons(size);
    const QString glyph = QString::fromUcs4(&code, 1);
    // The icon font draws every glyph in a square em: centre that square in the box.
    const QFontMetricsF metrics(font);
    const double ascent = metrics.ascent(), descent = metrics.descent();
    const double baseline = box.center().y() + (ascent - descent) / 2;
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QPointF(box.center().x() - metrics.horizontalAdvance(glyph) / 2, baseline), glyph);
    return true;
}

QImage NewCanvas(const BitmapRow& row) {
    QImage image(row.width, row.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void Prepare(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

QRectF Inset(const QRectF& r, double by) {
    return r.adjusted(by, by, -by, -by);
}

}  // namespace bitmaps
