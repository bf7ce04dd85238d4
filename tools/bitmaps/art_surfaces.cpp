// Surfaces: the grounds and panels that the screens draw their texts on. Dark, with gradients
// shallow enough that 8 bits show no banding, and the model's accent only in thin lines.
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cstdlib>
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

// A two-colour fall from the top of the area to its foot.
void FillFall(QPainter& p, const QRectF& area, const QColor& top, const QColor& foot) {
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    fill.setColorAt(0.0, top);
    fill.setColorAt(1.0, foot);
    p.fillRect(area, fill);
}

// A thin line of the accent across the area, at `stops` (position, share of accent over ground).
void FillAccentRule(QPainter& p, const QRectF& area, const QColor& ground, const QColor& accent,
                    std::initializer_list<std::pair<double, double>> stops) {
    QLinearGradient rule(area.topLeft(), area.topRight());
    for (const auto& [at, share] : stops) rule.setColorAt(at, Mix(ground, accent, share));
    p.fillRect(area, rule);
}

}  // namespace

void DrawBackground(QPainter& p, const QRectF& screen, const Theme& theme, double bar) {
    // The ground: a shallow fall from the top bar's colour to the deep colour.
    FillFall(p, screen, theme.base, Mix(theme.base, theme.deep, 0.7));
    // The top bar (source icon, clock, status) and its accent rule.
    const double barHeight = std::min(bar, screen.height() / 4);
    p.fillRect(QRectF(screen.left(), screen.top(), screen.width(), barHeight), theme.bar);
    FillAccentRule(p, QRectF(screen.left(), screen.top() + barHeight, screen.width(), 2), theme.bar,
                   theme.accent, {{0.0, 0.0}, {0.5, 0.8}, {1.0, 0.0}});
    // A faint glow of the accent low in the middle gives the ground depth.
    QRadialGradient glow(QPointF(screen.center().x(), screen.bottom()), screen.width() * 0.6);
    glow.setColorAt(0.0, Mix(theme.base, theme.accent, 0.10));
    glow.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(screen.left(), screen.top() + barHeight + 2, screen.width(),
                      screen.height() - barHeight - 2),
               glow);
}

void DrawStrip(QPainter& p, const QRectF& area, const Theme& theme) {
    FillFall(p, area, theme.bar, theme.base);
    FillAccentRule(p, QRectF(area.left(), area.bottom() - 2, area.width(), 2), theme.base,
                   theme.accent, {{0.0, 0.9}, {0.7, 0.5}, {1.0, 0.1}});
}

