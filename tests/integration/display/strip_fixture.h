#pragma once
// The audio strip of one model against its real model library: records arrive as frames
// through the link's acceptance into a ring and the real decoder, the strip is drawn into a
// traced back buffer, and the window's side records what the strip asked of it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "display/back_buffer.h"
#include "display/bitmap_slots.h"
#include "display/model_library.h"
#include "display/models/model_profile.h"
#include "display/screens/second_display.h"
#include "display/text_fonts.h"
#include "platform/draw_trace.h"
#include "platform/wide_format.h"
#include "unit/state/state_test_support.h"

namespace dashview::testing {

// The window's side of the strip: presents and timers, counted.
class StripWindow : public WindowServices {
  public:
    void PlaceTopmost(int, int, int, int) override {}
    void HideWindow() override {}
    void RestartHideTimer(bool) override {}
    void StartTimer(uint32_t id, uint32_t periodMs) override { timers.push_back({id, periodMs}); }
    void StopTimer(uint32_t) override {}
    void broadcastPopupState(WParam, LParam) override {}
    void notifyNavigation() override {}
    void Present() override { ++presents; }

    struct Timer {
        uint32_t id, periodMs;
        bool operator==(const Timer&) const = default;
    };
    std::vector<Timer> timers;
    int presents = 0;
};

// Stands in for the media text block: leaves a line "media X" in the trace where it is called.
inline DrawTrace* g_mediaTrace = nullptr;
inline void MarkMediaText(ScreenContext&, uint8_t mode) {
    if (g_mediaTrace == nullptr) return;
    DrawTraceEntry entry;
    entry.kind = DrawTraceEntry::Kind::Text;
    entry.text = u"[media ";
    entry.text.push_back(static_cast<char16_t>(mode));
    entry.text.push_back(u']');
    g_mediaTrace->Add(entry);
}

inline const char* LibraryOf(int model) {
    return model == 4 ? "dll_osprey" : model == 8 ? "dll_harrier" : "dll_kite";
}

class StripScreen {
  public:
    explicit StripScreen(int model) : model_(model) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        registerAppMessages(state.messages);
        state.library = MakeOwned<ModelLibrary>();
        state.fonts = MakeOwned<TextFonts>();
        auto screen = Dc::CreateCompatible(nullptr);
        EXPECT_TRUE(CreateBackBuffer(state, *screen));
        const char* dir = std::getenv("DASHVIEW_BINARY_DIR");
        const std::string path =
            std::string(dir != nullptr ? dir : ".") + "/bin/" + LibraryOf(model) + ".dll";
        EXPECT_TRUE(state.library->Load(Utf8ToUtf16(path).c_str()));
        EXPECT_TRUE(SelectBitmapTable(state, model));
        state.modelId = static_cast<uint8_t>(model);
        state.displayReady = 1;
        state.displayKind = DisplayKind::Second;
        state.backDc->AttachTrace(&trace);
        g_mediaTrace = &trace;
    }
    ~StripScreen() { g_mediaTrace = nullptr; }

    // A record as the board sends it, decoded as the main window does.
    void Send(uint8_t type, const Bytes& payload) {
        board_.Send(type, payload);
        for (; posts_.waitingPosts > 0; --posts_.waitingPosts) DecodePending(state, ring_);
    }

    // One call of the strip; the lines it drew (see Line).
    std::vector<std::string> Draw() {
        trace.Clear();
        ScreenContext screen{state,         *ProfileFor(static_cast<uint8_t>(model_)),
                             *state.backDc, *state.library,
                             *state.fonts,  window};
        drawSecondDisplay(screen, MarkMediaText);
        std::vector<std::string> lines;
        for (const DrawTraceEntry& entry : trace.Entries()) lines.push_back(Line(entry));
        return lines;
    }

    // Expected lines name bitmaps by their column of row 2, "slot C at X,Y" (with " from
    // SX,SY WxH" for a part); this writes them as the trace does, by resource id.
    std::vector<std::string> Expand(const std::vector<std::string>& lines) const {
        std::vector<std::string> out;
        for (const std::string& line : lines) {
            int column = 0, used = 0;
            if (std::sscanf(line.c_str(), "slot %d%n", &column, &used) == 1)
                out.push_back("bitmap " + std::to_string(BitmapIdAt(state, 2, column)) +
                              line.substr(static_cast<size_t>(used)));
            else
                out.push_back(line);
        }
        return out;
    }

    TripState state;
    DrawTrace trace;
    StripWindow window;

  private:
    // A whole bitmap as "bitmap ID at X,Y"; a part of one (a source other than the whole
    // bitmap) with its source rectangle; the media text marker as "media X".
    std::string Line(const DrawTraceEntry& entry) const {
        if (entry.kind == DrawTraceEntry::Kind::Text) {
            const std::string text = Utf16ToUtf8(entry.text);
            if (text.rfind("[media ", 0) == 0) return "media " + text.substr(7, 1);
            return DrawTrace::Describe(entry);
        }
        std::string line = "bitmap " + std::to_string(entry.resourceId) + " at " +
                           std::to_string(entry.x) + "," + std::to_string(entry.y);
        if (entry.resourceId == BitmapIdAt(state, 2, 1) && model_ == 8)  // the digit strip
            line += " from " + std::to_string(entry.source.left) + "," +
                    std::to_string(entry.source.top) + " " + std::to_string(entry.source.Width()) +
                    "x" + std::to_string(entry.source.Height());
        return line;
    }

    int model_;
    PacketRing ring_;
    PacketWindow posts_;
    Board board_{ring_, posts_};
};

inline std::string S(int column, int x, int y) {
    return "slot " + std::to_string(column) + " at " + std::to_string(x) + "," + std::to_string(y);
}
inline std::string P(int column, int x, int y, int sx, int sy, int w, int h) {
    return S(column, x, y) + " from " + std::to_string(sx) + "," + std::to_string(sy) + " " +
           std::to_string(w) + "x" + std::to_string(h);
}

// A text line as the trace writes it: white and centred unless given.
inline std::string Text(const std::string& text, int left, int top, int right, int bottom, int font,
                        ColorRef colour = 0x00FFFFFF, unsigned format = 1) {
    char tail[128];
    std::snprintf(tail, sizeof tail, " in %d,%d,%d,%d font %d colour 0x%08X format %u", left, top,
                  right, bottom, font, colour, format);
    return "text \"" + text + "\"" + tail;
}

}  // namespace dashview::testing
