// The full display of model 6 beside the frame copy (BM_MemcpyFrame of draw_bench.cpp, in
// the same program and run): a full redraw (the background and every handler, from the stored
// records) and a pass of one handler (a new volume record, with the clock that every pass
// draws), each ending with the present into an 800 x 480 window.
// Goals: the full redraw within 4 times the copy, the one-handler pass within 2 times.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/drawing/screen_window.h"
#include "display/bitmap_slots.h"
#include "display/model_library.h"
#include "display/models/model_profile.h"
#include "display/screens/full_display.h"
#include "display/text_fonts.h"
#include "platform/window.h"
#include "platform/window_system.h"
#include "state/trip_state.h"

namespace dashview {
namespace {

constexpr uint32_t kEveryHandler = kDirtyClock | kDirtyAudioSource | kDirtyPlayTime |
                                   kDirtyDiscChanger | kDirtyStatusBits | kDirtyText | kDirtyRadio |
                                   kDirtyVolume | kDirtyClimate | kDirtyStatusMessage |
                                   kDirtyAudioMenu | kDirtyNavigation;

void SetRow(TripState& state, uint8_t type, std::initializer_list<uint8_t> payload) {
    uint8_t* row = state.Row(type);
    std::memset(row, 0, kRecordRowSize);
    row[0] = type;
    row[2] = static_cast<uint8_t>(payload.size());
    std::copy(payload.begin(), payload.end(), row + 3);
}

// A busy model-6 screen: every record stored once, as a board would have sent them.
void StoreRecords(TripState& state) {
    SetRow(state, kRecordClock, {0x10, 0x42});
    SetRow(state, kRecordAudioSource, {1, 0, 4});
    SetRow(state, kRecordPlayTime, {0x02, 0x31});
    SetRow(state, kRecordDiscChanger, {0, 2, 0x0F});
    SetRow(state, kRecordStatusBits, {0x3E, 0x40, 0x00});
    SetRow(state, kRecordRadio, {0, 0x13, 0x10, 0x75});
    SetRow(state, kRecordVolume, {0x17});
    SetRow(state, kRecordClimate, {0x00, 0x02, 0x25, 0x02, 0x40, 2, 4, 0, 1, 0x18});
    SetRow(state, kRecordStatusMessage, {19});
    SetRow(state, kRecordAudioMenu, {0x01, 2, 4, 10, 16, 10, 10, 0});
    SetRow(state, kRecordNavigation, {3});
    const uint8_t text[] = {0xA6, 0,   21,  0x00, 113, 0,  0, 0,   9,   'Y', 'e', 's', 't',
                            'e',  'r', 'd', 'a',  'y', 64, 5, 'B', 'e', 'a', 't', 's'};
    state.stringInfo.reset(new uint8_t[sizeof text]);
    std::memcpy(state.stringInfo.get(), text, sizeof text);
    state.textMode = kTextModeTextRecord;
}

void FullDisplayPass(benchmark::State& run, bool everyHandler) {
    StartWindowSystem(WindowBackend::Local);
    {
        auto window = Window::Create(WindowOptions{u"TRIP", Rect{0, 0, 800, 480}},
                                     [](Window&, const WindowMessage&, int32_t&) { return true; });
        TripState state;
        state.library = MakeOwned<ModelLibrary>();
        state.fonts = MakeOwned<TextFonts>();
        auto windowDc = Dc::ForWindow(*window);
        CreateBackBuffer(state, *windowDc);
        ScreenWindow services(state, *window);
        if (!state.library->Load(u"" DASHVIEW_BIN_DIR "/dll_kite.dll")) {
            run.SkipWithError("dll_kite not loaded");
            return;
        }
        state.libraryLoaded = 1;
        state.modelId = 6;
        SelectBitmapTable(state, 6);
        state.displayReady = 1;
        state.displayKind = DisplayKind::Full;
        StoreRecords(state);
        ScreenContext screen{state,          *ProfileFor(6), *state.backDc,
                             *state.library, *state.fonts,   services};
        state.changedFlags = kEveryHandler;
        drawFullDisplay(screen);
        for (auto _ : run) {
            if (everyHandler) {
                state.frameDrawn = 0;
                state.changedFlags = kEveryHandler;
            } else {
                uint8_t& volume = state.Row(kRecordVolume)[PayloadByte(0)];
                volume = volume == 0x17 ? 0x18 : 0x17;
                state.changedFlags = kDirtyVolume;
            }
            drawFullDisplay(screen);
        }
        if (state.changedFlags != 0) run.SkipWithError("a handler was left out");
        ReleaseBackBuffer(state);
    }
    StopWindowSystem();
}

void BM_FullDisplayFullRedraw(benchmark::State& run) {
    FullDisplayPass(run, true);
}
BENCHMARK(BM_FullDisplayFullRedraw);

void BM_FullDisplayOneHandler(benchmark::State& run) {
    FullDisplayPass(run, false);
}
BENCHMARK(BM_FullDisplayOneHandler);

}  // namespace
}  // namespace dashview
