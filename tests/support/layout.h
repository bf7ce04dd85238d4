#pragma once
// Layout: what the screen's pictures and texts may do to each other, measured on the
// pictures drawn again from the draw trace (trace_replay.h).
//
// - A text lies inside one picture's plain interior, or on the ground: under its ink box, one
//   pixel wider on every side, the pictures' pixels differ in luminance by at most
//   kPlainSpread (as a contrast ratio). A panel's gentle gradient and its dithering pass; a
//   picture's edge, frame, caption or symbol under the glyphs does not. Pictures that join
//   without a seam (two slices of one surface) count as one there.
// - Two pictures overlap only by lying one on the other or one over the other: a picture
//   drawn later either lies wholly on the opaque pixels of each picture it meets, or hides
//   all that is left of it. Any other overlap (one picture's edge crossing another, two
//   transparent icons mixing) must be one of the forced overlaps the test lists with its
//   reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "support/legibility.h"
#include "support/trace_replay.h"

namespace dashview::testing {

constexpr double kPlainSpread = 1.5;

// Where a forced case's picture may be anywhere (a knob that moves with its value), and a
// forced case that holds for any picture at its place (every menu page at one place).
constexpr int16_t kAnyPlace = -32768;
constexpr uint16_t kAnyPicture = 0;

// An overlap the screen's fixed positions force: picture `over` at its place drawn partly over
// picture `under` at its place.
struct ForcedOverlap {
    uint16_t under = 0;
    int16_t underX = 0, underY = 0;
    uint16_t over = 0;
    int16_t overX = 0, overY = 0;
    const char* reason = "";
};

// A picture that the fixed positions put partly or wholly past the window's edges.
struct ForcedPastWindow {
    uint16_t id = 0;
    int16_t x = 0, y = 0;
    const char* reason = "";
};

// A text whose fixed rectangle crosses the edge of a picture whose place is fixed too: its
// ground is not required to be plain (its contrast still is).
struct ForcedText {
    Rect rect;
    const char* reason = "";
};

// Everything a screen's checks allow because the fixed positions force it.
struct ForcedCases {
    std::vector<ForcedOverlap> overlaps;
    std::vector<ForcedPastWindow> pastWindow;
    std::vector<ForcedText> texts;
};

inline bool At(int16_t wantX, int16_t wantY, int x, int y) {
    return (wantX == kAnyPlace || wantX == x) && (wantY == kAnyPlace || wantY == y);
}

inline std::string IdsOf(const TraceReplay& replay, const std::set<int>& owners) {
    std::string ids;
    for (int owner : owners) {
        if (!ids.empty()) ids += ", ";
        ids += owner == TraceReplay::kGround
                   ? std::string("the ground")
                   : "bitmap " + std::to_string(replay.Pictures()[static_cast<size_t>(owner)].id);
    }
    return ids;
}

// The check of one text, in a window of width x height.
inline void ExpectLaidOut(const TraceReplay& replay, const DrawTraceEntry& text, const TextInk& ink,
                          int width, int height) {
    const Rect s{std::max(0, ink.box.left - 1), std::max(0, ink.box.top - 1),
                 std::min(width, ink.box.right + 1), std::min(height, ink.box.bottom + 1)};
    std::set<int> owners;
    double least = 2, most = -1;
    for (int y = s.top; y < s.bottom; ++y)
        for (int x = s.left; x < s.right; ++x) {
            owners.insert(replay.Owner(x, y));
            const double l = Luminance(replay.Ground(x, y));
            least = std::min(least, l);
            most = std::max(most, l);
        }
    EXPECT_LE(ContrastRatio(least, most), kPlainSpread)
        << Describe(text) << ": under its ink (" << ink.box.left << "," << ink.box.top << " to "
        << ink.box.right << "," << ink.box.bottom << ") "
        << (owners.size() > 1 ? "the edge between " : "the picture ") << IdsOf(replay, owners)
        << (owners.size() > 1 ? " shows" : " is not plain");
}

// The check of one picture, before it is drawn, against the pictures that show under it.
inline void ExpectPlaced(const TraceReplay& replay, const ReplayedPicture& next, int width,
                         int height, std::span<const ForcedOverlap> forced) {
    const Rect r{std::max(0, next.rect.left), std::max(0, next.rect.top),
                 std::min(width, next.rect.right), std::min(height, next.rect.bottom)};
    std::set<int> met;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (next.Covers(x, y) && replay.Owner(x, y) != TraceReplay::kGround)
                met.insert(replay.Owner(x, y));
    for (int index : met) {
        const ReplayedPicture& under = replay.Pictures()[static_cast<size_t>(index)];
        bool lies = true;  // every opaque pixel of next on an opaque pixel of under
        for (int y = r.top; y < r.bottom && lies; ++y)
            for (int x = r.left; x < r.right && lies; ++x)
                lies = !next.Covers(x, y) || under.Covers(x, y);
        if (lies) continue;
        bool hides = true;  // every pixel where under still shows is covered by next
        const Rect u = under.rect;
        for (int y = std::max(0, u.top); y < std::min(height, u.bottom) && hides; ++y)
            for (int x = std::max(0, u.left); x < std::min(width, u.right) && hides; ++x)
                hides = replay.Owner(x, y) != index || next.Covers(x, y);
        if (hides) continue;
        const bool allowed = std::any_of(forced.begin(), forced.end(), [&](const ForcedOverlap& f) {
            return (f.under == kAnyPicture || f.under == under.id) &&
                   At(f.underX, f.underY, u.left, u.top) &&
                   (f.over == kAnyPicture || f.over == next.id) &&
                   At(f.overX, f.overY, next.rect.left, next.rect.top);
        });
        EXPECT_TRUE(allowed) << "bitmap " << next.id << " at " << next.rect.left << ","
                             << next.rect.top << " (" << next.rect.Width() << "x"
                             << next.rect.Height() << ") overlaps bitmap " << under.id << " at "
                             << u.left << "," << u.top << " (" << u.Width() << "x" << u.Height()
                             << ") without lying on it or hiding it";
    }
}

}  // namespace dashview::testing
