// Symbols: icons from the icon set, text badges, disc slots, fan bars, air-flow arrows, slider
// knobs and digit strips. Each is drawn at the size of its slot.
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "art.h"

namespace bitmaps {
namespace {

// The colour a symbol is drawn in: the accent, white, or dim for an "off" state.
QColor Ink(const BitmapRow& row, const Theme& theme) {
    if (HasWord(row, "dim")) return theme.dim;
    if (HasWord(row, "white")) return theme.text;
    return theme.accent;
}

bool Integer(const std::string& text, int low, int high, int* value) {
    if (text.empty() || text.size() > 4) return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < low || v > high) return false;
    *value = v;
    return true;
}

void Chip(QPainter& p, const QRectF& area, const QColor& fill, const QColor& edge) {
    QPainterPath shape;
    const double radius = std::min(area.height(), area.width()) / 2.4;
    shape.addRoundedRect(Inset(area, 1.0), radius, radius);
    p.fillPath(shape, fill);
    if (edge.isValid()) {
        p.setPen(QPen(edge, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
    }
}

// One bar of a fan graph: the accent, lighter at the top.
void FillBar(QPainter& p, const QRectF& bar, const Theme& theme, double radius) {
    QLinearGradient fill(bar.topLeft(), bar.bottomLeft());
    fill.setColorAt(0.0, theme.Accent(0.15));
    fill.setColorAt(1.0, theme.Accent(-0.25));
    QPainterPath shape;
    shape.addRoundedRect(bar, radius, radius);
    p.fillPath(shape, fill);
}

}  // namespace

// "icon NAME [NAME2] ["LABEL"] [dim|white] [chip]": one or two icons of the set, with a label
// beside them (wide slots) or under them (tall slots).
bool DrawIcon(QPainter& p, const BitmapRow& row, const ArtContext& context, std::string* error) {
    const Theme& theme = context.theme;
    std::vector<std::string> names;
    for (const std::string& word : row.arguments)
        if (word != "dim" && word != "white" && word != "chip" && word != "left" &&
            word.find('=') == std::string::npos)
            names.push_back(word);
    if (names.empty() || names.size() > 2) {
        *error = "icon takes one or two icon names";
        return false;
    }
    QRectF area(0, 0, row.width, row.height);
    const QColor ink = Ink(row, theme);
    if (HasWord(row, "chip")) {
        Chip(p, area, Mix(theme.plate, ink, 0.12), Mix(theme.plate, ink, 0.55));
        area = Inset(area, std::max(2.0, std::min(area.width(), area.height()) * 0.14));
    }
    const QString label = QString::fromStdString(row.label);
    QRectF glyphs = area, text;
    if (!label.isEmpty()) {
        if (area.width() >= area.height() * 1.3) {
            const double side = std::min(area.height(), area.width() * 0.45 / names.size());
            glyphs = QRectF(area.left(), area.top(), side * names.size(), area.height());
            text = QRectF(glyphs.right() + 2, area.top(), area.right() - glyphs.right() - 2,
                          area.height());
        } else {
            const double textHeight = std::max(9.0, area.height() * 0.3);
            glyphs = QRectF(area.left(), area.top(), area.width(), area.height() - textHeight);
            text = QRectF(area.left(), glyphs.bottom(), area.width(), textHeight);
        }
    }
    // "glyph=N": icons at most N pixels high (in a slot that is a ground as well).
    const double most = std::atof(Argument(row, "glyph", "0").c_str());
    double side = std::min(glyphs.height(), glyphs.width() / names.size());
    if (most > 0) side = std::min(side, most);
    // "left": the icons keep to the slot's left edge (a text follows them on the screen), a
    // little in from it when the slot has a ground of its own.
    // "inset=N": that far in instead (a text that follows close by).
    double inset = Argument(row, "ground", "").empty() ? 0 : std::min(12.0, side / 3);
    if (!Argument(row, "inset", "").empty()) inset = std::atof(Argument(row, "inset", "").c_str());
    const double left = HasWord(row, "left") ? glyphs.left() + inset
                                             : glyphs.center().x() - side * names.size() / 2;
    for (size_t i = 0; i < names.size(); ++i) {
        const QRectF box(left + side * i, glyphs.center().y() - side / 2, side, side);
        if (!DrawGlyph(p, context.fonts, names[i], box, ink, error)) return false;
    }
    if (!label.isEmpty())
        FitText(p, text, label, context.fonts.Label(text.height()), text.height() * 0.8,
                HasWord(row, "dim") ? theme.dim : theme.text);
    return true;
}

// "badge "TEXT" [solid|dim]": a text in a rounded outline (or filled with the accent).
void DrawBadge(QPainter& p, const BitmapRow& row, const ArtContext& context) {
    const Theme& theme = context.theme;
    const QRectF area(0, 0, row.width, row.height);
    const QColor ink = Ink(row, theme);
    const bool solid = HasWord(row, "solid");
    Chip(p, area, solid ? ink : Mix(theme.plate, ink, 0.10),
         solid ? QColor() : Mix(theme.plate, ink, 0.8));
    const double pad = std::max(2.0, std::min(area.width(), area.height()) * 0.2);
    FitText(p, Inset(area, pad), QString::fromStdString(row.label),
            context.fonts.Label(area.height()), area.height() * 0.62,
            solid ? theme.deep : (HasWord(row, "dim") ? theme.dim : theme.text));
}

// "disc empty|loaded|current N": one slot of the disc changer.
bool DrawDisc(QPainter& p, const BitmapRow& row, const ArtContext& context, std::string* error) {
    const Theme& theme = context.theme;
    const std::string state = row.arguments.empty() ? "" : row.arguments[0];
    int number = 0;
    if ((state != "empty" && state != "loaded" && state != "current") ||
        (state != "empty" &&
         (row.arguments.size() < 2 || !Integer(row.arguments[1], 1, 9, &number)))) {
        *error = "disc takes empty, or loaded or current with the disc's number";
        return false;
    }
    const double side = std::min(row.width, row.height) - 2.0;
    const QRectF box(row.width / 2.0 - side / 2, row.height / 2.0 - side / 2, side, side);
    if (state == "empty") {
        p.setPen(QPen(theme.dim, 1.5, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(Inset(box, 1.5));
        return true;
    }
    const bool current = state == "current";
    p.setPen(QPen(current ? theme.Accent(0.25) : theme.edge, current ? 2.0 : 1.5));
    p.setBrush(current ? theme.Accent(-0.45) : theme.panel);
    p.drawEllipse(Inset(box, 1.0));
    FitText(p, Inset(box, side * 0.22), QString::number(number), context.fonts.Digits(side),
            side * 0.62, current ? theme.text : theme.muted);
    return true;
}

// "fan N M": bar N of M, taller with every step.
bool DrawFan(QPainter& p, const BitmapRow& row, const ArtContext& context, std::string* error) {
    int n = 0, m = 0;
    if (row.arguments.size() < 2 || !Integer(row.arguments[1], 1, 99, &m) ||
        !Integer(row.arguments[0], 1, m, &n)) {
        *error = "fan takes the bar's number and the number of bars";
        return false;
    }
    const double height = row.height * (0.3 + 0.7 * n / m);
    const QRectF bar(0.5, row.height - height, row.width - 1.0, height);
    FillBar(p, bar, context.theme, std::min(2.0, bar.width() / 3));
    return true;
}

// "bars offset=X pitch=P": a row of bars growing to the right, from which a screen cuts as many
// as the fan level asks for.
bool DrawBars(QPainter& p, const BitmapRow& row, const ArtContext& context, std::string* error) {
    int offset = 0, pitch = 0;
    // "bars X P" is the short form.
    const bool bare = row.arguments.size() == 2 && row.arguments[0].find('=') == std::string::npos;
    if (!Integer(bare ? row.arguments[0] : Argument(row, "offset", "0"), 0, row.width - 1,
                 &offset) ||
        !Integer(bare ? row.arguments[1] : Argument(row, "pitch", ""), 3, row.width, &pitch)) {
        *error = "bars takes offset=X and pitch=P";
        return false;
    }
    const int count = (row.width - offset) / pitch;
    for (int i = 0; i < count; ++i) {
        const double height = row.height * (0.3 + 0.7 * (i + 1) / std::max(1, count));
        FillBar(p, QRectF(offset + i * pitch + 0.5, row.height - height, pitch - 2.5, height),
                context.theme, 0);
    }
    return true;
}

// "airflow face|feet|screen": the arrow of one air-flow outlet.
bool DrawAirflow(QPainter& p, const BitmapRow& row, const ArtContext& context, std::string* error) {
    const std::string outlet = row.arguments.empty() ? "" : row.arguments[0];
    const double w = row.width, h = row.height, s = std::min(w, h);
    const QColor ink = Ink(row, context.theme);
    QPen pen(ink, std::max(1.5, s / 10), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    auto arrow = [&](QPointF from, QPointF to) {
        p.drawLine(from, to);
        const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
        const double head = s * 0.28;
        QPainterPath tip;
        tip.moveTo(to + QPointF(std::cos(angle) * head * 0.2, std::sin(angle) * head * 0.2));
        tip.lineTo(to - QPointF(std::cos(angle - 0.5) * head, std::sin(angle - 0.5) * head));
        tip.lineTo(to - QPointF(std::cos(angle + 0.5) * head, std::sin(angle + 0.5) * head));
        tip.closeSubpath();
        p.fillPath(tip, ink);
    };
    if (outlet == "face") {
        arrow(QPointF(w * 0.12, h * 0.5), QPointF(w * 0.82, h * 0.5));
        p.drawLine(QPointF(w * 0.12, h * 0.22), QPointF(w * 0.55, h * 0.22));
        p.drawLine(QPointF(w * 0.12, h * 0.78), QPointF(w * 0.55, h * 0.78));
    } else if (outlet == "feet") {
        arrow(QPointF(w * 0.15, h * 0.2), QPointF(w * 0.8, h * 0.78));
        p.drawLine(QPointF(w * 0.12, h * 0.55), QPointF(w * 0.45, h * 0.85));
    } else if (outlet == "screen") {
        // A windscreen with air rising against it.
        QPainterPath glass;
        glass.moveTo(w * 0.1, h * 0.88);
        glass.quadTo(w * 0.5, h * 0.02, w * 0.9, h * 0.88);
        p.drawPath(glass);
        for (double x : {0.34, 0.5, 0.66}) arrow(QPointF(w * x, h * 0.86), QPointF(w * x, h * 0.5));
    } else {
        *error = "airflow takes face, feet or screen";
        return false;
    }
    return true;
}

// "knob [round]": a slider's knob, a capsule (or a disc) with the accent ring.
void DrawKnob(QPainter& p, const BitmapRow& row, const ArtContext& context) {
    const Theme& theme = context.theme;
    QRectF area = Inset(QRectF(0, 0, row.width, row.height), 1.0);
    if (HasWord(row, "round")) {
        const double side = std::min(area.width(), area.height());
        area = QRectF(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    }
    QPainterPath shape;
    const double radius = std::min(area.width(), area.height()) / 2;
    shape.addRoundedRect(area, radius, radius);
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    fill.setColorAt(0.0, theme.Accent(0.35));
    fill.setColorAt(1.0, theme.Accent(-0.2));
    p.fillPath(shape, fill);
    p.setPen(QPen(theme.Accent(-0.55), 1.2));
    p.drawPath(shape);
}

// "digits COUNT WxH": the digits 0 to 9 side by side in cells of WxH (a screen cuts one digit
// at a time out of the strip).
bool DrawDigits(QPainter& p, const BitmapRow& row, const ArtContext& context, std::string* error) {
    int count = 0, cellW = 0, cellH = 0;
    if (row.arguments.size() < 2 || !Integer(row.arguments[0], 1, 99, &count) ||
        !ParseSize(row.arguments[1], &cellW, &cellH) || count * cellW > row.width ||
        cellH > row.height) {
        *error = "digits takes a count and a cell size that fit the picture";
        return false;
    }
    const QColor ink = HasWord(row, "accent") ? context.theme.accent : context.theme.text;
    for (int k = 0; k < count; ++k) {
        const QRectF cell(k * cellW, 0, cellW, cellH);
        FitText(p, cell.adjusted(0, cellH * 0.08, 0, -cellH * 0.08), QString::number(k % 10),
                context.fonts.Digits(cellH), cellH * 1.05, ink);
    }
    return true;
}

// "text "LABEL" [accent|dim|left|right]": a label alone on a transparent ground.
void DrawText(QPainter& p, const BitmapRow& row, const ArtContext& context) {
    const Theme& theme = context.theme;
    QColor ink = HasWord(row, "accent") ? theme.accent : theme.text;
    if (HasWord(row, "dim")) ink = theme.muted;
    Qt::Alignment align = Qt::AlignCenter;
    if (HasWord(row, "left")) align = Qt::AlignLeft | Qt::AlignVCenter;
    if (HasWord(row, "right")) align = Qt::AlignRight | Qt::AlignVCenter;
    FitText(p, QRectF(0, 0, row.width, row.height), QString::fromStdString(row.label),
            context.fonts.Label(row.height), row.height * 0.8, ink, align);
}

// "hero NAME ["CAPTION"]": an opaque picture of one large icon on an accent-lit ground, for
// dialogs and the programs' own icon.
bool DrawHero(QPainter& p, const BitmapRow& row, const ArtContext& context, std::string* error) {
    const Theme& theme = context.theme;
    const QRectF area(0, 0, row.width, row.height);
    QLinearGradient ground(area.topLeft(), area.bottomRight());
    ground.setColorAt(0.0, Mix(theme.bar, theme.accent, 0.22));
    ground.setColorAt(1.0, theme.deep);
    p.fillRect(area, ground);
    if (row.arguments.empty()) {
        *error = "hero takes an icon name";
        return false;
    }
    const QString caption = QString::fromStdString(row.label);
    const bool wide = area.width() >= area.height() * 2;
    QRectF icon = Inset(area, std::min(area.width(), area.height()) * 0.14);
    QRectF text;
    if (!caption.isEmpty()) {
        if (wide) {
            icon = QRectF(area.height() * 0.15, area.height() * 0.15, area.height() * 0.7,
                          area.height() * 0.7);
            text = QRectF(icon.right() + area.height() * 0.25, 0,
                          area.width() - icon.right() - area.height() * 0.4, area.height());
        } else {
            icon = QRectF(area.width() * 0.25, area.height() * 0.12, area.width() * 0.5,
                          area.height() * 0.55);
            text = QRectF(area.width() * 0.06, area.height() * 0.72, area.width() * 0.88,
                          area.height() * 0.2);
        }
    }
    if (!DrawGlyph(p, context.fonts, row.arguments[0], icon, theme.Accent(0.2), error))
        return false;
    if (!caption.isEmpty())
        FitText(p, text, caption, context.fonts.Label(text.height()), text.height() * 0.62,
                theme.text, wide ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter);
    return true;
}

// "banner NAME "TITLE" fill=#RRGGBB": a light title banner of a dialog: its ground, the icon
// in the accent, the title in a dark colour and an accent rule at the foot.
bool DrawBanner(QPainter& p, const BitmapRow& row, const ArtContext& context, std::string* error) {
    const Theme& theme = context.theme;
    const QRectF area(0, 0, row.width, row.height);
    const QColor ground = theme.Named(Argument(row, "fill", "light"));
    if (row.arguments.empty() || !ground.isValid()) {
        *error = "banner takes an icon name and fill=#RRGGBB";
        return false;
    }
    p.fillRect(area, ground);
    const double rule = std::max(2.0, area.height() / 16);
    p.fillRect(QRectF(0, area.height() - rule, area.width(), rule), theme.Accent(-0.25));
    const double side = (area.height() - rule) * 0.7;
    const QRectF icon(area.height() * 0.2, (area.height() - rule - side) / 2, side, side);
    if (!DrawGlyph(p, context.fonts, row.arguments[0], icon, theme.Accent(-0.35), error))
        return false;
    const QRectF text(icon.right() + side * 0.35, 0, area.width() - icon.right() - side * 0.6,
                      area.height() - rule);
    FitText(p, text, QString::fromStdString(row.label), context.fonts.Label(text.height()),
            text.height() * 0.55, theme.panel, Qt::AlignLeft | Qt::AlignVCenter);
    return true;
}

}  // namespace bitmaps
