#pragma once
// Telling the service manager how the program is doing (the notify socket of systemd, named by
// NOTIFY_SOCKET). Without NOTIFY_SOCKET nothing is sent and every call is a no-op that
// succeeds.
#include <string_view>

namespace dashview {

// True when a service manager listens (NOTIFY_SOCKET is set).
bool ServiceManagerListens();

// READY=1: start-up is complete. Sent once per process; later calls send nothing.
[[nodiscard]] bool NotifyServiceReady();
// STATUS=text: one line for `systemctl status`.
[[nodiscard]] bool NotifyServiceStatus(std::u16string_view text);
// STOPPING=1: the program has begun its teardown.
[[nodiscard]] bool NotifyServiceStopping();
// WATCHDOG=1: the program is alive (see service_watchdog.h for who sends it).
[[nodiscard]] bool NotifyServiceAlive();

// The launcher's end under a service manager: when the program StartProcess started last still
// runs, it becomes the service's main process (MAINPID=pid); otherwise the start-up is complete
// (READY=1), so that the launcher's end is a clean one. Either way the call returns only once
// the manager has taken the message (a barrier), or after a few seconds when it does not
// answer. Nothing is sent without NOTIFY_SOCKET.
[[nodiscard]] bool HandOverService();

// A launcher's end, at the end of the scope that holds it.
class ServiceHandOver {
  public:
    ServiceHandOver() = default;
    ~ServiceHandOver() {
        // Nothing more can be done about a manager that does not answer: the debug line says so.
        (void)HandOverService();
    }
    ServiceHandOver(const ServiceHandOver&) = delete;
    ServiceHandOver& operator=(const ServiceHandOver&) = delete;
};

}  // namespace dashview
