#include "reduce.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace bitmaps {
namespace {

using Rgb = std::array<int, 3>;

constexpr uint32_t kMagenta = 0xFF00FFu;
constexpr uint32_t kTransparent = 0xFFFFFFFFu;  // marks a keyed pixel while reducing

uint32_t Pack(const Rgb& c) {
    return static_cast<uint32_t>(c[0]) << 16 | static_cast<uint32_t>(c[1]) << 8 |
           static_cast<uint32_t>(c[2]);
}
Rgb Unpack(uint32_t v) {
    return {static_cast<int>(v >> 16 & 0xFF), static_cast<int>(v >> 8 & 0xFF),
            static_cast<int>(v & 0xFF)};
}

// The blended colour of every pixel, or kTransparent for keyed ones.
std::vector<uint32_t> Blend(const QImage& art, bool keyed, const QColor& backdrop) {
    const QImage image = art.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const Rgb ground = {backdrop.red(), backdrop.green(), backdrop.blue()};
    std::vector<uint32_t> out(static_cast<size_t>(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb px = line[x];
            const int a = qAlpha(px);
            uint32_t& slot = out[static_cast<size_t>(y) * image.width() + x];
            if (keyed && a < kKeyAlpha) {
                slot = kTransparent;
                continue;
            }
            // Premultiplied: colour = source + ground * (1 - alpha).
            Rgb c = {qRed(px) + (ground[0] * (255 - a) + 127) / 255,
                     qGreen(px) + (ground[1] * (255 - a) + 127) / 255,
                     qBlue(px) + (ground[2] * (255 - a) + 127) / 255};
            for (int& v : c) v = std::min(255, v);
            slot = Pack(c);
            if (slot == kMagenta) slot = kMagenta - 1;  // drawn magenta must not turn clear
        }
    }
    return out;
}

struct Entry {
    Rgb colour;
    uint32_t count;
};

// Median cut: splits the colour that spans most (weighted by how many pixels it covers) at its
// weighted median until there are `wanted` boxes; each box gives its mean.
std::vector<Rgb> MedianCut(std::vector<Entry> entries, size_t wanted) {
    struct Box {
        size_t begin, end;
    };
    std::vector<Box> boxes = {{0, entries.size()}};
    auto spread = [&](const Box& b, int* channel) {
        int best = -1;
        for (int ch = 0; ch < 3; ++ch) {
            int lo = 255, hi = 0;
            for (size_t i = b.begin; i < b.end; ++i) {
                lo = std::min(lo, entries[i].colour[ch]);
                hi = std::max(hi, entries[i].colour[ch]);
            }
            if (hi - lo > best) best = hi - lo, *channel = ch;
        }
        return best;
    };
    while (boxes.size() < wanted) {
        size_t pick = boxes.size();
        double score = 0;
        int channel = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].end - boxes[i].begin < 2) continue;
            int ch = 0;
            uint64_t population = 0;
            for (size_t k = boxes[i].begin; k < boxes[i].end; ++k) population += entries[k].count;
            const double s = spread(boxes[i], &ch) * std::sqrt(static_cast<double>(population));
            if (s > score) score = s, pick = i, channel = ch;
        }
        if (pick == boxes.size()) break;
        Box box = boxes[pick];
        std::sort(entries.begin() + static_cast<long>(box.begin),
                  entries.begin() + static_cast<long>(box.end),
                  [channel](const Entry& a, const Entry& b) {
                      return a.colour[channel] < b.colour[channel];
                  });
        uint64_t total = 0, half = 0;
        for (size_t k = box.begin; k < box.end; ++k) total += entries[k].count;
        size_t split = box.begin + 1;
        for (size_t k = box.begin; k < box.end - 1; ++k) {
            half += entries[k].count;
            split = k + 1;
            if (half * 2 >= total) break;
        }
        boxes[pick] = {box.begin, split};
        boxes.push_back({split, box.end});
    }
    std::vector<Rgb> palette;
    for (const Box& b : boxes) {
        double sum[3] = {0, 0, 0};
        double n = 0;
        for (size_t k = b.begin; k < b.end; ++k) {
            for (int ch = 0; ch < 3; ++ch) sum[ch] += entries[k].colour[ch] * entries[k].count;
            n += entries[k].count;
        }
        palette.push_back({static_cast<int>(sum[0] / n + 0.5), static_cast<int>(sum[1] / n + 0.5),
                           static_cast<int>(sum[2] / n + 0.5)});
    }
    return palette;
}

}  // namespace

