#include "art.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QSvgRenderer>
#include <cctype>
#include <cstdlib>

#include "reduce.h"

namespace bitmaps {
namespace {

bool IsNumber(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The first full-screen background of the manifest: what version lines and other opaque
// cut-outs copy.
const BitmapRow* ScreenBackground(const Manifest& manifest) {
    for (const BitmapRow& row : manifest.rows)
        if (row.picture == "background" && row.width == 800 && row.height == 480) return &row;
    return nullptr;
}

// A designer's file under the manifest's folder, converted as it is: its size must be the
// slot's. Exact magenta in a PNG is transparent, as in the library's own pictures.
bool DrawDesignerFile(const BitmapRow& row, const ArtContext& context, QImage* out,
                      std::string* error) {
    if (row.arguments.empty()) {
        *error = "file takes a path under the manifest's folder";
        return false;
    }
    const std::string& relative = row.arguments[0];
    if (relative.empty() || relative[0] == '/' || relative.find("..") != std::string::npos) {
        *error = "designer file " + relative + " must lie under the manifest's folder";
        return false;
    }
    const QString path = QString::fromStdString(context.assets.sourceDir + "/" + relative);
    const QString suffix = QFileInfo(path).suffix().toLower();
    auto sizeError = [&](int w, int h) {
        *error = "designer file " + relative + " is " + std::to_string(w) + "x" +
                 std::to_string(h) + ", the slot is " + std::to_string(row.width) + "x" +
                 std::to_string(row.height);
        return false;
    };
    if (suffix == "svg") {
        QSvgRenderer svg(path);
        if (!svg.isValid()) {
            *error = "cannot read the designer file " + relative;
            return false;
        }
        const QSize size = svg.defaultSize();
        if (size.width() != row.width || size.height() != row.height)
            return sizeError(size.width(), size.height());
        *out = NewCanvas(row);
        QPainter p(out);
        Prepare(p);
        svg.render(&p, QRectF(0, 0, row.width, row.height));
        return true;
    }
    if (suffix != "png") {
        *error = "designer file " + relative + " is neither SVG nor PNG";
        return false;
    }
    QImage image(path);
    if (image.isNull()) {
        *error = "cannot read the designer file " + relative;
        return false;
    }
    if (image.width() != row.width || image.height() != row.height)
        return sizeError(image.width(), image.height());
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFFu) == 0xFF00FFu) line[x] = 0;
    }
    *out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return true;
}

// "slice X Y [ID] [plate]": the part of a full-screen background (row ID, or the manifest's
// first) that lies under the slot at (X, Y), opaque, so that drawing it erases whatever was
// drawn there; "plate" adds an inset box for a text.
bool DrawSlice(QPainter& p, const BitmapRow& row, const ArtContext& context, std::string* error) {
    const BitmapRow* source = ScreenBackground(context.manifest);
    if (row.arguments.size() >= 3 && IsNumber(row.arguments[2]))
        source = context.manifest.Find(static_cast<uint16_t>(std::stoi(row.arguments[2])));
    if (row.arguments.size() < 2 || !IsNumber(row.arguments[0]) || !IsNumber(row.arguments[1]) ||
        source == nullptr || source->picture == "slice") {
        *error = "slice takes X Y and a background to cut from";
        return false;
    }
    QImage screen;
    if (!DrawArt(*source, context, &screen, error)) return false;
    // A panel's rounded corners are clear: the slice shows them on what the panel sits on.
    screen = Flatten(screen, Backdrop(*source, context));
    p.drawImage(
        QPointF(0, 0), screen,
        QRectF(std::stod(row.arguments[0]), std::stod(row.arguments[1]), row.width, row.height));
    if (HasWord(row, "plate"))
        DrawPlate(p, QRectF(0, 0, row.width, row.height), context.theme, true);
    return true;
}

