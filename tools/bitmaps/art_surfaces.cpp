// Surfaces: the grounds and panels that the screens draw their texts on. Dark, with gradients
// shallow enough that 8 bits show no banding, and the model's accent only in thin lines.
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <sstream>

#include "art.h"

namespace bitmaps {
namespace {

bool ParsePair(const std::string& text, char separator, double* a, double* b) {
    std::istringstream in(text);
    char sep = 0;
    return static_cast<bool>(in >> *a >> sep >> *b) && sep == separator;
}

std::vector<QString> SplitLabels(const std::string& label) {
    std::vector<QString> out;
    for (const QString& part : QString::fromStdString(label).split('|')) out.push_back(part);
    return out;
}

}  // namespace

void DrawBackground(QPainter& p, const QRectF& screen, const Theme& theme) {
    // The ground: a shallow fall from the top bar's colour to the deep colour.
    QLinearGradient ground(screen.topLeft(), screen.bottomLeft());
    ground.setColorAt(0.0, theme.base);
    ground.setColorAt(1.0, Mix(theme.base, theme.deep, 0.7));
    p.fillRect(screen, ground);
    // The top bar (source icon, clock, status) and its accent rule.
    const double barHeight = std::min(62.0, screen.height() / 6);
    p.fillRect(QRectF(screen.left(), screen.top(), screen.width(), barHeight), theme.bar);
    QLinearGradient rule(screen.topLeft(), screen.topRight());
    rule.setColorAt(0.0, Mix(theme.bar, theme.accent, 0.0));
    rule.setColorAt(0.5, Mix(theme.bar, theme.accent, 0.8));
    rule.setColorAt(1.0, Mix(theme.bar, theme.accent, 0.0));
    p.fillRect(QRectF(screen.left(), screen.top() + barHeight, screen.width(), 2), rule);
    // A faint glow of the accent low in the middle gives the ground depth.
    QRadialGradient glow(QPointF(screen.center().x(), screen.bottom()), screen.width() * 0.6);
    glow.setColorAt(0.0, Mix(theme.base, theme.accent, 0.10));
    glow.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(screen.left(), screen.top() + barHeight + 2, screen.width(),
                      screen.height() - barHeight - 2),
               glow);
}

void DrawStrip(QPainter& p, const QRectF& area, const Theme& theme) {
    QLinearGradient ground(area.topLeft(), area.bottomLeft());
    ground.setColorAt(0.0, theme.bar);
    ground.setColorAt(1.0, theme.base);
    p.fillRect(area, ground);
    QLinearGradient rule(area.topLeft(), area.topRight());
    rule.setColorAt(0.0, Mix(theme.base, theme.accent, 0.9));
    rule.setColorAt(0.7, Mix(theme.base, theme.accent, 0.5));
    rule.setColorAt(1.0, Mix(theme.base, theme.accent, 0.1));
    p.fillRect(QRectF(area.left(), area.bottom() - 2, area.width(), 2), rule);
}

