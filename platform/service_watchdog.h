#pragma once
// The service manager's watchdog, fed from the UI thread's own event loop: while the loop turns,
// WATCHDOG=1 goes out every half of the manager's period (WATCHDOG_USEC, real time, never
// scaled by DASHVIEW_TIME_SCALE); a UI thread that hangs stops feeding it, and the manager
// restarts the service. Only when the manager asks for it (WATCHDOG_USEC, and WATCHDOG_PID
// unset or this process) and a Qt event loop runs on this thread; otherwise nothing happens.
#include <cstdint>
#include <memory>

namespace dashview {

class ServiceWatchdog {
  public:
    // Construct on the UI thread; it feeds the watchdog until destroyed.
    ServiceWatchdog();
    ~ServiceWatchdog();
    ServiceWatchdog(const ServiceWatchdog&) = delete;
    ServiceWatchdog& operator=(const ServiceWatchdog&) = delete;

    // The period in real milliseconds; 0 when the watchdog is not fed.
    uint32_t PeriodMs() const { return periodMs_; }

  private:
    struct Timer;
    std::unique_ptr<Timer> timer_;
    uint32_t periodMs_ = 0;
};

}  // namespace dashview