// "background [bar=H] [keys=ID@X,Y] [icon=NAME] ["CAPTION"]": a full screen; keys= draws the
// keypad of row ID (its keys at rest) into it at (X, Y), so that the keys show before the
// screens draw the keypad themselves; a caption (with its icon) is centred between the top
// bar and the keypad, or the foot of the screen.
bool DrawScreenBackground(QPainter& p, const BitmapRow& row, const ArtContext& context,
                          std::string* error) {
    const double bar = std::atof(Argument(row, "bar", "62").c_str());
    DrawBackground(p, QRectF(0, 0, row.width, row.height), context.theme, bar);
    double foot = row.height;
    const std::string keys = Argument(row, "keys", "");
    if (!keys.empty()) {
        const size_t at = keys.find('@'), comma = keys.find(',');
        const BitmapRow* keypad =
            at == std::string::npos || !IsNumber(keys.substr(0, at))
                ? nullptr
                : context.manifest.Find(static_cast<uint16_t>(std::stoi(keys.substr(0, at))));
        if (keypad == nullptr || (keypad->picture != "keys" && keypad->picture != "file") ||
            comma == std::string::npos || comma < at ||
            !IsNumber(keys.substr(at + 1, comma - at - 1)) || !IsNumber(keys.substr(comma + 1))) {
            *error = "keys= takes the id of a keys (or file) row and its place: keys=ID@X,Y";
            return false;
        }
        QImage picture;
        if (!DrawArt(*keypad, context, &picture, error)) return false;
        const QPointF place(std::stod(keys.substr(at + 1, comma - at - 1)),
                            std::stod(keys.substr(comma + 1)));
        p.drawImage(place, picture);
        foot = place.y();
    }
    if (row.label.empty()) return true;
    const double top = std::min(bar, row.height / 4.0) + 2;
    const double height = std::min(56.0, (foot - top) * 0.5);
    const QFont font = context.fonts.Label(height);
    const QString caption = QString::fromStdString(row.label);
    const std::string icon = Argument(row, "icon", "");
    const double iconSide = icon.empty() ? 0 : height;
    const double gap = icon.empty() ? 0 : height * 0.35;
    const double textWidth = QFontMetricsF(font).horizontalAdvance(caption) * 1.05;
    const double left = (row.width - iconSide - gap - textWidth) / 2;
    const double y = (top + foot) / 2 - height / 2;
    if (!icon.empty() && !DrawGlyph(p, context.fonts, icon, QRectF(left, y, iconSide, height),
                                    context.theme.Accent(0.2), error))
        return false;
    FitText(p, QRectF(left + iconSide + gap, y, textWidth, height), caption, font, height,
            context.theme.text, Qt::AlignLeft | Qt::AlignVCenter);
    return true;
}

// The shapes of the first placeholder manifests ("icon circle", ...): drawn by size.
bool IsPlaceholderShape(const BitmapRow& row) {
    static const char* const kShapes[] = {"circle", "ring", "square", "right", "left",
                                          "bar",    "knob", "note",   "plus",  "minus"};
    if (row.arguments.empty()) return true;
    for (const char* shape : kShapes)
        if (row.arguments[0] == shape) return true;
    return false;
}

// Rows that name no picture of their own (and the placeholder shapes of earlier manifests) get
// one by their label and size: an icon when the label names a source or a symbol ("FM1",
// "USB", "MUTE"), else a screen, a strip, a panel, or a small badge with the row's label when
// it says something (a plain plate when it is only a number).
// The icon a row's label names, for rows that name no picture: "FM1" a radio, "CD" a disc...
const char* IconForLabel(const std::string& label) {
    static const std::pair<const char*, const char*> kWords[] = {
        {"FM", "radio"},
        {"AM", "radio"},
        {"CD", "album"},
        {"USB", "usb"},
        {"IPOD", "phone_iphone"},
        {"BT", "bluetooth_audio"},
        {"BLUETOOTH", "bluetooth_audio"},
        {"AUX", "settings_input_component"},
        {"MUTE", "volume_off"},
        {"VOL", "volume_up"},
        {"PHONE", "phone_in_talk"},
        {"CALL", "phone_in_talk"},
        {"RPT", "repeat"},
        {"REPEAT", "repeat"},
        {"RDM", "shuffle"},
        {"SHUFFLE", "shuffle"},
        {"SCAN", "sync"},
        {"A/C", "ac_unit"},
        {"MP3", "audio_file"},
        {"POWER", "power_settings_new"},
        {"CLOCK", "access_time"},
        {"FAN", "mode_fan_off"},
        {"TEMP", "thermostat"}};
    std::string upper;
    for (char c : label) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const auto& [word, icon] : kWords)
        if (upper.rfind(word, 0) == 0) return icon;
    return nullptr;
}

