#include "state/decoder.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

#include "link/trip_record.h"
#include "platform/code_page.h"
#include "platform/debug_print.h"
#include "state/hard_keys.h"

namespace dashview {
namespace {

// Process-wide, of its own: one drain at a time.
std::mutex decoderLock;

void StoreRow(TripState& state, std::span<const uint8_t, PacketRing::kSlotSize> slot) {
    std::memcpy(state.Row(slot[0]), slot.data(), kRecordRowSize);
    state.changedFlags |= DirtyBit(slot[0]);
}

void FileBoardIdentity(TripState& state, std::span<const uint8_t, PacketRing::kSlotSize> slot) {
    StoreRow(state, slot);
    const uint8_t* row = state.Row(kRecordBoardIdentity);
    state.modelId = row[PayloadByte(0)];
    for (size_t i = 0; i < 5; ++i)
        state.boardVersion[i] = SystemCodePageByteToUnit(row[PayloadByte(1 + i)]);
    state.boardVersion[5] = 0;
    if (state.expectedModel != 0) {
        broadcastMessage(
            kWmCarInfoMsg,
            state.expectedModel == state.modelId ? kCarInfoModelMatches : kCarInfoModelDiffers, 0);
    }
}

bool IsSourceScreen(uint8_t source) {
    return source == 8 || source == 10 || source == 11 || source == 12;
}

// The copy holds at most what the slot holds; its length field then says what it holds, so
// that no reader of stringInfo goes past the block.
void FileTextRecord(TripState& state, std::span<const uint8_t, PacketRing::kSlotSize> slot) {
    state.stringInfo.reset();
    TripRecordView record = ViewRecord(slot);
    if (record.declaredLength == 0) return;
    const size_t held = record.payload.size();
    uint8_t* copy = new (std::nothrow) uint8_t[held + kRecordHeaderSize];
    if (copy == nullptr) {
        DebugPrint(u"Insufficient memory available(pStrInfo)\r\n");
        return;
    }
    std::memcpy(copy, slot.data(), held + kRecordHeaderSize);
    copy[1] = static_cast<uint8_t>(held >> 8);
    copy[2] = static_cast<uint8_t>(held & 0xFF);
    state.stringInfo.reset(copy);
    state.changedFlags |= kDirtyText;

    if (state.audioSource == 7)
        state.textMode = kTextModeSourceScreen;
    else if (state.stringInfoMode || state.audioSource == 9)
        state.textMode = kTextModeStatusMessage;
    else
        state.textMode = kTextModeTextRecord;
}

}  // namespace

void FileRecord(TripState& state, std::span<const uint8_t, PacketRing::kSlotSize> slot) {
    switch (slot[0]) {
        case kRecordBoardIdentity:
            FileBoardIdentity(state, slot);
            break;
        case kRecordText:
            FileTextRecord(state, slot);
            break;
        case kRecordAudioSource:
            StoreRow(state, slot);
            if (IsSourceScreen(state.Row(kRecordAudioSource)[PayloadByte(0)]))
                state.textMode = kTextModeSourceScreen;
            break;
        case kRecordAudioMenu:
            StoreRow(state, slot);
            state.textMode = kTextModeAudioMenu;
            break;
        case kRecordStatusMessage:
            StoreRow(state, slot);
            state.textMode = kTextModeStatusMessage;
            break;
        case kRecordRadio:
            StoreRow(state, slot);
            state.textMode = kTextModeRadio;
            break;
        case kRecordHardKey:
            StoreRow(state, slot);
            forwardHardKey(state);
            break;
        case kRecordClock:
        case kRecordStatusBits:
        case kRecordVolume:
        case kRecordPlayTime:
        case kRecordClimate:
        case kRecordDiscChanger:
        case kRecordNavigation:
        case kRecordKey:
            StoreRow(state, slot);
            break;
        default:  // 0xAE and every type outside 0xA0..0xAF: dropped
            break;
    }
}

void DecodePending(TripState& state) {
    DecodePending(state, state.link.ring());
}

void DecodePending(TripState& state, PacketRing& ring) {
    std::lock_guard<std::mutex> guard(decoderLock);
    uint8_t record[PacketRing::kSlotSize] = {};
    const int32_t pending = ring.PendingCount();
    if (pending > 1) DebugPrint(u"QueUe num=%d\r\n", pending);
    for (int32_t i = 0; i < pending; ++i) {
        if (!ring.Pop(record)) break;
        ++state.recordsDecoded;
        FileRecord(state, record);
    }
}

}  // namespace dashview
