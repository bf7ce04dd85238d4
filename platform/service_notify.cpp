#include "platform/service_notify.h"

#include <sys/types.h>
#include <systemd/sd-daemon.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/debug_print.h"
#include "platform/process.h"
#include "platform/wide_format.h"

namespace dashview {
namespace {

// How long the launcher waits for the manager to take its last message.
constexpr uint64_t kBarrierTimeoutUs = 5'000'000;

std::atomic<bool> readySent{false};

bool Send(const std::string& state) {
    if (!ServiceManagerListens()) return true;
    const int rc = sd_notify(0, state.c_str());
    if (rc > 0) return true;
    std::u16string what = Utf8ToUtf16(state.substr(0, state.find('=')));
    DebugPrint(u"Service manager not told %s (%s)\r\n", what.c_str(),
               Utf8ToUtf16(std::strerror(rc < 0 ? -rc : ENOTCONN)).c_str());
    return false;
}

}  // namespace

bool ServiceManagerListens() {
    const char* socket = std::getenv("NOTIFY_SOCKET");
    return socket != nullptr && *socket != '\0';
}

bool NotifyServiceReady() {
    if (!ServiceManagerListens() || readySent.exchange(true)) return true;
    return Send("READY=1");
}

bool NotifyServiceStatus(std::u16string_view text) {
    std::string line = Utf16ToUtf8(text);
    // One line: the protocol separates its assignments by newlines.
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    return Send("STATUS=" + line);
}

bool NotifyServiceStopping() {
    return Send("STOPPING=1");
}

bool NotifyServiceAlive() {
    return Send("WATCHDOG=1");
}

bool HandOverService() {
    if (!ServiceManagerListens()) return true;
    int pid = 0;
    bool sent = LastStartedProgramRunning(&pid)
                    ? Send("MAINPID=" + std::to_string(pid))
                    : (readySent.exchange(true) ? true : Send("READY=1"));
    // The manager must have taken it before it sees this process end.
    const int rc = sd_notify_barrier(0, kBarrierTimeoutUs);
    if (rc < 0) {
        DebugPrint(u"Service manager did not confirm the hand-over (%s)\r\n",
                   Utf8ToUtf16(std::strerror(-rc)).c_str());
        return false;
    }
    return sent;
}

}  // namespace dashview