void DrawBySize(QPainter& p, const BitmapRow& row, const ArtContext& context) {
    const QRectF area(0, 0, row.width, row.height);
    if (row.width < 200 && row.height < 120) {
        if (const char* icon = IconForLabel(row.label)) {
            BitmapRow named = row;
            named.arguments = {icon};
            std::string ignored;
            if (DrawIcon(p, named, context, &ignored)) return;
        }
    }
    if (row.width >= 700 && row.height >= 400) {
        DrawBackground(p, area, context.theme);
    } else if (row.width >= 700 || (row.width >= 4 * row.height && row.height >= 20)) {
        DrawStrip(p, area, context.theme);
    } else if (row.width >= 200 && row.height >= 60) {
        DrawPanel(p, area, context.theme, 0);
    } else if (!row.label.empty() && !IsNumber(row.label)) {
        DrawBadge(p, row, context);
    } else {
        DrawPlate(p, area, context.theme, false);
    }
}

// "ground=NAME": what a symbol is drawn on, so that it covers its slot whole: a panel, a
// plate, a strip, the top bar's colour, "flat" (the colour it sits on, on=), or "X,Y[,ID]", the
// part of picture ID (default: the manifest's first full-screen background) under the slot
// when that picture lies at (0, 0): a symbol drawn over the one before at the same place
// replaces it instead of mixing with it, and looks drawn on the screen's own ground.
bool DrawGround(QPainter& p, const BitmapRow& row, const ArtContext& context, std::string* error) {
    const std::string ground = Argument(row, "ground", "");
    const QRectF area(0, 0, row.width, row.height);
    if (ground.empty()) return true;
    if (ground == "panel") {
        DrawPanel(p, area, context.theme, 0);
    } else if (ground == "plate") {
        DrawPlate(p, area, context.theme, false);
    } else if (ground == "strip") {
        DrawStrip(p, area, context.theme);
    } else if (ground == "bar") {
        p.fillRect(area, context.theme.bar);
    } else if (ground == "flat") {
        p.fillRect(area, Backdrop(row, context));
    } else {
        const QStringList f = QString::fromStdString(ground).split(',');
        bool okX = false, okY = false, okId = true;
        const int x = f.value(0).toInt(&okX), y = f.value(1).toInt(&okY);
        const BitmapRow* source = ScreenBackground(context.manifest);
        if (f.size() == 3)
            source = context.manifest.Find(static_cast<uint16_t>(f[2].toUInt(&okId)));
        // A ground may stand on a ground of its own (a panel on the strip), up to a few deep.
        static int depth = 0;
        if (f.size() < 2 || f.size() > 3 || !okX || !okY || !okId || source == nullptr ||
            source->id == row.id || depth > 4) {
            *error = "ground= takes panel, plate, strip, bar, flat or X,Y[,ID] of a ground picture";
            return false;
        }
        QImage under;
        ++depth;
        const bool drawn = DrawArt(*source, context, &under, error);
        --depth;
        if (!drawn) return false;
        const QImage flat = Flatten(under, Backdrop(*source, context));
        p.drawImage(QPointF(0, 0), flat, QRectF(x, y, row.width, row.height));
    }
    return true;
}

}  // namespace

std::string Argument(const BitmapRow& row, const std::string& key, const std::string& fallback) {
    for (const std::string& word : row.arguments)
        if (word.size() > key.size() && word.compare(0, key.size(), key) == 0 &&
            word[key.size()] == '=')
            return word.substr(key.size() + 1);
    return fallback;
}

QRectF PanelBody(const BitmapRow& row) {
    const QStringList f = QString::fromStdString(Argument(row, "body", "")).split(',');
    if (f.size() != 4) return QRectF(0, 0, row.width, row.height);
    return QRectF(f[0].toDouble(), f[1].toDouble(), f[2].toDouble(), f[3].toDouble());
}

bool HasWord(const BitmapRow& row, const std::string& word) {
    for (const std::string& w : row.arguments)
        if (w == word) return true;
    return false;
}

QColor Backdrop(const BitmapRow& row, const ArtContext& context) {
    if (!row.on.empty()) return context.theme.Named(row.on);
    if (row.picture == "badge" || row.picture == "disc" || row.picture == "item" ||
        row.picture == "knob" || row.picture == "choice")
        return context.theme.panel;
    return context.theme.base;
}

