#pragma once
// The checks every screen of the display must pass, run over its draw trace in order: each
// bitmap lies inside the window it is shown in and is placed as layout.h asks; each text is
// legible (legibility.h) and laid out (layout.h). The window's size is the one given, or the
// one of the last "window ... shown" entry of the trace. What is drawn while the window is
// hidden is drawn again in the replay but not checked: no one sees it, and what of it stays
// under later draws is met by their checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "display/model_library.h"
#include "platform/draw_trace.h"
#include "support/layout.h"
#include "support/legibility.h"
#include "support/trace_replay.h"

namespace dashview::testing {

inline void ExpectScreenChecks(const std::vector<DrawTraceEntry>& entries, ModelLibrary& library,
                               int width, int height, const ForcedCases& forced = {}) {
    TraceReplay replay(library);
    bool hidden = false;
    for (const DrawTraceEntry& entry : entries) {
        if (entry.kind == DrawTraceEntry::Kind::Window) {
            hidden = !entry.shown;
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
            const bool mayPass = std::any_of(
                forced.pastWindow.begin(), forced.pastWindow.end(), [&](const ForcedPastWindow& f) {
                    return f.id == entry.resourceId && f.x == entry.x && f.y == entry.y;
                });
            if (hidden) {
                replay.Draw(std::move(picture));
                continue;
            }
            if (!mayPass) {
                EXPECT_GE(r.left, 0);
                EXPECT_GE(r.top, 0);
                EXPECT_LE(r.right, width) << "past the window's right edge";
                EXPECT_LE(r.bottom, height) << "past the window's foot";
            }
            ExpectPlaced(replay, picture, width, height, forced.overlaps);
            replay.Draw(std::move(picture));
            continue;
        }
        if (hidden) continue;
        const TextInk ink = replay.Ink(entry, width, height);
        if (ink.Empty()) continue;
        ExpectLegible(replay, entry, ink);
        const bool forcedText =
            std::any_of(forced.texts.begin(), forced.texts.end(),
                        [&](const ForcedText& f) { return f.rect == entry.rect; });
        if (!forcedText) ExpectLaidOut(replay, entry, ink, width, height);
    }
}

inline void ExpectScreenChecks(const DrawTrace& trace, ModelLibrary& library, int width, int height,
                               const ForcedCases& forced = {}) {
    ExpectScreenChecks(trace.Entries(), library, width, height, forced);
}

}  // namespace dashview::testing
