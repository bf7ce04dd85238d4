#pragma once
// A TripState ready to draw one model's screens: the real model library loaded, its bitmap
// table selected, the fonts, the back buffer and a draw trace on it. Trace lines are kept
// short: "bitmap ID at X,Y" for slots and DrawTrace's full line for texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "display/back_buffer.h"
#include "display/bitmap_slots.h"
#include "display/model_library.h"
#include "display/models/model_profile.h"
#include "display/screens/full_display.h"
#include "display/screens/media_text.h"
#include "display/screens/screen_context.h"
#include "display/text_fonts.h"
#include "display/window_services.h"
#include "platform/draw_trace.h"
#include "platform/wide_format.h"
#include "state/trip_state.h"
#include "support/forced_overlaps.h"
#include "support/screen_checks.h"

namespace dashview::testing {

inline const char* LibraryOf(int model) {
    switch (model) {
        case 4:
            return "dll_osprey";
        case 6:
            return "dll_kite";
        default:
            return "dll_harrier";
    }
}

// The model's library as the program names it, in the build's bin folder (DASHVIEW_BINARY_DIR,
// else "build").
inline std::u16string LibraryFileOf(int model) {
    const char* dir = std::getenv("DASHVIEW_BINARY_DIR");
    return Utf8ToUtf16(std::string(dir != nullptr ? dir : "build") + "/bin/" + LibraryOf(model) +
                       ".dll");
}

// The main window's services, recorded: timers started and frames presented.
struct RecordingWindow : WindowServices {
    std::vector<std::pair<uint32_t, uint32_t>> timers;  // id, period
    int presents = 0;
    void PlaceTopmost(int, int, int, int) override {}
    void HideWindow() override {}
    void RestartHideTimer(bool) override {}
    void StartTimer(uint32_t id, uint32_t periodMs) override { timers.emplace_back(id, periodMs); }
    void StopTimer(uint32_t) override {}
    void broadcastPopupState(WParam, LParam) override {}
    void notifyNavigation() override {}
    void Present() override { ++presents; }
};

struct ScreenFixture {
    TripState state;
    DrawTrace trace;
    RecordingWindow window;
    int model;
    // What the checks of screen_checks.h see: the window's height, and the picture taken as
    // already drawn under everything (column 0: none).
    int windowHeight = 480;
    SlotAt ground = kNoSlot;

    explicit ScreenFixture(int modelId) : model(modelId) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        state.modelId = static_cast<uint8_t>(modelId);
        state.library = MakeOwned<ModelLibrary>();
        state.fonts = MakeOwned<TextFonts>();
        auto screen = Dc::CreateCompatible(nullptr);
        EXPECT_TRUE(CreateBackBuffer(state, *screen));
        state.backDc->FillRect(Rect{0, 0, 800, 480}, 0);
        state.backDc->AttachTrace(&trace);
        const char* dir = std::getenv("DASHVIEW_BINARY_DIR");
        std::string path =
            std::string(dir != nullptr ? dir : ".") + "/bin/" + LibraryOf(model) + ".dll";
        EXPECT_TRUE(state.library->Load(Utf8ToUtf16(path).c_str()));
        state.libraryLoaded = 1;
        EXPECT_TRUE(SelectBitmapTable(state, model));
    }