void DrawPanel(QPainter& p, const QRectF& area, const Theme& theme, double headerHeight) {
    const double radius = std::clamp(std::min(area.width(), area.height()) / 8, 3.0, 14.0);
    const QRectF body = Inset(area, 0.75);
    QPainterPath shape;
    shape.addRoundedRect(body, radius, radius);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0.0, theme.panel);
    fill.setColorAt(1.0, Mix(theme.panel, theme.deep, 0.45));
    p.fillPath(shape, fill);
    if (headerHeight > 0) {
        // A light band for texts drawn in a dark colour.
        p.save();
        p.setClipPath(shape);
        p.fillRect(QRectF(body.left(), body.top(), body.width(), headerHeight), theme.light);
        p.restore();
    }
    p.setPen(QPen(theme.edge, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

void DrawPlate(QPainter& p, const QRectF& area, const Theme& theme, bool lit) {
    const double radius = std::clamp(std::min(area.width(), area.height()) / 5, 2.0, 9.0);
    const QRectF body = Inset(area, 1.0);
    QPainterPath shape;
    shape.addRoundedRect(body, radius, radius);
    p.fillPath(shape, theme.plate);
    p.setPen(QPen(lit ? Mix(theme.plate, theme.accent, 0.75) : theme.edge, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

void DrawBand(QPainter& p, const QRectF& area, const Theme& theme) {
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    fill.setColorAt(0.0, theme.bar);
    fill.setColorAt(1.0, theme.deep);
    p.fillRect(area, fill);
    QLinearGradient rule(area.topLeft(), area.topRight());
    rule.setColorAt(0.0, Mix(theme.bar, theme.accent, 0.1));
    rule.setColorAt(0.5, Mix(theme.bar, theme.accent, 0.7));
    rule.setColorAt(1.0, Mix(theme.bar, theme.accent, 0.1));
    p.fillRect(QRectF(area.left(), area.top(), area.width(), 2), rule);
}

// A raised button of unknown meaning (the sibling program's): lit when pressed or selected.
void DrawButton(QPainter& p, const QRectF& area, const Theme& theme, bool lit) {
    const double radius = std::clamp(std::min(area.width(), area.height()) / 5, 2.0, 12.0);
    const QRectF body = Inset(area, 1.0);
    QPainterPath shape;
    shape.addRoundedRect(body, radius, radius);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0.0,
                    lit ? Mix(theme.panel, theme.accent, 0.45) : Mix(theme.panel, theme.edge, 0.5));
    fill.setColorAt(1.0, lit ? Mix(theme.deep, theme.accent, 0.25) : theme.deep);
    p.fillPath(shape, fill);
    p.setPen(QPen(lit ? theme.Accent(0.15) : theme.edge, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    // The top edge catches the light.
    if (body.height() > 12) {
        p.setPen(QPen(Mix(theme.text, theme.panel, 0.8), 1.0));
        p.drawLine(QPointF(body.left() + radius, body.top() + 1.5),
                   QPointF(body.right() - radius, body.top() + 1.5));
    }
}

// A thin rule in the accent, fading at both ends.
void DrawRule(QPainter& p, const QRectF& area, const Theme& theme) {
    QLinearGradient fill(area.topLeft(), area.topRight());
    fill.setColorAt(0.0, Mix(theme.base, theme.accent, 0.15));
    fill.setColorAt(0.5, theme.accent);
    fill.setColorAt(1.0, Mix(theme.base, theme.accent, 0.15));
    QPainterPath shape;
    shape.addRoundedRect(area, area.height() / 2, area.height() / 2);
    p.fillPath(shape, fill);
}

// A panel with a grid of menu cells: "grid 3x2 at=43,43 step=159,74 cell=150x66 "A|B|...""
bool DrawGrid(QPainter& p, const BitmapRow& row, const ArtContext& context, std::string* error) {
    double cols = 0, rows = 0, x0 = 0, y0 = 0, dx = 0, dy = 0, cw = 0, ch = 0;
    if (row.arguments.empty() || !ParsePair(row.arguments[0], 'x', &cols, &rows) ||
        !ParsePair(Argument(row, "at", ""), ',', &x0, &y0) ||
        !ParsePair(Argument(row, "step", ""), ',', &dx, &dy) ||
        !ParsePair(Argument(row, "cell", ""), 'x', &cw, &ch) || cols < 1 || rows < 1) {
        *error = "grid takes COLSxROWS at=X,Y step=DX,DY cell=WxH";
        return false;
    }
    const Theme& theme = context.theme;
    DrawPanel(p, QRectF(0, 0, row.width, row.height), theme, 0);
    const std::vector<QString> labels = SplitLabels(row.label);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const QRectF cell(x0 + c * dx, y0 + r * dy, cw, ch);
            QPainterPath shape;
            shape.addRoundedRect(Inset(cell, 1), 8, 8);
            p.fillPath(shape, Mix(theme.panel, theme.deep, 0.5));
            p.setPen(QPen(theme.edge, 1.2));
            p.drawPath(shape);
            const size_t index = static_cast<size_t>(r * cols + c);
            if (index < labels.size())
                FitText(p, Inset(cell, 8), labels[index], context.fonts.Label(20), 20, theme.muted);
        }
    return true;
}

// One menu cell, lit when selected: drawn over the grid's cell of the same place.
void DrawItem(QPainter& p, const BitmapRow& row, const ArtContext& context, bool selected) {
    const Theme& theme = context.theme;
    const QRectF cell(0, 0, row.width, row.height);
    QPainterPath shape;
    const double radius = std::clamp(std::min(cell.width(), cell.height()) / 6, 2.0, 8.0);
    shape.addRoundedRect(Inset(cell, 1), radius, radius);
    QLinearGradient fill(cell.topLeft(), cell.bottomLeft());
    fill.setColorAt(0.0, selected ? theme.Accent(-0.35) : theme.panel);
    fill.setColorAt(1.0, selected ? theme.Accent(-0.6) : Mix(theme.panel, theme.deep, 0.5));
    p.fillPath(shape, fill);
    p.setPen(QPen(selected ? theme.Accent(0.2) : theme.edge, selected ? 2.0 : 1.2));
    p.drawPath(shape);
    FitText(p, Inset(cell, std::min(8.0, cell.height() / 6)), QString::fromStdString(row.label),
            context.fonts.Label(22), 22, theme.text);
}

}  // namespace bitmaps
