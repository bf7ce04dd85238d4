#include "picture.h"

#include <algorithm>
#include <cmath>

#include "glyphs.h"

namespace bitmaps {
namespace {

constexpr uint8_t kClear = 0;  // magenta, or a dark grey for "nokey"
constexpr uint8_t kBlack = 1;
constexpr uint8_t kWhite = 2;
constexpr int kRampFirst = 3;
constexpr int kRampCount = 253;

// The palette: index 0 clear, 1 black, 2 white, 3..255 a ramp of the hue from dark to light.
// The ramp never reaches a channel of 255, so no ramp colour can be the magenta key.
std::vector<std::array<uint8_t, 3>> MakePalette(uint16_t id, bool noKey) {
    std::vector<std::array<uint8_t, 3>> palette(256);
    palette[kClear] =
        noKey ? std::array<uint8_t, 3>{40, 40, 48} : std::array<uint8_t, 3>{255, 0, 255};
    palette[kBlack] = {0, 0, 0};
    palette[kWhite] = {255, 255, 255};
    const double hue = static_cast<double>((id * 47) % 360);
    for (int i = 0; i < kRampCount; ++i) {
        const double value = 0.12 + 0.83 * i / (kRampCount - 1);
        const double saturation = 0.65;
        const double c = value * saturation;
        const double h = hue / 60.0;
        const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
        double r = 0, g = 0, b = 0;
        if (h < 1)
            r = c, g = x;
        else if (h < 2)
            r = x, g = c;
        else if (h < 3)
            g = c, b = x;
        else if (h < 4)
            g = x, b = c;
        else if (h < 5)
            r = x, b = c;
        else
            r = c, b = x;
        const double m = value - c;
        auto channel = [&](double v) { return static_cast<uint8_t>(std::lround((v + m) * 250.0)); };
        palette[kRampFirst + i] = {channel(r), channel(g), channel(b)};
    }
    return palette;
}

uint8_t Ramp(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return static_cast<uint8_t>(kRampFirst + std::lround(t * (kRampCount - 1)));
}

struct Canvas {
    Picture& p;
    void Set(int x, int y, uint8_t c) {
        if (x >= 0 && y >= 0 && x < p.width && y < p.height)
            p.pixels[static_cast<size_t>(y) * p.width + x] = c;
    }
    void Fill(int x0, int y0, int x1, int y1, uint8_t c) {
        for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x) Set(x, y, c);
    }
    // A vertical ramp from dark at the top to light at the bottom (light to dark if flip).
    void Gradient(int x0, int y0, int x1, int y1, double from, double to) {
        const int rows = std::max(1, y1 - y0 - 1);
        for (int y = y0; y < y1; ++y) {
            const uint8_t c = Ramp(from + (to - from) * (y - y0) / rows);
            for (int x = x0; x < x1; ++x) Set(x, y, c);
        }
    }
    void Frame(int x0, int y0, int x1, int y1, int thickness, uint8_t c) {
        Fill(x0, y0, x1, y0 + thickness, c);
        Fill(x0, y1 - thickness, x1, y1, c);
        Fill(x0, y0, x0 + thickness, y1, c);
        Fill(x1 - thickness, y0, x1, y1, c);
    }
    // Clears the corners outside a rounded rectangle of radius r.
    void RoundCorners(int r) {
        for (int y = 0; y < r; ++y)
            for (int x = 0; x < r; ++x) {
                const double dx = r - x - 0.5, dy = r - y - 0.5;
                if (dx * dx + dy * dy <= static_cast<double>(r) * r) continue;
                Set(x, y, kClear);
                Set(p.width - 1 - x, y, kClear);
                Set(x, p.height - 1 - y, kClear);
                Set(p.width - 1 - x, p.height - 1 - y, kClear);
            }
    }
    void Disc(double cx, double cy, double r, uint8_t c) {
        for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
            for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
                const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                if (dx * dx + dy * dy <= r * r) Set(x, y, c);
            }
    }
    // A filled triangle pointing right (dir 1) or left (dir -1), centred.
    void Triangle(double cx, double cy, double r, int dir) {
        for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y) {
            const double half = r - std::fabs(y + 0.5 - cy);
            for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
                const double along = dir * (x + 0.5 - cx) + r;  // 0 .. 2r from the base
                if (along >= 0 && along <= 2 * r &&
                    std::fabs(y + 0.5 - cy) <= half * (1 - along / (2 * r)) * 2)
                    Set(x, y, Ramp(0.3 + 0.6 * (y - (cy - r)) / (2 * r)));
            }
        }
    }
    int TextWidth(const std::string& text, int scale) const {
        return text.empty() ? 0 : static_cast<int>(text.size()) * 6 * scale - scale;
    }
    void Text(const std::string& text, int left, int top, int scale, uint8_t c) {
        int x = left;
        for (char ch : text) {
            const uint8_t* rows = Glyph(ch);
            if (rows == nullptr) rows = Glyph('?');
            for (int gy = 0; gy < kGlyphHeight; ++gy)
                for (int gx = 0; gx < kGlyphWidth; ++gx)
                    if (rows[gy] & (0x10 >> gx))
                        Fill(x + gx * scale, top + gy * scale, x + (gx + 1) * scale,
                             top + (gy + 1) * scale, c);
            x += 6 * scale;
        }
    }
    // The largest scale at which text fits the box (at least 1; cut to fit at scale 1).
    void Label(std::string text, int x0, int y0, int x1, int y1, uint8_t c, int maxScale = 8) {
        if (text.empty() || x1 - x0 < 5 || y1 - y0 < 7) return;
        int scale = std::min({maxScale, (y1 - y0) / kGlyphHeight,
                              (x1 - x0 + 1) / std::max<int>(1, 6 * static_cast<int>(text.size()))});
        if (scale < 1) {
            scale = 1;
            text.resize(std::max(1, (x1 - x0 + 1) / 6));
        }
        const int w = TextWidth(text, scale), h = kGlyphHeight * scale;
        Text(text, x0 + (x1 - x0 - w) / 2, y0 + (y1 - y0 - h) / 2, scale, c);
    }
};