    // The stored 0xA6 record of these payload bytes (sub-kind first).
    void SetText(const std::vector<uint8_t>& payload) {
        state.stringInfo.reset(new uint8_t[payload.size() + 3]);
        state.stringInfo[0] = 0xA6;
        state.stringInfo[1] = static_cast<uint8_t>(payload.size() >> 8);
        state.stringInfo[2] = static_cast<uint8_t>(payload.size() & 0xFF);
        std::copy(payload.begin(), payload.end(), state.stringInfo.get() + 3);
    }
    // A fixed-size record row of TripState, as the decoder stores it.
    void SetRow(uint8_t type, const std::vector<uint8_t>& payload) {
        uint8_t* row = state.Row(type);
        std::fill(row, row + kRecordRowSize, 0);
        row[0] = type;
        row[2] = static_cast<uint8_t>(payload.size());
        for (size_t i = 0; i < payload.size() && i + 3 < kRecordRowSize; ++i)
            row[3 + i] = payload[i];
        state.changedFlags |= DirtyBit(type);
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const DrawTraceEntry& entry : trace.Entries()) {
            std::string line = DrawTrace::Describe(entry);
            if (entry.kind == DrawTraceEntry::Kind::Bitmap)
                line = line.substr(0, line.find(" from"));
            lines.push_back(line);
        }
        return lines;
    }
    void Clear() {
        history_.insert(history_.end(), trace.Entries().begin(), trace.Entries().end());
        trace.Clear();
    }

    // Every screen drawn so far must pass the screen checks (screen_checks.h); run once, at
    // the latest when the fixture ends.
    void ExpectScreens() {
        if (checked_ || !state.libraryLoaded) return;
        checked_ = true;
        std::vector<DrawTraceEntry> entries;
        if (IsSlot(ground)) {
            DrawTraceEntry entry;
            entry.resourceId = BitmapIdAt(state, ground.row, ground.column);
            const Bitmap image = state.library->module.LoadBitmap(entry.resourceId);
            entry.x = ground.x;
            entry.y = ground.y;
            entry.source = Rect{0, 0, image.Width(), image.Height()};
            entry.keyed = true;
            entry.key = TransparentKey;
            entries.push_back(entry);
        }
        entries.insert(entries.end(), history_.begin(), history_.end());
        entries.insert(entries.end(), trace.Entries().begin(), trace.Entries().end());
        const ForcedCases forced = ForcedCasesFor(model);
        ExpectScreenChecks(entries, *state.library, 800, windowHeight, forced);
    }
    ~ScreenFixture() { ExpectScreens(); }

    // The renderers' context over this state and the model's profile.
    ScreenContext Context() {
        return ScreenContext{
            state, *ProfileFor(state.modelId), *state.backDc, *state.library, *state.fonts, window};
    }

  private:
    std::vector<DrawTraceEntry> history_;  // what Clear() took from the trace
    bool checked_ = false;

  public:
    // The expected line of slot (row, column) at (x, y), by the model's bitmap-id table.
    std::string Slot(int row, int column, int x, int y) const {
        return "bitmap " + std::to_string(BitmapIdAt(state, row, column)) + " at " +
               std::to_string(x) + "," + std::to_string(y);
    }
};

// A state of `model` ready to draw the full display, its background taken as drawn; each run
// returns the trace lines of that run alone.
struct FullDisplayFixture : ScreenFixture {
    explicit FullDisplayFixture(int model) : ScreenFixture(model) {
        state.displayReady = 1;
        state.displayKind = DisplayKind::Full;
        state.frameDrawn = 1;
        ground = ProfileFor(state.modelId)->full.background;
    }
    std::vector<std::string> Pass() {
        Clear();
        ScreenContext screen = Context();
        drawFullDisplay(screen);
        return Lines();
    }
    std::vector<std::string> Media(uint8_t mode) {
        Clear();
        ScreenContext screen = Context();
        drawMediaText(screen, mode);
        return Lines();
    }
    // Slot (1, column) at (x, y): every bitmap of the full display is in row 1.
    std::string S(int column, int x, int y) const { return Slot(1, column, x, y); }
};

// The expected line of a text draw.
inline std::string Text(const std::string& text, int left, int top, int right, int bottom, int font,
                        ColorRef colour = 0x00FFFFFF, int format = 0) {
    char tail[128];
    std::snprintf(tail, sizeof tail, " in %d,%d,%d,%d font %d colour 0x%08X format %d", left, top,
                  right, bottom, font, colour, format);
    return "text \"" + text + "\"" + tail;
}

// A label: white and centred unless given.
inline std::string Centred(const std::string& text, int left, int top, int right, int bottom,
                           int font, ColorRef colour = 0x00FFFFFF, int format = 1) {
    return Text(text, left, top, right, bottom, font, colour, format);
}

// The lines as one block, for failure messages.
inline std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

}  // namespace dashview::testing
