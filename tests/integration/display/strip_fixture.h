#pragma once
// The audio strip of one model against its real model library (support/screen_fixture.h):
// records arrive as frames through the link's acceptance into a ring and the real decoder,
// the strip is drawn into the traced back buffer, and the window's side records what the
// strip asked of it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "display/screens/second_display.h"
#include "support/screen_fixture.h"
#include "unit/state/state_test_support.h"

namespace dashview::testing {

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

class StripScreen : public ScreenFixture {
  public:
    explicit StripScreen(int model) : ScreenFixture(model) {
        registerAppMessages(state.messages);
        state.displayReady = 1;
        state.displayKind = DisplayKind::Second;
        windowHeight = model == 8 ? 66 : 71;
        g_mediaTrace = &trace;
    }
    ~StripScreen() { g_mediaTrace = nullptr; }

    // A record as the board sends it, decoded as the main window does.
    void Send(uint8_t type, const Bytes& payload) {
        board_.Send(type, payload);
        for (; posts_.waitingPosts > 0; --posts_.waitingPosts) DecodePending(state, ring_);
    }

    // One call of the strip, with the media text block marked; the lines it drew: a whole
    // bitmap as "bitmap ID at X,Y", a part of model 8's digit strip with " from SX,SY WxH",
    // texts as the trace writes them, the media text block as "media X".
    std::vector<std::string> Draw() {
        Clear();
        ScreenContext screen = Context();
        drawSecondDisplay(screen, MarkMediaText);
        std::vector<std::string> lines;
        for (const DrawTraceEntry& entry : trace.Entries()) lines.push_back(Line(entry));
        return lines;
    }

    // Expected lines name bitmaps by their column of row 2, "slot C at X,Y" (with " from
    // SX,SY WxH" for a part); this writes them as Draw does, by resource id.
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

  private:
    std::string Line(const DrawTraceEntry& entry) const {
        if (entry.kind == DrawTraceEntry::Kind::Text) {
            const std::string text = Utf16ToUtf8(entry.text);
            if (text.rfind("[media ", 0) == 0) return "media " + text.substr(7, 1);
            return DrawTrace::Describe(entry);
        }
        std::string line = DrawTrace::Describe(entry);
        line = line.substr(0, line.find(" key"));
        const bool digitStrip = model == 8 && entry.resourceId == BitmapIdAt(state, 2, 1);
        return digitStrip ? line : line.substr(0, line.find(" from"));
    }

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

}  // namespace dashview::testing
