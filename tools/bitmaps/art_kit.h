#pragma once
// What every drawing of a picture shares: the fonts and icon set it draws with, the colours of
// the dark theme (one accent per model), and text and glyph placement that fits a box.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <map>
#include <string>

#include "manifest.h"

namespace bitmaps {

// The font files the pictures are drawn with (found by the build, passed on the command line).
struct Assets {
    std::string iconFont;    // the icon set's TrueType font
    std::string codepoints;  // its list of names and codepoints
    std::string labelFont;   // labels: a condensed bold face
    std::string digitFont;   // digits and numbers
    std::string hangulFont;  // Korean labels
    std::string sourceDir;   // where designer files are looked up (the manifest's folder)
};

// The fonts once registered, and the icon names.
class Fonts {
  public:
    bool Load(const Assets& assets, std::string* error);
    QFont Label(double pixels) const;
    QFont Digits(double pixels) const;
    QFont Icons(double pixels) const;
    // The codepoint of a named icon; 0 for an unknown name.
    char32_t Icon(const std::string& name) const;

  private:
    QString label_, digits_, icons_, hangul_;
    std::map<std::string, char32_t> codepoints_;
};

struct Theme {
    QColor accent;
    QColor base{0x0F, 0x14, 0x1B};   // the screens' ground
    QColor deep{0x08, 0x0B, 0x10};   // darkest: the foot of gradients
    QColor bar{0x17, 0x1E, 0x29};    // top bars and strips
    QColor panel{0x1B, 0x23, 0x2F};  // panels under texts
    QColor edge{0x2E, 0x39, 0x49};   // panel borders
    QColor plate{0x0A, 0x0E, 0x14};  // inset boxes under numbers
    QColor text{0xF2, 0xF5, 0xF8};   // labels
    QColor muted{0x8C, 0x98, 0xA8};  // secondary labels
    QColor dim{0x4C, 0x57, 0x66};    // symbols that are off
    QColor light{0xC9, 0xD3, 0xDF};  // light bands under dark texts
    QColor slate{0x5C, 0x68, 0x7A};  // mid bands that carry white and dark texts alike

    explicit Theme(const std::string& accentHex);
    // "base", "panel", "plate", "bar", "light", "slate", "deep" or "#RRGGBB"; invalid for anything
    // else.
    QColor Named(const std::string& name) const;
    // The accent mixed towards black (amount < 0) or white (amount > 0).
    QColor Accent(double amount) const;
};

QColor Mix(const QColor& a, const QColor& b, double t);

// Draws text as large as fits the box (up to maxPixels), centred unless align says otherwise.
void FitText(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
             double maxPixels, const QColor& colour, Qt::Alignment align = Qt::AlignCenter);

// Draws a named icon centred in the box at the size that fits.
bool DrawGlyph(QPainter& p, const Fonts& fonts, const std::string& name, const QRectF& box,
               const QColor& colour, std::string* error);

// A painter set up for antialiased drawing on a transparent picture of the row's size.
QImage NewCanvas(const BitmapRow& row);
void Prepare(QPainter& p);

// A rounded rectangle path, inset by half a pixel so one-pixel strokes stay sharp.
QRectF Inset(const QRectF& r, double by);

}  // namespace bitmaps
