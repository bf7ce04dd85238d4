#include "display/screens/kind_changes.h"

#include "display/remark_text_content.h"

namespace dashview {

const KindChange kKindChanges[6] = {
    {DisplayKind::Full, DisplayKind::Second, kRestoreDeferred | kRemarkText | kClearFrameDrawn2},
    {DisplayKind::Full, DisplayKind::Third, kClearFrameDrawn2 | kRedrawClimate},
    {DisplayKind::Third, DisplayKind::Full, kRestoreDeferred | kRemarkText | kClearFrameDrawn},
    {DisplayKind::Third, DisplayKind::Second,
     kClearFrameDrawn2 | kRestoreDeferred | kDropSourceInInfo},
    {DisplayKind::Second, DisplayKind::Full, kRestoreDeferred | kRemarkText | kClearFrameDrawn},
    {DisplayKind::Second, DisplayKind::Third, kClearFrameDrawn2},
};

void ApplyKindChange(TripState& state, DisplayKind from, DisplayKind to) {
    for (const KindChange& change : kKindChanges) {
        if (change.from != from || change.to != to) continue;
        const uint8_t a = change.actions;
        if (a & kClearFrameDrawn) state.frameDrawn = 0;
        if (a & kClearFrameDrawn2) state.frameDrawn2 = 0;
        if (a & kRestoreDeferred) state.changedFlags |= state.deferredFlags;
        if (a & kRedrawClimate) state.changedFlags |= kDirtyClimate;
        if (a & kRemarkText) remarkTextContent(state);
        if ((a & kDropSourceInInfo) && state.stringInfoMode == 1)
            state.changedFlags &= ~kDirtyAudioSource;
        return;
    }
}

}  // namespace dashview
