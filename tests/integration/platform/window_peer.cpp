// Another program of the head unit, for the tests of messages between programs. It prints one
// line on stdout for everything it receives, so that the test can follow it.
//
//   window_peer receiver TITLE   a top-level window titled TITLE; answers 2024 with 2025 (1);
//                                ends when the window is destroyed (WM_CLOSE)
//   window_peer single TITLE     one instance only (named mutex TITLE): the first is a
//                                receiver; a second brings the first's window to the foreground,
//                                prints whether it found it, and ends
//   window_peer broadcast NAME W L   broadcasts the registered message NAME and ends
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/debug_print.h"
#include "platform/messages.h"
#include "platform/named_mutex.h"
#include "platform/wide_format.h"
#include "platform/window.h"
#include "platform/window_system.h"

using namespace dashview;

namespace {

constexpr MessageId kCarSel = 2024;
constexpr MessageId kCarInfo = 2025;

void Line(const std::string& text) {
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

int Receiver(const std::u16string& title) {
    // Registered in another order than the test's program: the numbers differ, the names not.
    RegisterWindowMessage(u"PEER_OWN_MESSAGE");
    RegisterWindowMessage(u"TRIP_HR_VOLUP");
    RegisterWindowMessage(u"WM_TRIP_POPUP");
    auto window = Window::Create(WindowOptions{title}, [](Window&, const WindowMessage& m,
                                                          int32_t& result) {
        if (!IsUiThread()) Line("not on the UI thread");
        std::string name = Utf16ToUtf8(RegisteredMessageName(m.message));
        if (!name.empty()) {
            Line("got " + name + " " + std::to_string(m.wParam) + " " + std::to_string(m.lParam));
        } else if (m.message == kWmCopyData) {
            Line("copydata " + std::to_string(m.copyData->dwData) + " " +
                 std::string(m.copyData->bytes.begin(), m.copyData->bytes.end()));
            result = 1325 + static_cast<int32_t>(m.copyData->bytes.size());
        } else if (m.message == kWmActivate) {
            Line("activated");
        } else if (m.message == kWmDestroy) {
            Line("destroyed");
        } else if (m.message == kCarSel) {
            Line("got 2024 " + std::to_string(m.wParam));
            Broadcast(kCarInfo, 1, 0);
        } else if (m.message >= kWmUser && m.message != kWmPaint) {
            Line("got " + std::to_string(m.message) + " " + std::to_string(m.wParam) + " " +
                 std::to_string(m.lParam));
        }
        return true;
    });
    if (!window) return 2;
    Line(MessageBusConnected() ? "ready" : "alone");
    window->RunModal();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    if (!StartWindowSystem(WindowBackend::Qt)) return 2;
    const std::string mode = argv[1];
    const std::u16string arg = Utf8ToUtf16(argv[2]);
    int status = 2;
    if (mode == "receiver") {
        status = Receiver(arg);
    } else if (mode == "single") {
        NamedMutex running(arg);
        if (!running.AlreadyExists()) {
            status = Receiver(arg);
        } else {
            Line("already running");
            WindowRef first = FindWindow(arg);
            Line(first ? "found" : "not found");
            status = first && first.SetForeground() ? 0 : 1;
        }
    } else if (mode == "broadcast" && argc == 5) {
        status = Broadcast(RegisterWindowMessage(arg), static_cast<WParam>(std::stoul(argv[3])),
                           static_cast<LParam>(std::stol(argv[4])))
                     ? 0
                     : 1;
    }
    StopWindowSystem();
    return status;
}