void Reduce(const QImage& art, bool keyed, const QColor& backdrop, Picture* out) {
    const int w = art.width(), h = art.height();
    std::vector<uint32_t> colours = Blend(art, keyed, backdrop);
    std::unordered_map<uint32_t, uint32_t> histogram;
    for (uint32_t c : colours)
        if (c != kTransparent) ++histogram[c];

    const size_t capacity = keyed ? 255 : 256;
    const int first = keyed ? 1 : 0;
    out->width = w;
    out->height = h;
    out->pixels.assign(static_cast<size_t>(w) * h, 0);
    out->palette.clear();
    if (keyed) out->palette.push_back({255, 0, 255});

    if (histogram.size() <= capacity) {
        // Few enough colours: every one kept exactly.
        std::unordered_map<uint32_t, uint8_t> index;
        std::vector<uint32_t> sorted;
        for (const auto& [colour, count] : histogram) sorted.push_back(colour);
        std::sort(sorted.begin(), sorted.end());
        for (uint32_t c : sorted) {
            index[c] = static_cast<uint8_t>(out->palette.size());
            const Rgb rgb = Unpack(c);
            out->palette.push_back({static_cast<uint8_t>(rgb[0]), static_cast<uint8_t>(rgb[1]),
                                    static_cast<uint8_t>(rgb[2])});
        }
        for (size_t i = 0; i < colours.size(); ++i)
            out->pixels[i] = colours[i] == kTransparent ? 0 : index[colours[i]];
    } else {
        std::vector<Entry> entries;
        entries.reserve(histogram.size());
        for (const auto& [colour, count] : histogram) entries.push_back({Unpack(colour), count});
        const std::vector<Rgb> palette = MedianCut(std::move(entries), capacity);
        for (const Rgb& c : palette)
            out->palette.push_back({static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]),
                                    static_cast<uint8_t>(c[2])});
        std::unordered_map<uint32_t, uint8_t> nearest;
        auto lookup = [&](const Rgb& c) {
            const uint32_t key = Pack(c);
            auto it = nearest.find(key);
            if (it != nearest.end()) return it->second;
            int best = 0, bestDistance = 1 << 30;
            for (size_t i = 0; i < palette.size(); ++i) {
                const int dr = palette[i][0] - c[0], dg = palette[i][1] - c[1],
                          db = palette[i][2] - c[2];
                const int d = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
                if (d < bestDistance) bestDistance = d, best = static_cast<int>(i);
            }
            const uint8_t index = static_cast<uint8_t>(first + best);
            nearest.emplace(key, index);
            return index;
        };
        // Floyd-Steinberg over the opaque pixels; no error flows into keyed ones.
        std::vector<std::array<float, 3>> error(static_cast<size_t>(w) * (h + 1), {0, 0, 0});
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = static_cast<size_t>(y) * w + x;
                if (colours[i] == kTransparent) continue;
                const Rgb source = Unpack(colours[i]);
                Rgb want;
                for (int ch = 0; ch < 3; ++ch)
                    want[ch] =
                        std::clamp(static_cast<int>(source[ch] + error[i][ch] + 0.5f), 0, 255);
                const uint8_t index = lookup(want);
                out->pixels[i] = index;
                const Rgb got = palette[index - first];
                auto spill = [&](int dx, int dy, float share) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || nx >= w || ny >= h) return;
                    const size_t j = static_cast<size_t>(ny) * w + nx;
                    if (colours[j] == kTransparent) return;
                    for (int ch = 0; ch < 3; ++ch) error[j][ch] += (want[ch] - got[ch]) * share;
                };
                spill(1, 0, 7 / 16.f);
                spill(-1, 1, 3 / 16.f);
                spill(0, 1, 5 / 16.f);
                spill(1, 1, 1 / 16.f);
            }
    }
    // Short palettes are padded with their last colour (never the key, unless nothing else).
    while (out->palette.size() < static_cast<size_t>(kMinimumPalette))
        out->palette.push_back(out->palette.size() > 1 || !keyed ? out->palette.back()
                                                                 : std::array<uint8_t, 3>{0, 0, 0});
}

QImage Flatten(const QImage& art, const QColor& backdrop) {
    QImage out(art.size(), QImage::Format_RGB32);
    const std::vector<uint32_t> colours = Blend(art, false, backdrop);
    for (int y = 0; y < art.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < art.width(); ++x)
            line[x] = 0xFF000000u | colours[static_cast<size_t>(y) * art.width() + x];
    }
    return out;
}

}  // namespace bitmaps
