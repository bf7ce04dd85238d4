// The cost of one record, from the ring to the present, for callgrind to count:
//
//   record_cost CASE MODEL PASSES
//
// CASE is strip (volume records on the audio strip), climate (climate records on the climate
// strip), full-one (a volume record on the full display: one handler) or full-background (the
// same with the background drawn again: every handler). The set-up runs first; then
// MeasuredPasses pushes PASSES records of the case into the ring and runs the decoder and the
// dispatcher after each. `./dev bench` counts the instructions of MeasuredPasses alone
// (callgrind --toggle-collect) and divides by PASSES.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/drawing/screen_window.h"
#include "display/back_buffer.h"
#include "display/bitmap_slots.h"
#include "display/draw_current_display.h"
#include "display/model_library.h"
#include "display/models/model_profile.h"
#include "display/text_fonts.h"
#include "link/packet_ring.h"
#include "platform/debug_print.h"
#include "platform/wide_format.h"
#include "platform/window.h"
#include "platform/window_system.h"
#include "state/app_messages.h"
#include "state/decoder.h"
#include "state/trip_state.h"

namespace {

using namespace dashview;
using Bytes = std::vector<uint8_t>;

// The main window's side of the benchmarks, counting the presents.
class CostWindow : public ScreenWindow {
  public:
    using ScreenWindow::ScreenWindow;
    void Present() override {
        ScreenWindow::Present();
        ++presents;
    }
    long presents = 0;
};

Bytes Record(uint8_t type, const Bytes& payload) {
    Bytes record = {type, static_cast<uint8_t>(payload.size() >> 8),
                    static_cast<uint8_t>(payload.size() & 0xFF)};
    record.insert(record.end(), payload.begin(), payload.end());
    return record;
}

enum class Case { Strip, Climate, FullOne, FullBackground };

struct Run {
    explicit Run(Window& screen) : window(state, screen) {}
    TripState state;
    CostWindow window;
    PacketRing ring;

    void Feed(const Bytes& record) {
        ring.Push(record);
        DecodePending(state, ring);
        drawCurrentDisplay(state, window);
    }
};

const Bytes kVolumes[2] = {Record(0xA3, {0x11}), Record(0xA3, {0x12})};
// Climate records that differ in the driver's temperature: 22.5 and 23.0.
const Bytes kClimates[2] = {Record(0xAA, {0x08, 0x02, 0x25, 0x02, 0x20, 0x02, 0x01, 0, 0, 0x10}),
                            Record(0xAA, {0x08, 0x02, 0x30, 0x02, 0x20, 0x02, 0x01, 0, 0, 0x10})};

// Kept out of line: callgrind counts from its entry to its return.
[[gnu::noinline]] long MeasuredPasses(Run& run, Case which, long passes) {
    for (long i = 0; i < passes; ++i) {
        if (which == Case::FullBackground) run.state.frameDrawn = 0;
        run.Feed(which == Case::Climate ? kClimates[i & 1] : kVolumes[i & 1]);
    }
    return run.window.presents;
}

bool ParseCase(const char* text, Case& out) {
    const struct {
        const char* name;
        Case which;
    } names[] = {{"strip", Case::Strip},
                 {"climate", Case::Climate},
                 {"full-one", Case::FullOne},
                 {"full-background", Case::FullBackground}};
    for (const auto& n : names) {
        if (std::strcmp(text, n.name) == 0) {
            out = n.which;
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    Case which{};
    const int model = argc > 2 ? std::atoi(argv[2]) : 0;
    const long passes = argc > 3 ? std::atol(argv[3]) : 0;
    if (argc != 4 || !ParseCase(argv[1], which) || (model != 4 && model != 6 && model != 8) ||
        passes <= 0) {
        std::fprintf(stderr,
                     "usage: record_cost strip|climate|full-one|full-background 4|6|8 PASSES\n");
        return 64;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    SetDebugSink([](std::u16string_view) {});

    if (!StartWindowSystem(WindowBackend::Local)) return 1;
    auto screen = Window::Create(WindowOptions{u"TRIP", Rect{0, 0, 800, 480}},
                                 [](Window&, const WindowMessage&, int32_t&) { return true; });
    Run run(*screen);
    TripState& state = run.state;
    registerAppMessages(state.messages);
    state.library = MakeOwned<ModelLibrary>();
    state.fonts = MakeOwned<TextFonts>();
    auto windowDc = Dc::ForWindow(*screen);
    // The library the model's profile names, from the build's program folder.
    const std::string path = std::string(DASHVIEW_BIN_DIR "/") +
                             Utf16ToUtf8(ProfileFor(static_cast<uint8_t>(model))->libraryFile);
    if (!CreateBackBuffer(state, *windowDc) || !state.library->Load(Utf8ToUtf16(path).c_str()) ||
        !SelectBitmapTable(state, model)) {
        std::fprintf(stderr, "record_cost: the model library %s cannot be used\n", path.c_str());
        return 1;
    }
    state.libraryLoaded = 1;
    state.modelId = static_cast<uint8_t>(model);

    // What a board sends after the link is up: identity, clock, the audio unit on, a source,
    // the radio and the disc changer, which makes the display ready and brings up the strip.
    run.Feed(Record(0xA0, {static_cast<uint8_t>(model), '1', '.', '0', '0', 'A'}));
    run.Feed(Record(0xA1, {0x10, 0x00}));
    run.Feed(Record(0xA2, {0x00, 0x01, 0x00}));
    run.Feed(Record(0xA5, {0x02, 0x00, 0x01}));
    run.Feed(Record(0xA9, {0x00, 0x01, 0x09, 0x51}));
    run.Feed(Record(0xAC, {0x00, 0x01, 0x01}));
    // The screen of the case: the climate strip comes up with a change of the climate; the
    // full display with the audio menu record, and it stays (held up) while volumes arrive.
    if (which == Case::Climate) run.Feed(kClimates[1]);
    if (which == Case::FullOne || which == Case::FullBackground)
        run.Feed(Record(0xA7, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
    run.Feed(which == Case::Climate ? kClimates[0] : kVolumes[1]);
    const DisplayKind expected = which == Case::Strip     ? DisplayKind::Second
                                 : which == Case::Climate ? DisplayKind::Third
                                                          : DisplayKind::Full;
    if (state.displayKind != expected) {
        std::fprintf(stderr, "record_cost: the screen of the case is not up (kind %d)\n",
                     static_cast<int>(state.displayKind));
        return 1;
    }

    // The passes must each have drawn: a case whose screen did not come up counts nothing.
    const int kind = static_cast<int>(state.displayKind);
    const long before = run.window.presents;
    const long presents = MeasuredPasses(run, which, passes) - before;
    std::printf("case %s model %d passes %ld kind %d presents %ld\n", argv[1], model, passes, kind,
                presents);
    if (presents < passes) {
        std::fprintf(stderr, "record_cost: %ld of %ld passes presented a frame\n", presents,
                     passes);
        return 1;
    }
    return 0;
}
