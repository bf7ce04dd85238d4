#include "display/screens/select_screen.h"

#include <algorithm>

#include "display/remark_text_content.h"
#include "display/screens/kind_changes.h"
#include "display/touch/keypad.h"

namespace dashview {
static_assert(sizeof(TripState::keypadButtonStates) == kKeypadButtonCount);

namespace {

bool Dirty(const TripState& state, uint32_t bits) {
    return (state.changedFlags & bits) != 0;
}

void Place(WindowServices& window, const WindowPlace& place, int y) {
    window.PlaceTopmost(place.x, y, place.width, place.height);
}

// Where the strip goes: at its own y, or for a model that follows viewHalf in the lower half
// unless viewHalf is '0'.
int StripY(const TripState& state, const WindowPlacements& placements) {
    if (!placements.stripByViewHalf) return placements.strip.y;
    return state.viewHalf == '0' ? placements.strip.y : placements.stripLowerY;
}

// Whether the payload bytes [first, last] of the climate record differ from the saved copy.
bool ClimateBytesDiffer(const TripState& state, size_t first, size_t last) {
    const uint8_t* row = state.Row(kRecordClimate);
    return !std::equal(row + PayloadByte(first), row + PayloadByte(last) + 1,
                       state.lastClimate + PayloadByte(first));
}

// Compares the climate record with lastClimate by the model's rule and saves it; true when
// it counts as changed.
bool ClimateChanged(TripState& state, ClimateChangeRule rule) {
    constexpr uint8_t kAuto = 0x40;
    constexpr uint8_t kModeBits = 0x93;
    const uint8_t flags = PayloadOf(state, kRecordClimate, 0);
    const uint8_t savedFlags = state.lastClimate[PayloadByte(0)];
    bool changed;
    if (rule == ClimateChangeRule::AutoComparesTemperatures) {
        changed = (flags & kAuto) != 0 ? ClimateBytesDiffer(state, 1, 4)
                                       : ClimateBytesDiffer(state, 0, 6);
    } else if ((flags & kAuto) != 0) {
        changed = ClimateBytesDiffer(state, 1, 4) || (savedFlags & kAuto) == 0;
    } else {
        changed =
            ClimateBytesDiffer(state, 0, 6) && (flags & kModeBits) == (savedFlags & kModeBits);
    }
    std::copy(state.Row(kRecordClimate), state.Row(kRecordClimate) + kRecordRowSize,
              state.lastClimate);
    return changed;
}

// The strip triggers of the model: its trigger bits, a changed status record, or one of its
// audio sources. Not while the climate strip is up, nor for a status record under the source
// overlay.
bool StripTriggered(const TripState& state, const SelectionProfile& selection) {
    if (state.popupShown == 1 && state.climateShown == 1) return false;
    if (state.sourceOverlay == 1 && Dirty(state, kDirtyStatusBits)) return false;
    if (Dirty(state, selection.stripTriggerBits)) return true;
    if (Dirty(state, kDirtyStatusBits)) {
        const uint8_t* b = state.Row(kRecordStatusBits) + PayloadByte(0);
        if (b[1] != state.lastA2[1] || b[2] != state.lastA2[2] ||
            (b[0] & 0x7F) != (state.lastA2[0] & 0x7F))
            return true;
    }
    if (Dirty(state, kDirtyAudioSource)) {
        const uint8_t source = PayloadOf(state, kRecordAudioSource, 0);
        const uint8_t* end = selection.stripSources + selection.stripSourceCount;
        if (std::find(selection.stripSources, end, source) != end) return true;
    }
    return false;
}

// The power indicator (bit 0 of status byte 1): its first value is taken as known; a change
// that the model reacts to sets indicatorEdge. True when there was a status record.
bool TrackIndicator(TripState& state, const SelectionProfile& selection) {
    if (!Dirty(state, kDirtyStatusBits)) return false;
    const uint8_t bit = PayloadOf(state, kRecordStatusBits, 1) & 0x01;
    if (state.indicatorKnown == 0) {
        state.indicatorKnown = 1;
        state.indicatorOn = bit;
    }
    state.indicatorOn2 = bit;
    if (bit != state.indicatorOn && (selection.anyIndicatorChangeToggles || bit == 0))
        state.indicatorEdge = 1;
    state.indicatorOn = bit;
    if (selection.indicatorSetsKeypad) {
        constexpr uint8_t kButtonStateBits = 0xE0;
        constexpr uint8_t kButtonDisabled = 0x40;
        for (uint8_t& button : state.keypadButtonStates) {
            button &= static_cast<uint8_t>(~kButtonStateBits);
            if (bit == 0) button |= kButtonDisabled;
        }
    }
    return true;
}

bool TakeIndicatorEdge(TripState& state) {
    if (state.indicatorEdge == 0) return false;
    state.indicatorEdge = 0;
    return true;
}

// The full display over the whole screen, held up until a toggle, a close or a hide.
void ShowFullDisplay(TripState& state, const ModelProfile& profile, WindowServices& window) {
    window.RestartHideTimer(false);
    if (state.displayKind != DisplayKind::Full || state.popupShown == 0)
        window.broadcastPopupState(1, 1);
    Place(window, profile.placements.full, profile.placements.full.y);
    state.popupShown = 1;
    state.popupRequested = 1;
    state.displayKind = DisplayKind::Full;
}

// The power indicator's and the power key's toggle: a shown full display goes, otherwise it
// comes up with the current text again.
void ToggleFullDisplay(TripState& state, const ModelProfile& profile, WindowServices& window) {
    if (state.popupShown == 1 && state.displayKind == DisplayKind::Full) {
        window.broadcastPopupState(1, 0);
        state.popupRequested = 0;
        state.popupShown = 0;
        window.HideWindow();
        window.notifyNavigation();
    } else if (state.popupShown == 0 || IsStrip(state.displayKind)) {
        ShowFullDisplay(state, profile, window);
        remarkTextContent(state);
    }
}

// A new audio source other than 10 ends the source overlay; the screens draw everything
// pending again.
bool EndsSourceOverlay(const TripState& state) {
    return Dirty(state, kDirtyAudioSource) && PayloadOf(state, kRecordAudioSource, 0) != 10 &&
           state.sourceOverlay == 1;
}

// Models 4 and 6: the strip is placed as soon as something for it arrives.
void SelectPlacingAtOnce(TripState& state, const ModelProfile& profile, WindowServices& window) {
    const SelectionProfile& selection = profile.selection;
    const DisplayKind old = state.displayKind;

    if (state.popupRequested == 0) {
        bool pop = false;
        if (Dirty(state, kDirtyClimate) && ClimateChanged(state, selection.climateChange)) {
            state.displayKind = DisplayKind::Third;
            pop = true;
        } else if (StripTriggered(state, selection)) {
            state.displayKind = DisplayKind::Second;
            pop = true;
        }
        if (pop) {
            if (state.popupShown == 0) window.broadcastPopupState(0, 1);
            if (!(state.stringInfoMode == 1 && Dirty(state, kDirtyText))) {
                window.RestartHideTimer(true);
                Place(window, profile.placements.strip, StripY(state, profile.placements));
                state.popupShown = 1;
            }
        }
    }

    if (Dirty(state, kDirtyAudioMenu)) ShowFullDisplay(state, profile, window);
    if (state.popupRequested != 0 && state.fullRedraw == 1) {
        state.fullRedraw = 0;
        ShowFullDisplay(state, profile, window);
    }

    TrackIndicator(state, selection);
    if (TakeIndicatorEdge(state)) ToggleFullDisplay(state, profile, window);
    if (selection.powerKeyToggles && state.powerKeyPending != 0) {
        state.powerKeyPending = 0;
        ToggleFullDisplay(state, profile, window);
    }

    ApplyKindChange(state, old, state.displayKind);

    if (EndsSourceOverlay(state)) {
        state.sourceOverlay = 0;
        state.frameDrawn = 0;
        state.changedFlags |= state.deferredFlags;
        state.frameDrawn2 = 0;
    }
}

// Model 8: the kind is chosen first; the window is placed once, at the end.
void SelectSettlingAtEnd(TripState& state, const ModelProfile& profile, WindowServices& window) {
    const SelectionProfile& selection = profile.selection;
    const bool fullShown = state.popupShown == 1 && state.displayKind == DisplayKind::Full;
    bool show = false;
    if (Dirty(state, kDirtyClimate) && ClimateChanged(state, selection.climateChange)) {
        if (!fullShown) state.displayKind = DisplayKind::Third;
        show = true;
    } else if (StripTriggered(state, selection)) {
        if (!fullShown) state.displayKind = DisplayKind::Second;
        show = true;
    }

    const bool wasFull = state.fullRedraw != 0;
    const bool menu = Dirty(state, kDirtyAudioMenu);
    if (menu) {
        state.displayKind = DisplayKind::Full;
        state.fullRedraw = 1;
    }
    if (state.popupRequested == 1) {
        state.popupRequested = 0;
        state.displayKind = DisplayKind::Full;
        state.fullRedraw = 1;
        show = true;
    } else if (menu || wasFull) {
        show = true;
    }

    if (EndsSourceOverlay(state)) {
        state.sourceOverlay = 0;
        state.changedFlags |=
            state.displayKind == DisplayKind::Full ? kDirtyStatusBits : kDirtyVolume;
    }

    if (TrackIndicator(state, selection) && TakeIndicatorEdge(state)) {
        if (state.popupShown == 1 && IsStrip(state.displayKind)) {
            state.displayKind = DisplayKind::Full;
            state.fullRedraw = 1;
            show = true;
        } else if (state.popupShown == 1 && state.displayKind == DisplayKind::Full) {
            if (state.indicatorOn == 0) {
                window.broadcastPopupState(1, 0);
                window.HideWindow();
                window.notifyNavigation();  // every hide tells the navigation program
                state.popupShown = 0;
                state.displayKind = DisplayKind::Second;
                return;
            }
        } else if (state.popupShown == 0) {
            state.displayKind = DisplayKind::Full;
            state.fullRedraw = 1;
            show = true;
        }
    }

    if (!show) return;
    if (IsStrip(state.displayKind)) {
        state.hideMode = 1;
        window.RestartHideTimer(true);
    } else {
        state.hideMode = 4;
    }
    if (state.popupShown != 0 && state.fullRedraw == 0) return;
    const WindowPlacements& placements = profile.placements;
    switch (state.displayKind) {
        case DisplayKind::Full:
            remarkTextContent(state);
            state.changedFlags = (state.deferredFlags | state.changedFlags) & ~kDirtyVolume;
            Place(window, placements.full, placements.full.y);
            state.frameDrawn = 0;
            window.broadcastPopupState(1, 1);
            break;
        case DisplayKind::Second:
            remarkTextContent(state);
            state.changedFlags |= state.deferredFlags | kDirtyVolume;
            [[fallthrough]];
        case DisplayKind::Third:
            Place(window, placements.strip, StripY(state, placements));
            state.frameDrawn2 = 0;
            window.broadcastPopupState(0, 1);
            break;
        default:
            return;  // no kind to place: the window stays as it is
    }
    state.popupShown = 1;
    state.fullRedraw = 0;
}

}  // namespace

void selectScreen(TripState& state, const ModelProfile& profile, WindowServices& window) {
    state.deferredFlags = state.changedFlags | (state.deferredFlags & ~kDirtyEventBits);
    if (Dirty(state, kDirtyNavigation)) {
        const uint8_t value = PayloadOf(state, kRecordNavigation, 0);
        if (value == 1 || value == 2) state.displayEnabled = 1;
    }
    if (state.displayEnabled == 0) return;
    if (profile.selection.rule == SelectionRule::PlaceAtOnce) {
        SelectPlacingAtOnce(state, profile, window);
    } else if (state.displayReady != 0) {
        SelectSettlingAtEnd(state, profile, window);
    }
}

}  // namespace dashview
