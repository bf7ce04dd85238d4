// Arbitrary records through the packet ring into DecodePending, and arbitrary texts through
// DecodeTripText. Input layout:
//   byte 0   expectedModel
//   byte 1   bit 0: stringInfoMode; bits 1-7: audioSource
//   then records until the input ends: type, length high, length low, then up to that many
//   payload bytes (fewer when the input ends first) and one control byte whose bit 0 drains
//   the ring after the push. The input's first 297 bytes are also decoded as a text in each
//   encoding.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "display/trip_text.h"
#include "link/packet_ring.h"
#include "state/app_messages.h"
#include "state/decoder.h"
#include "state/trip_state.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace dashview;
using fuzz::Require;

constexpr TextEncoding kEncodings[] = {TextEncoding::Ascii, TextEncoding::Hangul,
                                       TextEncoding::Utf16Le, TextEncoding::Utf16Be};

void DecodeEveryWay(const uint8_t* bytes, size_t count) {
    std::vector<char16_t> out(count + 1);
    for (TextEncoding encoding : kEncodings) {
        size_t written = DecodeTripText(bytes, count, encoding, out.data(), out.size());
        Require(written <= count && out[written] == 0);
    }
    // A short output buffer is never overrun either.
    char16_t small[4];
    Require(DecodeTripText(bytes, count, TextEncoding::Hangul, small, 4) <= 3);
}

void CheckState(const TripState& state) {
    Require((state.changedFlags & 0x4000u) == 0);  // 0xAE is never filed
    Require((state.changedFlags & 0x0800u) == 0);  // hard keys clear their bit
    if (state.stringInfo) {
        size_t length = state.stringInfo[1] << 8 | state.stringInfo[2];
        Require(length >= 1 && length <= kMaxTextRecordPayload);
        DecodeEveryWay(state.stringInfo.get() + 3, length);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceDebugLines();

    // Texts come from single records: at most a slot's payload.
    DecodeEveryWay(data, size < kMaxTextRecordPayload ? size : kMaxTextRecordPayload);
    if (size < 2) return 0;

    PacketRing ring;
    TripState state;
    registerAppMessages(state.messages);
    state.expectedModel = data[0];
    state.stringInfoMode = data[1] & 1;
    state.audioSource = data[1] >> 1;

    size_t at = 2;
    while (at + 3 <= size) {
        size_t declared = data[at + 1] << 8 | data[at + 2];
        size_t available = size - at - 3;
        size_t length = 3 + (declared < available ? declared : available);
        ring.Push(std::span<const uint8_t>(data + at, length));
        at += length;
        bool drain = at < size ? (data[at++] & 1) : true;
        if (drain) {
            DecodePending(state, ring);
            CheckState(state);
        }
    }
    DecodePending(state, ring);
    CheckState(state);
    return 0;
}