bool Number(const std::string& text, int* value) {
    if (text.empty() || text.size() > 4) return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    *value = v;
    return true;
}

void DrawBackground(Canvas& c, const BitmapRow& row) {
    c.Gradient(0, 0, c.p.width, c.p.height, 0.0, 1.0);
    c.Frame(0, 0, c.p.width, c.p.height, std::max(1, std::min(c.p.width, c.p.height) / 40), kWhite);
    const int band = std::min(c.p.height, 60);
    c.Label(row.label, 4, (c.p.height - band) / 2, c.p.width - 4, (c.p.height + band) / 2, kWhite);
}

void DrawPanel(Canvas& c, const BitmapRow& row, bool button) {
    c.Gradient(0, 0, c.p.width, c.p.height, button ? 0.55 : 0.2, button ? 0.95 : 0.6);
    const int edge = std::max(1, std::min(c.p.width, c.p.height) / 20);
    c.Frame(0, 0, c.p.width, c.p.height, edge, button ? kBlack : kWhite);
    c.RoundCorners(std::max(2, std::min(c.p.width, c.p.height) / 6));
    const int band = std::min(c.p.height - 2 * edge, button ? c.p.height : 40);
    c.Label(row.label, 2 * edge, (c.p.height - band) / 2, c.p.width - 2 * edge,
            (c.p.height + band) / 2, button ? kBlack : kWhite);
}

