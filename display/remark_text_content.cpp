#include "display/remark_text_content.h"

namespace dashview {

void remarkTextContent(TripState& state) {
    switch (state.textMode) {
        case kTextModeStatusMessage:
            state.changedFlags |= DirtyBit(kRecordStatusMessage);
            break;
        case kTextModeTextRecord:
            state.changedFlags |= DirtyBit(kRecordText);
            break;
        case kTextModeRadio:
            state.changedFlags |= DirtyBit(kRecordRadio);
            break;
        case kTextModeAudioMenu:
            state.changedFlags |= DirtyBit(kRecordAudioMenu);
            break;
        case kTextModeSourceScreen:
            state.changedFlags |= DirtyBit(kRecordAudioSource);
            break;
        default:
            break;
    }
}

}  // namespace dashview
