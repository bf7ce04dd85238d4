// The frame's costs beside a plain copy of one 800 x 480 x 4-byte frame, in the same run:
// a full-screen bitmap draw from a loaded library (load, keyed blit, free), an 87 x 66 icon
// draw, and the present of the back buffer into a window.
// Goals: the full-screen keyed draw within 4 times the copy, the present within 2 times.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "display/back_buffer.h"
#include "display/model_library.h"
#include "platform/window.h"
#include "platform/window_system.h"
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

}  // namespace
}  // namespace dashview

BENCHMARK_MAIN();
