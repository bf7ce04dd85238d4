// Arbitrary 0xA6 text records through the media text block of models 4, 6 and 8, in every
// mode. Input layout:
//   byte 0   textState[0] (high nibble) and textState[1] (low nibble)
//   byte 1   textState[2]
//   byte 2   bit 0: discDrawn; bits 1-2: displayKind (full, strip, climate strip, none);
//            bits 3-4: the model (4, 6, 8, or all three)
//   byte 3   the two modes drawn first (high and low nibble, each an index into kModes)
//   then     the record's payload (sub-kind, string mode, ...), at most one ring slot's
// The record is drawn in the two modes, then as 'F': the device list and the phone text a mode
// keeps are drawn from what the same record left, and 'F' draws the phone text once. One model
// and two modes per input, rather than every pair, keep each input a few draws long, so that
// the fuzzer tries many more records; it reaches every pair through the mode byte.
// Sanitizers catch any read outside the record.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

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
#include "tests/fuzz/fuzz_temp_file.h"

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
constexpr uint8_t kModes[] = {' ', '!', 'F', '@', 'G', 'H', 0, 'F'};
constexpr uint8_t kModels[] = {4, 6, 8};

// The program registers its own font files. Random texts are full of characters those faces
// lack, and with the system's font configuration Qt would search and load every installed
// face for them, again and again as its cache turns over: most of an input's time. An empty
// configuration leaves the fallback search nothing to load; the drawing code runs the same.
void UseOnlyTheProgramsFonts() {
    const std::string path = fuzz::TempFile("fonts.conf");
    FILE* file = std::fopen(path.c_str(), "w");
    Require(file != nullptr);
    std::fputs("<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n", file);
    Require(std::fclose(file) == 0);
    setenv("FONTCONFIG_FILE", path.c_str(), 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceDebugLines();
    static TripState* state = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        UseOnlyTheProgramsFonts();
        auto* made = new TripState;
        made->fonts = MakeOwned<TextFonts>();
        made->library = MakeOwned<ModelLibrary>();
        auto screen = Dc::CreateCompatible(nullptr);
        Require(CreateBackBuffer(*made, *screen));
        return made;
    }();
    static NoWindow window;
    if (size < 4) return 0;

    const size_t length = std::min(size - 4, kMaxTextRecordPayload);
    const unsigned modelChoice = (data[2] >> 3) & 3;
    const uint8_t modes[] = {kModes[(data[3] >> 4) & 7], kModes[data[3] & 7], 'F'};
    for (unsigned m = 0; m < 3; ++m) {
        if (modelChoice != 3 && modelChoice != m) continue;
        const ModelProfile* profile = ProfileFor(kModels[m]);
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
        if (length > 0) std::memcpy(state->stringInfo.get() + 3, data + 4, length);

        ScreenContext screen{*state,          *profile,      *state->backDc,
                             *state->library, *state->fonts, window};
        for (uint8_t mode : modes) drawMediaText(screen, mode);
        // 'F' draws the phone text once and lets it go.
        if (state->displayKind == DisplayKind::Full || state->displayKind == DisplayKind::Second)
            Require(!state->textBuf2);
        Require(state->textBuf1 || state->textLen == 0);
    }
    return 0;
}