bool DrawIcon(Canvas& c, const BitmapRow& row, std::string* error) {
    const std::string shape = row.arguments.empty() ? "circle" : row.arguments[0];
    const int w = c.p.width, h = c.p.height;
    const bool labelRoom = !row.label.empty() && h >= 24;
    const int shapeBottom = labelRoom ? h - std::max(8, h / 4) : h;
    const double cx = w / 2.0, cy = shapeBottom / 2.0;
    const double r = std::max(1.0, std::min(w, shapeBottom) / 2.0 - 2);
    if (shape == "circle") {
        c.Disc(cx, cy, r, kBlack);
        for (int i = 0; i < 12; ++i)
            c.Disc(cx, cy, r - 1 - i * (r - 1) / 12.0, Ramp(0.3 + i / 16.0));
    } else if (shape == "ring") {
        c.Disc(cx, cy, r, Ramp(0.8));
        c.Disc(cx, cy, r * 0.6, kClear);
    } else if (shape == "square") {
        c.Fill(static_cast<int>(cx - r), static_cast<int>(cy - r), static_cast<int>(cx + r),
               static_cast<int>(cy + r), kBlack);
        c.Gradient(static_cast<int>(cx - r) + 1, static_cast<int>(cy - r) + 1,
                   static_cast<int>(cx + r) - 1, static_cast<int>(cy + r) - 1, 0.3, 0.9);
    } else if (shape == "right" || shape == "left") {
        c.Triangle(cx, cy, r, shape == "right" ? 1 : -1);
    } else if (shape == "bar") {
        c.Gradient(1, static_cast<int>(cy - r / 2), w - 1, static_cast<int>(cy + r / 2), 0.4, 0.95);
    } else if (shape == "knob") {
        c.Fill(static_cast<int>(cx - r / 2), 0, static_cast<int>(cx + r / 2), shapeBottom, kBlack);
        c.Gradient(static_cast<int>(cx - r / 2) + 1, 1, static_cast<int>(cx + r / 2) - 1,
                   shapeBottom - 1, 0.5, 1.0);
    } else if (shape == "note") {
        c.Disc(cx - r / 3, cy + r / 2, r / 3, Ramp(0.9));
        c.Fill(static_cast<int>(cx - r / 3 + r / 3 - 2), static_cast<int>(cy - r),
               static_cast<int>(cx + 1), static_cast<int>(cy + r / 2), Ramp(0.9));
        c.Fill(static_cast<int>(cx - 1), static_cast<int>(cy - r), static_cast<int>(cx + r / 2),
               static_cast<int>(cy - r / 2), Ramp(0.9));
    } else if (shape == "plus" || shape == "minus") {
        const int t = std::max(1, static_cast<int>(r / 3));
        c.Fill(static_cast<int>(cx - r), static_cast<int>(cy) - t / 2 - 1, static_cast<int>(cx + r),
               static_cast<int>(cy) + t / 2 + 1, Ramp(0.9));
        if (shape == "plus")
            c.Fill(static_cast<int>(cx) - t / 2 - 1, static_cast<int>(cy - r),
                   static_cast<int>(cx) + t / 2 + 1, static_cast<int>(cy + r), Ramp(0.9));
    } else {
        *error = "unknown icon shape " + shape;
        return false;
    }
    if (labelRoom) c.Label(row.label, 1, shapeBottom, w - 1, h, kWhite, 3);
    return true;
}

bool DrawDigits(Canvas& c, const BitmapRow& row, std::string* error) {
    int count = 0, cellW = 0, cellH = 0;
    if (row.arguments.size() != 2 || !Number(row.arguments[0], &count) || count < 1 ||
        !ParseSize(row.arguments[1], &cellW, &cellH) || count * cellW > c.p.width ||
        cellH > c.p.height) {
        *error = "digits takes a count and a cell size that fit the picture";
        return false;
    }
    for (int k = 0; k < count; ++k) {
        const std::string digit(1, static_cast<char>('0' + k % 10));
        c.Label(digit, k * cellW + 1, 1, (k + 1) * cellW - 1, cellH - 1, kWhite);
    }
    return true;
}

bool DrawBars(Canvas& c, const BitmapRow& row, std::string* error) {
    int offset = 0, pitch = 0;
    if (row.arguments.size() != 2 || !Number(row.arguments[0], &offset) ||
        !Number(row.arguments[1], &pitch) || pitch < 2) {
        *error = "bars takes an offset and a pitch";
        return false;
    }
    const int bars = (c.p.width - offset) / pitch;
    for (int i = 0; i < bars; ++i) {
        const int x = offset + i * pitch;
        const int top = c.p.height - 1 - (c.p.height - 2) * (i + 1) / std::max(1, bars);
        c.Gradient(x, top, x + pitch - 2, c.p.height, 0.5, 1.0);
    }
    return true;
}

}  // namespace

bool DrawPicture(const BitmapRow& row, Picture* picture, std::string* error) {
    picture->width = row.width;
    picture->height = row.height;
    picture->pixels.assign(static_cast<size_t>(row.width) * row.height, kClear);
    picture->palette = MakePalette(row.id, row.noKey);
    Canvas c{*picture};
    const std::string& kind = row.picture;
    if (kind == "background" || kind == "strip" || kind == "plain") {
        DrawBackground(c, row);
        return true;
    }
    if (kind == "panel" || kind == "button") {
        DrawPanel(c, row, kind == "button");
        return true;
    }
    if (kind == "icon") return DrawIcon(c, row, error);
    if (kind == "digits") return DrawDigits(c, row, error);
    if (kind == "bars") return DrawBars(c, row, error);
    *error = "unknown picture " + kind;
    return false;
}

}  // namespace bitmaps
