// The Qt window system: QWidget windows, posted messages as QEvents, QTimer timers on real time
// scaled by the Clock, and the message bus for the other programs.
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdlib>
#include <vector>

#include "platform/clock.h"
#include "platform/debug_print.h"
#include "platform/gui_application.h"
#include "platform/qt/bus.h"
#include "platform/qt/display_probe.h"
#include "platform/qt/qt_window.h"
#include "platform/window_internal.h"

namespace dashview {
namespace {

const QEvent::Type kQueuedMessageEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class QueuedMessageEvent : public QEvent {
  public:
    explicit QueuedMessageEvent(QueuedMessage message)
        : QEvent(kQueuedMessageEvent), message(std::move(message)) {}
    QueuedMessage message;
};

// Receives every posted message of the program in one queue, so that order holds across
// windows and threads.
class Dispatcher : public QObject {
  public:
    size_t delivered = 0;
    bool event(QEvent* event) override {
        if (event->type() != kQueuedMessageEvent) return QObject::event(event);
        ++delivered;
        DeliverQueued(static_cast<QueuedMessageEvent*>(event)->message);
        return true;
    }
};

class WindowWidget : public QWidget {
  public:
    explicit WindowWidget(Window& window) : window_(window) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        Window::Impl& impl = window_.Internal();
        if (!impl.destroyed) {
            impl.inPaint = true;
            DispatchMessage(window_, WindowMessage{kWmPaint, 0, 0, nullptr});
            impl.inPaint = false;
        }
        QPainter painter(this);
        std::lock_guard<std::mutex> g(impl.lock);
        painter.drawImage(0, 0, impl.surface);
    }
    void mousePressEvent(QMouseEvent* event) override { Touch(event, kWmLButtonDown); }
    void mouseReleaseEvent(QMouseEvent* event) override { Touch(event, kWmLButtonUp); }
    void closeEvent(QCloseEvent* event) override {
        // Closing from outside goes through the window procedure like any WM_CLOSE.
        event->ignore();
        window_.PostMessage(kWmClose, 0, 0);
    }

  private:
    void Touch(QMouseEvent* event, MessageId message) {
        if (event->button() != Qt::LeftButton || window_.IsDestroyed()) return;
        QPoint at = event->position().toPoint();
        DispatchMessage(window_,
                        WindowMessage{message, 0, MakeTouchLParam(at.x(), at.y()), nullptr});
    }
    Window& window_;
};

class QtPeer : public WindowPeer {
  public:
    explicit QtPeer(Window& window) : window_(window), widget_(new WindowWidget(window)) {
        Window::Impl& impl = window.Internal();
        widget_->setWindowTitle(ToQString(window.Title()));
        Rect r = window.Geometry();
        ApplyFlags(impl.topmost, Bypasses(impl.topmost, r));
        widget_->setGeometry(r.left, r.top, r.Width(), r.Height());
    }
    ~QtPeer() override {
        for (auto& [id, timer] : timers_) timer->stop();
        timers_.clear();
        delete widget_;
    }

    QWidget* Widget() { return widget_; }

    void Placed() override {
        Rect r = window_.Geometry();
        bool topmost = window_.IsTopmost();
        const bool bypass = Bypasses(topmost, r);
        if (topmost != topmost_ || bypass != bypassed_) ApplyFlags(topmost, bypass);
        // A managed frameless window over the whole screen asks to be full screen: a window
        // manager, or a Wayland compositor's shell under Xwayland, would otherwise place a
        // window at the screen's corner as it likes (inset, behind its panel).
        const Qt::WindowStates state =
            CoversScreen(r) && !bypassed_ ? Qt::WindowFullScreen : Qt::WindowNoState;
        if (widget_->windowState() != state) widget_->setWindowState(state);
        widget_->setGeometry(r.left, r.top, r.Width(), r.Height());
        bool visible = window_.IsVisible();
        if (visible && !widget_->isVisible()) {
            widget_->show();
            if (topmost) Raise();
        } else if (!visible && widget_->isVisible()) {
            widget_->hide();
        }
    }
    void TitleChanged() override { widget_->setWindowTitle(ToQString(window_.Title())); }
    void IconChanged(const QImage& icon) override {
        widget_->setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    }
    void SurfaceChanged() override { widget_->update(); }
    void Invalidate() override { widget_->update(); }
    void Activate() override {
        Raise();
        widget_->activateWindow();
    }
    void StartTimer(uint32_t id, uint32_t periodMs) override {
        auto& timer = timers_[id];
        if (!timer) {
            timer = std::make_unique<QTimer>();
            timer->setTimerType(Qt::PreciseTimer);
            QObject::connect(timer.get(), &QTimer::timeout, [this, id] { Tick(id); });
        }
        auto real =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::Get().ToReal(periodMs));
        timer->start(std::max<int>(1, static_cast<int>(real.count())));
    }
    void StopTimer(uint32_t id) override {
        auto found = timers_.find(id);
        if (found == timers_.end()) return;
        found->second->stop();
        // The timer may be the one whose tick is running now.
        found->second.release()->deleteLater();
        timers_.erase(found);
    }
    int RunModal() override {
        QEventLoop loop;
        loops_.push_back(&loop);
        int result = loop.exec();
        loops_.pop_back();
        return result;
    }
    void EndModal() override {
        if (!loops_.empty()) loops_.back()->exit(0);
    }
    void Destroyed() override {
        for (auto& [id, timer] : timers_) timer->stop();
        widget_->hide();
        for (QEventLoop* loop : loops_) loop->exit(-1);
    }

