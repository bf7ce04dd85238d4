#include "state/hard_keys.h"

#include "platform/debug_print.h"

namespace dashview {
namespace {

enum class KeyEffect { Broadcast, SpeakerOff, SpeakerOn, PowerKey };

struct HardKey {
    uint8_t code;
    KeyEffect effect;
    MessageId AppMessageIds::*message;  // null for the power key
    WParam wParam;
};

// One row per key code the trip board reports.
constexpr HardKey kHardKeys[] = {
    {1, KeyEffect::Broadcast, &AppMessageIds::volumeUp, 0},
    {2, KeyEffect::Broadcast, &AppMessageIds::volumeDown, 0},
    {3, KeyEffect::PowerKey, nullptr, 0},
    {4, KeyEffect::Broadcast, &AppMessageIds::seekUp, 0},
    {5, KeyEffect::Broadcast, &AppMessageIds::seekDown, 0},
    {6, KeyEffect::Broadcast, &AppMessageIds::mute, 0},
    {7, KeyEffect::SpeakerOff, &AppMessageIds::speakerOnOff, 0},
    {8, KeyEffect::SpeakerOn, &AppMessageIds::speakerOnOff, 1},
};

const HardKey* FindHardKey(uint8_t code) {
    for (const HardKey& key : kHardKeys)
        if (key.code == code) return &key;
    return nullptr;
}

}  // namespace

void forwardHardKey(TripState& state) {
    const uint32_t bit = kDirtyHardKey;
    if ((state.changedFlags & bit) == 0) return;
    state.changedFlags &= ~bit;
    const uint8_t code = state.Row(kRecordHardKey)[PayloadByte(0)];

    const HardKey* key = FindHardKey(code);
    if (key == nullptr) {
        DebugPrint(u"Handle KEY is not defined=0x%x.\r\n", code);
        return;
    }
    if (key->effect == KeyEffect::PowerKey) {
        state.powerKeyPending = 1;
        return;
    }
    if (key->effect == KeyEffect::SpeakerOff) state.speakerOff = true;
    if (key->effect == KeyEffect::SpeakerOn) state.speakerOff = false;

    if (state.speakerOff && !state.startSent) {
        state.startSent = true;
        broadcastMessage(state.messages.hardKeyStart, 0, 0);
    }
    broadcastMessage(state.messages.*key->message, key->wParam, 0);
    if (!state.speakerOff && state.startSent) {
        state.startSent = false;
        broadcastMessage(state.messages.hardKeyEnd, 0, 0);
    }
}

}  // namespace dashview
