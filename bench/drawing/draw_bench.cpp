// The frame's costs beside a plain copy of one 800 x 480 x 4-byte frame, in the same run:
// a full-screen bitmap draw from a loaded library (load, keyed blit, free), an 87 x 66 icon
// draw, the present of the back buffer into a window, one pass of the audio strip for a
// volume record and one pass of the climate strip for a climate record, each from decode to
// present.
// Goals: the full-screen keyed draw within 4 times the copy, the present within 2 times, the
// strip pass within 1 time, the climate pass within 2 times.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "bench/drawing/screen_window.h"
#include "display/back_buffer.h"
#include "display/bitmap_slots.h"
#include "display/draw_current_display.h"
#include "display/model_library.h"
#include "display/text_fonts.h"
#include "link/packet_ring.h"
#include "platform/window.h"
#include "platform/window_system.h"
#include "state/decoder.h"
#include "state/trip_state.h"

namespace dashview {
namespace {

constexpr size_t kFrameBytes = 800 * 480 * 4;

void BM_MemcpyFrame(benchmark::State& state) {
    std::vector<uint8_t> from(kFrameBytes, 1), to(kFrameBytes, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kFrameBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(BM_MemcpyFrame);

struct Library {
    ModelLibrary library;
    std::unique_ptr<Dc> back = Dc::CreateCompatible(nullptr);
    Bitmap bitmap = CreateCompatibleBitmap(*back, 800, 480);
    Library() {
        back->SelectBitmap(bitmap);
        library.Load(u"" DASHVIEW_BIN_DIR "/dll_falcon.dll");
    }
};

void DrawOne(benchmark::State& state, uint16_t id) {
    Library falcon;
    if (!falcon.library.IsLoaded()) {
        state.SkipWithError("dll_falcon not loaded");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(falcon.library.DrawImage(0, 0, id, *falcon.back, kImageBitmap));
    }
}

void BM_DrawBitmapFullScreen(benchmark::State& state) {
    DrawOne(state, 3074);
}
BENCHMARK(BM_DrawBitmapFullScreen);

void BM_DrawBitmapIcon87x66(benchmark::State& state) {
    DrawOne(state, 3073);
}
BENCHMARK(BM_DrawBitmapIcon87x66);

void BM_PresentBackBuffer(benchmark::State& state) {
    StartWindowSystem(WindowBackend::Local);
    {
        auto window = Window::Create(WindowOptions{u"TRIP", Rect{0, 0, 800, 480}},
                                     [](Window&, const WindowMessage&, int32_t&) { return true; });
        TripState trip;
        auto windowDc = Dc::ForWindow(*window);
        CreateBackBuffer(trip, *windowDc);
        for (auto _ : state) PresentBackBuffer(trip, *windowDc);
        ReleaseBackBuffer(trip);
    }
    StopWindowSystem();
}
BENCHMARK(BM_PresentBackBuffer);

// A popup window of the model with its library, fonts and back buffer, the display ready and
// the window services of screen_window.h; records go through a ring and DecodePending as the main
// window takes them.
struct Popup {
    explicit Popup(uint8_t model, const char16_t* library, int height)
        : window(Window::Create(WindowOptions{u"TRIP", Rect{0, 0, 800, height}},
                                [](Window&, const WindowMessage&, int32_t&) { return true; })),
          services(state, *window) {
        state.library = MakeOwned<ModelLibrary>();
        state.fonts = MakeOwned<TextFonts>();
        auto windowDc = Dc::ForWindow(*window);
        CreateBackBuffer(state, *windowDc);
        loaded = state.library->Load(library);
        state.libraryLoaded = 1;
        state.modelId = model;
        SelectBitmapTable(state, model);
        state.displayReady = 1;
        state.popupShown = 1;
    }
    ~Popup() { ReleaseBackBuffer(state); }
    void Pass(std::span<const uint8_t> record) {
        ring.Push(record);
        DecodePending(state, ring);
        drawCurrentDisplay(state, services);
    }

    std::unique_ptr<Window> window;
    TripState state;
    ScreenWindow services;
    PacketRing ring;
    bool loaded = false;
};

// A volume record (bit 0x8) pushed into the ring, decoded, the screen chosen, the strip drawn
// (volume picture and number) and presented into an 800 x 71 window of model 6. With `busy`
// the source icon and the disc changer are on the strip too, as they are redrawn on every
// call once known.
void StripPass(benchmark::State& run, bool busy) {
    StartWindowSystem(WindowBackend::Local);
    {
        Popup popup(6, u"" DASHVIEW_BIN_DIR "/dll_kite.dll", 71);
        if (!popup.loaded) {
            run.SkipWithError("dll_kite not loaded");
            return;
        }
        popup.state.displayKind = DisplayKind::Second;
        if (busy) {
            const uint8_t source[] = {0xA5, 0, 3, 2, 0, 1};
            const uint8_t discs[] = {0xAC, 0, 3, 0, 3, 0x05};
            popup.ring.Push(source);
            popup.ring.Push(discs);
        }
        uint8_t volume[] = {0xA3, 0, 1, 0x12};
        popup.Pass(volume);  // the background and the first pass
        for (auto _ : run) {
            volume[3] = volume[3] == 0x12 ? 0x13 : 0x12;
            popup.Pass(volume);
        }
        if ((popup.state.changedFlags & kDirtyVolume) != 0)
            run.SkipWithError("the volume was not drawn");
    }
    StopWindowSystem();
}

// A climate record (bit 0x400) whose driver's temperature changes every time: decoded, the
// change found against the saved record, the strip placed, the climate strip redrawn whole
// from its background (two temperatures, five fan bars, three flags, the outside temperature,
// two air-flow pictures) and presented.
void ClimatePass(benchmark::State& run, uint8_t model, const char16_t* library, int height) {
    StartWindowSystem(WindowBackend::Local);
    {
        Popup popup(model, library, height);
        if (!popup.loaded) {
            run.SkipWithError("model library not loaded");
            return;
        }
        popup.state.displayKind = DisplayKind::Third;
        popup.state.viewHalf = '0';
        uint8_t climate[] = {0xAA, 0, 10, 0x68, 0x02, 0x25, 0x02, 0x25, 2, 5, 0, 0, 0x85};
        popup.Pass(climate);
        for (auto _ : run) {
            climate[5] = climate[5] == 0x25 ? 0x35 : 0x25;
            popup.Pass(climate);
        }
        if (popup.state.displayKind != DisplayKind::Third ||
            (popup.state.changedFlags & kDirtyClimate) != 0)
            run.SkipWithError("the climate strip was not drawn");
    }
    StopWindowSystem();
}

void BM_ClimatePassModel4(benchmark::State& run) {
    ClimatePass(run, 4, u"" DASHVIEW_BIN_DIR "/dll_osprey.dll", 71);
}
BENCHMARK(BM_ClimatePassModel4);

void BM_ClimatePassModel6(benchmark::State& run) {
    ClimatePass(run, 6, u"" DASHVIEW_BIN_DIR "/dll_kite.dll", 71);
}
BENCHMARK(BM_ClimatePassModel6);

void BM_ClimatePassModel8(benchmark::State& run) {
    ClimatePass(run, 8, u"" DASHVIEW_BIN_DIR "/dll_harrier.dll", 66);
}
BENCHMARK(BM_ClimatePassModel8);

void BM_StripVolumePass(benchmark::State& run) {
    StripPass(run, false);
}
BENCHMARK(BM_StripVolumePass);

void BM_StripVolumePassWithSourceAndDiscs(benchmark::State& run) {
    StripPass(run, true);
}
BENCHMARK(BM_StripVolumePassWithSourceAndDiscs);

}  // namespace
}  // namespace dashview

BENCHMARK_MAIN();
