#include "display/remark_text_content.h"

namespace dashview {

void remarkTextContent(TripState& state) {
    switch (state.textMode) {
        case kTextModeStatusMessage:
            state.changedFlags |= kDirtyStatusMessage;
            break;
        case kTextModeTextRecord:
            state.changedFlags |= kDirtyText;
            break;
        case kTextModeRadio:
            state.changedFlags |= kDirtyRadio;
            break;
        case kTextModeAudioMenu:
            state.changedFlags |= kDirtyAudioMenu;
            break;
        case kTextModeSourceScreen:
            state.changedFlags |= kDirtyAudioSource;
            break;
        default:
            break;
    }
}

}  // namespace dashview
