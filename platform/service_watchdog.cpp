#include "platform/service_watchdog.h"

#include <systemd/sd-daemon.h>

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include "platform/debug_print.h"
#include "platform/service_notify.h"

namespace dashview {

struct ServiceWatchdog::Timer {
    QTimer timer;
};

ServiceWatchdog::ServiceWatchdog() {
    if (!ServiceManagerListens()) return;
    uint64_t usec = 0;
    if (sd_watchdog_enabled(0, &usec) <= 0 || usec == 0) return;
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || app->thread() != QThread::currentThread()) {
        DebugPrint(u"Service watchdog not fed: no event loop on this thread\r\n");
        return;
    }
    // Half the period, so that one late turn of the loop is not yet a miss.
    const uint64_t halfMs = usec / 2000;
    periodMs_ =
        static_cast<uint32_t>(halfMs == 0 ? 1 : (halfMs > 0x7FFFFFFF ? 0x7FFFFFFF : halfMs));
    timer_ = std::make_unique<Timer>();
    timer_->timer.setTimerType(Qt::PreciseTimer);
    timer_->timer.setInterval(static_cast<int>(periodMs_));
    QObject::connect(&timer_->timer, &QTimer::timeout, [] {
        // A failed send has its debug line; the next turn tries again.
        (void)NotifyServiceAlive();
    });
    timer_->timer.start();
    // The first one at once: the period starts now, not at the first tick.
    (void)NotifyServiceAlive();
    DebugPrint(u"Service watchdog fed every %u ms\r\n", static_cast<unsigned>(periodMs_));
}

ServiceWatchdog::~ServiceWatchdog() = default;

}  // namespace dashview
