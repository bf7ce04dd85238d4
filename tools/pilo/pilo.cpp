// pilo: a stand-in for the head unit's navigation program, for the demo and the end-to-end
// tests; never installed. A full-screen window titled "Pilo" shows a plain street map, and
// every notice Dashview gives the navigation program is written to standard output, one line
// each: the hide notice (WM_COPYDATA 1325) and the "WM_TRIP_POPUP" broadcasts.
//
//   pilo            (ends on WM_CLOSE, SIGTERM, SIGINT or SIGHUP)
#include <cstdio>
#include <vector>

#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/termination.h"
#include "platform/window.h"
#include "platform/window_system.h"
#include "tools/pilo/street_map.h"

namespace {

using namespace dashview;

constexpr uint64_t kHideNotice = 1325;

void Log(const char* line) {
    std::printf("pilo %u ms: %s\n", Clock::Get().TickCount(), line);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char**) {
    if (argc != 1) {
        std::fprintf(stderr, "usage: pilo\n");
        return 64;
    }
    if (!StartWindowSystem(WindowBackend::Qt)) {
        std::fprintf(stderr, "pilo: no window system\n");
        return 1;
    }
    const MessageId popup = RegisterWindowMessage(u"WM_TRIP_POPUP");
    const int width = ScreenWidth(), height = ScreenHeight();
    const std::vector<uint32_t> map = DrawStreetMap(width, height);
    WindowOptions options;
    options.title = u"Pilo";
    options.geometry = {0, 0, width, height};
    auto window = Window::Create(options, [&](Window& w, const WindowMessage& m, int32_t& result) {
        char line[96];
        if (m.message == kWmCopyData && m.copyData) {
            std::snprintf(line, sizeof line, "copydata %llu (%zu bytes)%s",
                          static_cast<unsigned long long>(m.copyData->dwData),
                          m.copyData->bytes.size(),
                          m.copyData->dwData == kHideNotice ? ": the popup is hidden" : "");
            Log(line);
            result = 1;
        } else if (m.message == popup && popup != 0) {
            std::snprintf(line, sizeof line, "WM_TRIP_POPUP %s %s",
                          m.wParam == 1 ? "full" : "strip", m.lParam == 1 ? "shown" : "hidden");
            Log(line);
        } else if (m.message == kWmPaint) {
            w.Present(map.data(), width, height, width * 4);
        } else if (m.message == kWmDestroy) {
            w.EndModal(0);
        }
        return true;
    });
    if (!window) {
        std::fprintf(stderr, "pilo: the window cannot be made\n");
        StopWindowSystem();
        return 1;
    }
    window->SetPos(ZOrder::Top, 0, 0, width, height, kSwpShowWindow);
    window->Present(map.data(), width, height, width * 4);
    Log("up");
    {
        TerminationWatch termination(window.get());
        window->RunModal();
    }
    Log("closed");
    window.reset();
    StopWindowSystem();
    return 0;
}
