#pragma once
// The checks every screen of the display must pass, run over its draw trace in order: each
// bitmap lies inside the window it is shown in and is placed as layout.h asks; each text is
// legible (legibility.h) and laid out (layout.h). The window's size is the one given, or the
// one of the last "window ... shown" entry of the trace.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "display/model_library.h"
#include "platform/draw_trace.h"
#include "support/layout.h"
#include "support/legibility.h"
#include "support/trace_replay.h"

namespace dashview::testing {

inline void ExpectScreenChecks(const std::vector<DrawTraceEntry>& entries, ModelLibrary& library,
                               int width, int height, std::span<const ForcedOverlap> forced = {}) {
    TraceReplay replay(library);
    for (const DrawTraceEntry& entry : entries) {
        if (entry.kind == DrawTraceEntry::Kind::Window) {
            if (entry.shown) {
                width = entry.rect.Width();
                height = entry.rect.Height();
            }
            continue;
        }
        if (entry.kind == DrawTraceEntry::Kind::Bitmap) {
            ReplayedPicture picture;
            if (!replay.Picture(entry, &picture)) continue;
            const Rect& r = picture.rect;
            SCOPED_TRACE("bitmap " + std::to_string(entry.resourceId) + " at " +
                         std::to_string(entry.x) + "," + std::to_string(entry.y));
            EXPECT_GE(r.left, 0);
            EXPECT_GE(r.top, 0);
            EXPECT_LE(r.right, width) << "past the window's right edge";
            EXPECT_LE(r.bottom, height) << "past the window's foot";
            ExpectPlaced(replay, picture, width, height, forced);
            replay.Draw(std::move(picture));
            continue;
        }
        const TextInk ink = replay.Ink(entry, width, height);
        if (ink.Empty()) continue;
        ExpectLegible(replay, entry, ink);
        ExpectLaidOut(replay, entry, ink, width, height);
    }
}

inline void ExpectScreenChecks(const DrawTrace& trace, ModelLibrary& library, int width, int height,
                               std::span<const ForcedOverlap> forced = {}) {
    ExpectScreenChecks(trace.Entries(), library, width, height, forced);
}

}  // namespace dashview::testing