void DrawPanel(QPainter& p, const QRectF& area, const Theme& theme, double headerHeight,
               const QColor& headerColour) {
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
        p.fillRect(QRectF(body.left(), body.top(), body.width(), headerHeight),
                   headerColour.isValid() ? headerColour : theme.light);
        p.restore();
    }
    p.setPen(QPen(theme.edge, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

void DrawPlate(QPainter& p, const QRectF& area, const Theme& theme, bool lit, bool light) {
    const double radius = std::clamp(std::min(area.width(), area.height()) / 5, 2.0, 9.0);
    const QRectF body = Inset(area, 1.0);
    QPainterPath shape;
    shape.addRoundedRect(body, radius, radius);
    p.fillPath(shape, light ? theme.light : theme.plate);
    p.setPen(QPen(lit ? Mix(theme.plate, theme.accent, 0.75) : theme.edge, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

void DrawBand(QPainter& p, const QRectF& area, const Theme& theme) {
    FillFall(p, area, theme.bar, theme.deep);
    FillAccentRule(p, QRectF(area.left(), area.top(), area.width(), 2), theme.bar, theme.accent,
                   {{0.0, 0.1}, {0.5, 0.7}, {1.0, 0.1}});
}

// A mark under a value, with no frame that a text could cross: a short rounded bar along the
// foot, the accent when lit (a set value, an indicator that is on), the edge colour otherwise.
void DrawUnderline(QPainter& p, const QRectF& area, const Theme& theme, bool lit, double from,
                   double to) {
    const double thickness = std::clamp(area.height() / 12, 2.0, 4.0);
    if (to <= from) from = area.left() + 3, to = area.right() - 3;
    const QRectF bar(from, area.bottom() - thickness - 3, to - from, thickness);
    QPainterPath shape;
    shape.addRoundedRect(bar, thickness / 2, thickness / 2);
    p.fillPath(shape, lit ? theme.accent : theme.edge);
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

// A panel with a grid of menu cells: "grid CxR at=X,Y step=DX,DY items=ID,ID,... [bare]". Each cell
// takes the size and label of its item's row (the highlighted form drawn over it), so the grid
// and its highlights always agree.
bool DrawGrid(QPainter& p, const BitmapRow& row, const ArtContext& context, std::string* error) {
    double cols = 0, rows = 0, x0 = 0, y0 = 0, dx = 0, dy = 0;
    const std::string items = Argument(row, "items", "");
    std::vector<const BitmapRow*> cells;
    for (const QString& id : QString::fromStdString(items).split(',', Qt::SkipEmptyParts)) {
        const BitmapRow* item = context.manifest.Find(static_cast<uint16_t>(id.toUInt()));
        if (item == nullptr) {
            *error = "grid names item " + id.toStdString() + ", which the manifest lacks";
            return false;
        }
        cells.push_back(item);
    }
    if (row.arguments.empty() || !ParsePair(row.arguments[0], 'x', &cols, &rows) ||
        !ParsePair(Argument(row, "at", ""), ',', &x0, &y0) ||
        !ParsePair(Argument(row, "step", ""), ',', &dx, &dy) || cols < 1 || rows < 1 ||
        cells.size() != static_cast<size_t>(cols * rows)) {
        *error = "grid takes COLSxROWS at=X,Y step=DX,DY items=one id per cell";
        return false;
    }
    const Theme& theme = context.theme;
    // "bare": the cells alone, for a grid drawn over a panel of its own.
    if (!HasWord(row, "bare")) DrawPanel(p, PanelBody(row), theme, 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const BitmapRow& item = *cells[static_cast<size_t>(r * cols + c)];
            const QRectF cell(x0 + c * dx, y0 + r * dy, item.width, item.height);
            QPainterPath shape;
            const double radius = std::clamp(std::min(cell.width(), cell.height()) / 6, 2.0, 8.0);
            shape.addRoundedRect(Inset(cell, 1), radius, radius);
            p.fillPath(shape, Mix(theme.panel, theme.deep, 0.5));
            p.setPen(QPen(theme.edge, 1.2));
            p.drawPath(shape);
            FitText(p, Inset(cell, std::min(8.0, cell.height() / 6)),
                    QString::fromStdString(item.label), context.fonts.Label(22), 22, theme.muted);
        }
    return true;
}

// One menu cell, lit: drawn over the grid's cell of the same place. "choice "A|B|C" N": the
// options side by side, option N lit.
void DrawItem(QPainter& p, const BitmapRow& row, const ArtContext& context, bool selected) {
    const Theme& theme = context.theme;
    const std::vector<QString> options = SplitLabels(row.label);
    int lit = 1;
    if (!row.arguments.empty()) lit = std::atoi(row.arguments[0].c_str());
    const double gap = options.size() > 1 ? 12 : 0;
    // "tab=W": only a tab W pixels wide at the left is lit; the rest stays clear.
    const double span =
        std::min<double>(row.width, std::atof(Argument(row, "tab", "0").c_str()) > 0
                                        ? std::atof(Argument(row, "tab", "0").c_str())
                                        : row.width);
    const double width = (span - gap * (options.size() - 1)) / std::max<size_t>(1, options.size());
    for (size_t i = 0; i < options.size(); ++i) {
        const bool on = selected && (options.size() == 1 || static_cast<int>(i) + 1 == lit);
        const QRectF cell(i * (width + gap), 0, width, row.height);
        QPainterPath shape;
        const double radius = std::clamp(std::min(cell.width(), cell.height()) / 6, 2.0, 8.0);
        shape.addRoundedRect(Inset(cell, 1), radius, radius);
        QLinearGradient fill(cell.topLeft(), cell.bottomLeft());
        fill.setColorAt(0.0, on ? theme.Accent(-0.5) : theme.panel);
        fill.setColorAt(1.0, on ? theme.Accent(-0.72) : Mix(theme.panel, theme.deep, 0.5));
        p.fillPath(shape, fill);
        p.setPen(QPen(on ? theme.Accent(0.1) : theme.edge, on ? 2.0 : 1.2));
        p.drawPath(shape);
        FitText(p, Inset(cell, std::min(8.0, cell.height() / 6)), options[i],
                context.fonts.Label(22), 22, on ? theme.text : theme.muted);
    }
}

// Slider tracks on a panel: "tracks=h:Y:X0:X1,v:X:Y0:Y1,..." (a centre tick on each).
void DrawTracks(QPainter& p, const std::string& tracks, const Theme& theme) {
    for (const QString& track : QString::fromStdString(tracks).split(',', Qt::SkipEmptyParts)) {
        const QStringList f = track.split(':');
        if (f.size() != 4) continue;
        const bool horizontal = f[0] == "h";
        const double at = f[1].toDouble(), from = f[2].toDouble(), to = f[3].toDouble();
        const QRectF groove =
            horizontal ? QRectF(from, at - 3, to - from, 6) : QRectF(at - 3, from, 6, to - from);
        QPainterPath shape;
        shape.addRoundedRect(groove, 3, 3);
        p.fillPath(shape, theme.plate);
        p.setPen(QPen(theme.edge, 1.0));
        p.drawPath(shape);
        const double mid = (from + to) / 2;
        p.setPen(QPen(theme.muted, 2.0));
        if (horizontal)
            p.drawLine(QPointF(mid, at - 9), QPointF(mid, at + 9));
        else
            p.drawLine(QPointF(at - 9, mid), QPointF(at + 9, mid));
    }
}

namespace {

struct Track {
    double at, from, to;
};

std::vector<Track> HorizontalTracks(const std::string& tracks) {
    std::vector<Track> out;
    for (const QString& track : QString::fromStdString(tracks).split(',', Qt::SkipEmptyParts)) {
        const QStringList f = track.split(':');
        if (f.size() == 4 && f[0] == "h")
            out.push_back({f[1].toDouble(), f[2].toDouble(), f[3].toDouble()});
    }
    return out;
}

}  // namespace

// A selected row is a band across the whole panel, so that the row reads as chosen wherever
// the eye lands on it (its name, its slider or its value).
void DrawTrackRows(QPainter& p, const QRectF& area, const std::string& tracks,
                   const std::string& names, int lit, const ArtContext& context, bool drawNames) {
    const std::vector<Track> rows = HorizontalTracks(tracks);
    const std::vector<QString> labels = names.empty() ? std::vector<QString>() : SplitLabels(names);
    const Theme& theme = context.theme;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Half the distance to the nearer neighbour, within the panel's frame.
        double half = area.height() / 2;
        if (i > 0) half = std::min(half, (rows[i].at - rows[i - 1].at) / 2);
        if (i + 1 < rows.size()) half = std::min(half, (rows[i + 1].at - rows[i].at) / 2);
        const double top = std::max(area.top() + 3, rows[i].at - half + 1);
        const double bottom = std::min(area.bottom() - 3, rows[i].at + half - 1);
        const QRectF band(area.left() + 6, top, area.width() - 12, bottom - top);
        const bool on = static_cast<int>(i) + 1 == lit;
        if (!drawNames) {
            if (!on) continue;
            QPainterPath shape;
            const double radius = std::clamp(band.height() / 5, 2.0, 8.0);
            shape.addRoundedRect(band, radius, radius);
            p.fillPath(shape, Mix(theme.panel, theme.accent, 0.16));
            p.setPen(QPen(theme.Accent(0.1), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawPath(shape);
            continue;
        }
        if (i >= labels.size() || labels[i].isEmpty()) continue;
        const QRectF name(band.left() + 10, rows[i].at - 14, rows[i].from - band.left() - 26, 28);
        FitText(p, name, labels[i], context.fonts.Label(20), 20, on ? theme.text : theme.muted,
                Qt::AlignLeft | Qt::AlignVCenter);
    }
}

}  // namespace bitmaps