bool DrawArt(const BitmapRow& row, const ArtContext& context, QImage* out, std::string* error) {
    if (!row.on.empty() && !Backdrop(row, context).isValid()) {
        *error = "on= takes base, panel, plate, bar, light, deep or #RRGGBB";
        return false;
    }
    const std::string& kind = row.picture;
    if (kind == "file") return DrawDesignerFile(row, context, out, error);
    // "symbol=X,Y,WxH": the picture is drawn at that size into that part of the slot, on the
    // slot's ground (a symbol that must lie where another slot's symbol lies on the screen).
    const std::string symbol = Argument(row, "symbol", "");
    if (!symbol.empty()) {
        const QStringList f = QString::fromStdString(symbol).split(',');
        BitmapRow inner = row;
        bool okX = false, okY = false;
        const int x = f.value(0).toInt(&okX), y = f.value(1).toInt(&okY);
        if (f.size() != 3 || !okX || !okY ||
            !ParseSize(f[2].toStdString(), &inner.width, &inner.height) || x < 0 || y < 0 ||
            x + inner.width > row.width || y + inner.height > row.height) {
            *error = "symbol= takes X,Y,WxH inside the slot";
            return false;
        }
        inner.arguments.clear();
        for (const std::string& word : row.arguments)
            if (word.rfind("symbol=", 0) != 0 && word.rfind("ground=", 0) != 0)
                inner.arguments.push_back(word);
        QImage part;
        if (!DrawArt(inner, context, &part, error)) return false;
        *out = NewCanvas(row);
        QPainter p(out);
        Prepare(p);
        if (!DrawGround(p, row, context, error)) return false;
        p.drawImage(QPointF(x, y), part);
        return true;
    }
    *out = NewCanvas(row);
    QPainter p(out);
    Prepare(p);
    const QRectF area(0, 0, row.width, row.height);
    // "ground=...": a symbol drawn on a surface of its own that covers the slot.
    if (!DrawGround(p, row, context, error)) return false;
    if (kind == "background") {
        return DrawScreenBackground(p, row, context, error);
    } else if (kind == "strip") {
        DrawStrip(p, area, context.theme);
    } else if (kind == "panel") {
        // "header=H[:NAME]": a band H pixels high, light (or of the named colour).
        const std::string header = Argument(row, "header", "0");
        const size_t colon = header.find(':');
        // "open=SIDE[+SIDE]" (left, right, bottom): the panel goes on past that side, with no
        // edge there: two panels side by side read as one under a text that spans both, and a
        // text down to a strip's last row crosses no edge.
        const std::string open = Argument(row, "open", "");
        auto opens = [&open](const char* side) { return open.find(side) != std::string::npos; };
        const double past = 24;
        const QRectF body = PanelBody(row).adjusted(
            opens("left") ? -past : 0, 0, opens("right") ? past : 0, opens("bottom") ? past : 0);
        DrawPanel(
            p, body, context.theme, std::atof(header.substr(0, colon).c_str()),
            colon == std::string::npos ? QColor() : context.theme.Named(header.substr(colon + 1)));
        // "lit=N" and a label "A|B|C": the tracks' rows named, row N marked as selected.
        const std::string tracks = Argument(row, "tracks", "");
        const int lit = std::atoi(Argument(row, "lit", "0").c_str());
        DrawTrackRows(p, body, tracks, row.label, lit, context, false);
        DrawTracks(p, tracks, context.theme);
        DrawTrackRows(p, body, tracks, row.label, lit, context, true);
        // "band=X,Y,W,H": a light band inside, under a line of dark text.
        const QStringList band = QString::fromStdString(Argument(row, "band", "")).split(',');
        if (band.size() == 4)
            DrawPlate(p,
                      QRectF(band[0].toDouble(), band[1].toDouble(), band[2].toDouble(),
                             band[3].toDouble()),
                      context.theme, false, true);
    } else if (kind == "plate") {
        DrawPlate(p, area, context.theme, HasWord(row, "lit"), HasWord(row, "light"));
        // "colon=X": the colon between hours and minutes, centred on X.
        const double colon = std::atof(Argument(row, "colon", "-1").c_str());
        if (colon >= 0)
            FitText(p, QRectF(colon - 6, 0, 12, row.height), ":", context.fonts.Digits(row.height),
                    row.height * 0.6, context.theme.text);
        // A unit beside the number, where the plate is wide enough to keep it clear of it.
        if (!row.label.empty() && row.width >= 120)
            FitText(p, QRectF(row.width * 0.78, 0, row.width * 0.2, row.height),
                    QString::fromStdString(row.label), context.fonts.Label(row.height * 0.4),
                    row.height * 0.4, context.theme.muted);
    } else if (kind == "blank") {
        // An opaque patch of the colour it sits on: it erases an icon that is no longer shown.
        p.fillRect(area, Backdrop(row, context));
    } else if (kind == "button") {
        DrawButton(p, area, context.theme, HasWord(row, "lit"));
        if (!row.label.empty() && !IsNumber(row.label))
            FitText(p, Inset(area, std::min(area.width(), area.height()) * 0.22),
                    QString::fromStdString(row.label), context.fonts.Label(area.height()),
                    area.height() * 0.5, context.theme.text);
    } else if (kind == "keys") {
        // "keys cells=X:Y:W:H,... ["A|B|..."]": a keypad, each key a button at rest with its
        // label, if any (its pressed form is a "button lit" row of its own).
        DrawPanel(p, area, context.theme, 0);
        const QStringList labels = QString::fromStdString(row.label).split('|');
        const QStringList cells =
            QString::fromStdString(Argument(row, "cells", "")).split(',', Qt::SkipEmptyParts);
        for (int i = 0; i < cells.size(); ++i) {
            const QStringList f = cells[i].split(':');
            if (f.size() != 4) {
                *error = "keys takes cells=X:Y:W:H,...";
                return false;
            }
            const QRectF key(f[0].toDouble(), f[1].toDouble(), f[2].toDouble(), f[3].toDouble());
            DrawButton(p, key, context.theme, false);
            if (i < labels.size())
                FitText(p, Inset(key, key.height() * 0.25), labels[i],
                        context.fonts.Label(key.height()), key.height() * 0.4, context.theme.text);
        }
    } else if (kind == "underline") {
        // "span=X0,X1": the mark between those columns only.
        const QStringList span = QString::fromStdString(Argument(row, "span", "")).split(',');
        DrawUnderline(p, area, context.theme, HasWord(row, "lit"),
                      span.size() == 2 ? span[0].toDouble() : 0,
                      span.size() == 2 ? span[1].toDouble() : 0);
        // "colon=X": the colon between hours and minutes, centred on X, level with digits that
        // stand on the mark from its top.
        const double colon = std::atof(Argument(row, "colon", "-1").c_str());
        const double digits = row.height * 0.55;
        if (colon >= 0)
            FitText(p, QRectF(colon - 6, 0, 12, digits), ":", context.fonts.Digits(digits),
                    digits * 0.8, context.theme.text);
    } else if (kind == "rule") {
        DrawRule(p, area, context.theme);
    } else if (kind == "band") {
        DrawBand(p, area, context.theme);
    } else if (kind == "slice") {
        return DrawSlice(p, row, context, error);
    } else if (kind == "grid") {
        return DrawGrid(p, row, context, error);
    } else if (kind == "item" || kind == "choice") {
        DrawItem(p, row, context, true);
    } else if (kind == "icon" && !IsPlaceholderShape(row)) {
        return DrawIcon(p, row, context, error);
    } else if (kind == "badge") {
        DrawBadge(p, row, context);
    } else if (kind == "disc") {
        return DrawDisc(p, row, context, error);
    } else if (kind == "fan") {
        return DrawFan(p, row, context, error);
    } else if (kind == "bars") {
        return DrawBars(p, row, context, error);
    } else if (kind == "airflow") {
        return DrawAirflow(p, row, context, error);
    } else if (kind == "knob") {
        DrawKnob(p, row, context);
    } else if (kind == "digits") {
        return DrawDigits(p, row, context, error);
    } else if (kind == "text") {
        DrawText(p, row, context);
    } else if (kind == "hero") {
        return DrawHero(p, row, context, error);
    } else if (kind == "banner") {
        return DrawBanner(p, row, context, error);
    } else if (kind == "fill") {
        // "fill #RRGGBB": one flat colour, opaque (a dialog's ground under its controls).
        const QColor colour =
            row.arguments.empty() ? QColor() : context.theme.Named(row.arguments[0]);
        if (!colour.isValid()) {
            *error = "fill takes a colour: #RRGGBB or a theme colour";
            return false;
        }
        p.fillRect(area, colour);
    } else if (kind == "auto" || kind == "plain" || kind == "icon") {
        DrawBySize(p, row, context);
    } else {
        *error = "unknown picture " + kind;
        return false;
    }
    return true;
}

}  // namespace bitmaps
