// Arbitrary 0xA6 text records through the media text block of models 4, 6 and 8, in every
// mode. Input layout:
//   byte 0   textState[0] (high nibble) and textState[1] (low nibble)
//   byte 1   textState[2]
//   byte 2   bit 0: discDrawn; bits 1-2: displayKind (full, strip, climate strip, none)
//   then     the record's payload (sub-kind, string mode, ...), at most one ring slot's
// Each model draws the record in every mode; the device list and the phone text it keeps are
// drawn from what the same record left. Sanitizers catch any read outside the record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "display/back_buffer.h"
#include "display/model_library.h"
#include "display/models/model_profile.h"
#include "display/screens/media_text.h"
#include "display/text_fonts.h"
#include "display/window_services.h"
#include "platform/dc.h"
#include "state/decoder.h"
#include "state/trip_state.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace dashview;
using fuzz::Require;

struct NoWindow : WindowServices {
    void PlaceTopmost(int, int, int, int) override {}
    void HideWindow() override {}
    void RestartHideTimer(bool) override {}
    void StartTimer(uint32_t, uint32_t) override {}
    void StopTimer(uint32_t) override {}
    void broadcastPopupState(WParam, LParam) override {}
    void notifyNavigation() override {}
    void Present() override {}
};

constexpr DisplayKind kKinds[] = {DisplayKind::Full, DisplayKind::Second, DisplayKind::Third,
                                  DisplayKind::None};
constexpr uint8_t kModes[] = {' ', '!', 'F', '@', 'G', 'H', 'F', 0};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceDebugLines();
    static TripState* state = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        auto* made = new TripState;
        made->fonts = MakeOwned<TextFonts>();
        made->library = MakeOwned<ModelLibrary>();
        auto screen = Dc::CreateCompatible(nullptr);
        Require(CreateBackBuffer(*made, *screen));
        return made;
    }();
    static NoWindow window;
    if (size < 3) return 0;

    const size_t length = std::min(size - 3, kMaxTextRecordPayload);
    for (uint8_t model : {4, 6, 8}) {
        const ModelProfile* profile = ProfileFor(model);
        Require(profile != nullptr);
        state->textBuf1.reset();
        state->textLen = 0;
        state->textBuf2.reset();
        state->textState[0] = data[0] >> 4;
        state->textState[1] = data[0] & 0x0F;
        state->textState[2] = data[1];
        state->discDrawn = data[2] & 1;
        state->displayKind = kKinds[(data[2] >> 1) & 3];
        state->trackNumber = static_cast<uint16_t>(data[0] << 8 | data[1]);
        // The record as the decoder stores it: type, length, payload.
        state->stringInfo.reset(new uint8_t[length + 3]);
        state->stringInfo[0] = kRecordText;
        state->stringInfo[1] = static_cast<uint8_t>(length >> 8);
        state->stringInfo[2] = static_cast<uint8_t>(length & 0xFF);
        if (length > 0) std::memcpy(state->stringInfo.get() + 3, data + 3, length);

        ScreenContext screen{*state,          *profile,      *state->backDc,
                             *state->library, *state->fonts, window};
        for (uint8_t mode : kModes) drawMediaText(screen, mode);
        // 'F' draws the phone text once and lets it go.
        if (state->displayKind == DisplayKind::Full || state->displayKind == DisplayKind::Second)
            Require(!state->textBuf2);
        Require(state->textBuf1 || state->textLen == 0);
    }
    return 0;
}