  private:
    void Raise() {
        // The headless platform has no stacking order (and says so on every raise).
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) widget_->raise();
    }
    bool CoversScreen(const Rect& r) const {
        // The headless platform's screen is not the head unit's.
        if (window_.Internal().framed ||
            QGuiApplication::platformName() == QLatin1String("offscreen"))
            return false;
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen && screen->geometry() == QRect(r.left, r.top, r.Width(), r.Height());
    }
    // A frameless topmost window that takes no keyboard (the strips, the full display), or
    // that covers the whole screen (the launcher's dialog), is placed exactly where it is
    // asked and raised by the program itself, outside the window manager's (or a Wayland
    // compositor's) placement: a shell places a window at the screen's corner as it likes,
    // and weston's window manager, busy, drops a full-screen request made at the mapping.
    bool Bypasses(bool topmost, const Rect& r) const {
        const Window::Impl& impl = window_.Internal();
        return topmost && !impl.framed && (!impl.takesKeyboard || CoversScreen(r));
    }
    void ApplyFlags(bool topmost, bool bypass) {
        const Window::Impl& impl = window_.Internal();
        topmost_ = topmost;
        bypassed_ = bypass;
        Qt::WindowFlags flags = Qt::Window;
        if (!impl.framed) flags |= Qt::FramelessWindowHint;
        if (topmost) flags |= Qt::WindowStaysOnTopHint;
        if (bypass) flags |= Qt::BypassWindowManagerHint;
        bool wasVisible = widget_->isVisible();
        widget_->setWindowFlags(flags);
        if (wasVisible) widget_->show();
    }
    void Tick(uint32_t id) {
        Window::Impl& impl = window_.Internal();
        auto timer = impl.timers.find(id);
        if (timer == impl.timers.end()) return;
        QueuedMessage message;
        message.windowId = impl.id;
        message.message = WindowMessage{kWmTimer, id, 0, nullptr};
        message.timerGeneration = timer->second.generation;
        DeliverQueued(message);
    }

    Window& window_;
    WindowWidget* widget_;
    bool topmost_ = false;
    bool bypassed_ = false;
    std::map<uint32_t, std::unique_ptr<QTimer>> timers_;
    std::vector<QEventLoop*> loops_;
};

bool EnsureApplication() {
    if (!QApplication::instance() && !std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") &&
        !std::getenv("WAYLAND_DISPLAY")) {
        DebugPrint(u"No display: windows run offscreen\r\n");
    }
    // Qt's X11 plugin would abort the process on a display that does not answer. The probe's
    // connection stays open until Qt has its own.
    DisplayProbe probe;
    if (!QApplication::instance() && !probe.DisplayWillOpen()) return false;
    // Shared with the drawing layer; lives until the process ends.
    return EnsureGuiApplication() && qobject_cast<QApplication*>(QCoreApplication::instance());
}

class QtBackend : public WindowSystemBackend {
  public:
    QtBackend() : bus_(Bus::Connect()) {}

    std::unique_ptr<WindowPeer> CreatePeer(Window& window) override {
        return std::make_unique<QtPeer>(window);
    }
    void Post(QueuedMessage message) override {
        QCoreApplication::postEvent(&dispatcher_, new QueuedMessageEvent(std::move(message)));
    }
    size_t Pump() override {
        size_t before = dispatcher_.delivered;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return dispatcher_.delivered - before;
    }
    bool PumpUntil(const std::function<bool()>& done, uint32_t realTimeoutMs) override {
        QElapsedTimer elapsed;
        elapsed.start();
        while (!done()) {
            if (elapsed.elapsed() >= realTimeoutMs) return done();
            QEventLoop loop;
            QTimer::singleShot(5, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return true;
    }
    void Stop() override {
        // What is still queued goes to windows that are gone: senders waiting get their 0.
        QCoreApplication::sendPostedEvents(&dispatcher_);
        bus_.reset();
    }

    bool BusConnected() const override { return bus_ != nullptr; }
    bool RemoteExists(const std::u16string& title) override { return bus_ && bus_->Exists(title); }
    bool RemotePost(const std::u16string& title, MessageId message, WParam wParam,
                    LParam lParam) override {
        return bus_ && bus_->Post(title, message, wParam, lParam);
    }
    bool RemoteActivate(const std::u16string& title) override {
        return bus_ && bus_->Activate(title);
    }
    bool RemoteCopyData(const std::u16string& title, uint64_t dwData,
                        std::span<const uint8_t> bytes, int32_t* result,
                        uint32_t timeoutMs) override {
        return bus_ && bus_->CopyData(title, dwData, bytes, result, timeoutMs);
    }
    bool RemoteNotify(const std::u16string& title, uint64_t dwData,
                      std::span<const uint8_t> bytes) override {
        return bus_ && bus_->Notify(title, dwData, bytes);
    }
    void TitleChanged(Window& window, const std::u16string&) override {
        if (bus_) bus_->Export(window);
    }
    void WindowGone(Window& window) override {
        if (bus_) bus_->Unexport(window);
    }

  private:
    Dispatcher dispatcher_;
    std::unique_ptr<Bus> bus_;
};

}  // namespace

QString ToQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

std::u16string FromQString(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<size_t>(text.size()));
}

QWidget* NativeWidget(Window& window) {
    auto* peer = dynamic_cast<QtPeer*>(window.Internal().peer.get());
    return peer ? peer->Widget() : nullptr;
}

std::unique_ptr<WindowSystemBackend> MakeQtBackend() {
    if (!EnsureApplication()) return nullptr;
    return std::make_unique<QtBackend>();
}

}  // namespace dashview
