#pragma once
// Legibility: every text contrasts with the pictures under it by at least 4.5:1, the WCAG level
// for body text, whatever its colour. The ground is measured under the text's own ink (the
// pixels its glyphs cover), on the screen's pictures drawn again without its texts
// (trace_replay.h): the ratio to the ground's mean luminance there, and to the luminance of
// the ground pixel at each ink pixel, of which at most 5% may fall short (the pictures are
// reduced to 256 colours with error diffusion, which scatters single pixels).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/gdi_types.h"
#include "support/trace_replay.h"

namespace dashview::testing {

constexpr double kLeastContrast = 4.5;
constexpr double kShareOfInkMayFallShort = 0.05;

// Relative luminance of a COLORREF (0x00BBGGRR), as WCAG defines it.
inline double Luminance(ColorRef c) {
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(RedOf(c)) + 0.7152 * linear(GreenOf(c)) + 0.0722 * linear(BlueOf(c));
}

inline double ContrastRatio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The contrast of a text of `colour` over the ground colours under its ink: against their
// mean luminance, and the ratio that all but kShareOfInkMayFallShort of them reach.
struct TextContrast {
    double toMean = 0;
    double toMost = 0;
};

inline TextContrast ContrastOver(ColorRef colour, const std::vector<ColorRef>& ground) {
    TextContrast c;
    if (ground.empty()) return c;
    const double text = Luminance(colour);
    double sum = 0;
    std::vector<double> ratios;
    ratios.reserve(ground.size());
    for (ColorRef g : ground) {
        const double l = Luminance(g);
        sum += l;
        ratios.push_back(ContrastRatio(text, l));
    }
    c.toMean = ContrastRatio(text, sum / static_cast<double>(ground.size()));
    std::sort(ratios.begin(), ratios.end());
    c.toMost = ratios[static_cast<size_t>(
        std::floor(kShareOfInkMayFallShort * static_cast<double>(ratios.size() - 1)))];
    return c;
}

// The check of one text drawn over the replayed pictures.
inline void ExpectLegible(const TraceReplay& replay, const DrawTraceEntry& text,
                          const TextInk& ink) {
    std::vector<ColorRef> ground;
    ground.reserve(ink.pixels.size());
    for (const auto& [x, y] : ink.pixels) ground.push_back(replay.Ground(x, y));
    const TextContrast c = ContrastOver(text.colour, ground);
    char colour[16];
    std::snprintf(colour, sizeof colour, "0x%08X", text.colour);
    EXPECT_GE(std::min(c.toMean, c.toMost), kLeastContrast)
        << Describe(text) << " colour " << colour << ": contrast " << c.toMean
        << " to the ground's mean, " << c.toMost << " to 95% of its pixels";
}

}  // namespace dashview::testing
