#include "platform/window_system.h"

#include <shared_mutex>
#include <thread>

#include <QGuiApplication>
#include <QScreen>

#include "platform/window_internal.h"

namespace dashview {
namespace {

struct SystemState {
    std::unique_ptr<WindowSystemBackend> backend;
    WindowBackend kind = WindowBackend::Local;
    std::thread::id uiThread;
};

SystemState& State() {
    static SystemState state;
    return state;
}

// Set while the backend runs; read from any thread (posts from the watch thread). A post holds
// the lock shared while it hands its message over, so that the backend cannot go away under it.
std::atomic<WindowSystemBackend*> g_active{nullptr};
std::shared_mutex g_postLock;

}  // namespace

WindowSystemBackend* ActiveBackend() {
    return g_active.load();
}

bool PostToBackend(QueuedMessage message) {
    std::shared_lock<std::shared_mutex> g(g_postLock);
    WindowSystemBackend* backend = g_active.load();
    if (!backend) return false;
    backend->Post(std::move(message));
    return true;
}

bool StartWindowSystem(WindowBackend backend) {
    SystemState& s = State();
    if (s.backend) return false;
    s.uiThread = std::this_thread::get_id();
    s.backend = backend == WindowBackend::Qt ? MakeQtBackend() : MakeLocalBackend();
    if (!s.backend) return false;
    s.kind = backend;
    g_active = s.backend.get();
    return true;
}

void StopWindowSystem() {
    SystemState& s = State();
    if (!s.backend) return;
    for (Window* window : LiveWindows()) window->Destroy();
    {
        std::unique_lock<std::shared_mutex> g(g_postLock);
        g_active = nullptr;
    }
    s.backend->Stop();
    s.backend.reset();
}

bool WindowSystemRunning() {
    return ActiveBackend() != nullptr;
}
WindowBackend CurrentWindowBackend() {
    return State().kind;
}
bool IsUiThread() {
    return std::this_thread::get_id() == State().uiThread;
}

bool MessageBusConnected() {
    WindowSystemBackend* backend = ActiveBackend();
    return backend && backend->BusConnected();
}

namespace {

QSize Screen() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QGuiApplication::platformName() == QLatin1String("offscreen")) {
        return QSize(800, 480);
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(800, 480);
}

}  // namespace

int ScreenWidth() {
    return Screen().width();
}
int ScreenHeight() {
    return Screen().height();
}

size_t PumpMessages() {
    WindowSystemBackend* backend = ActiveBackend();
    return backend ? backend->Pump() : 0;
}

bool PumpUntil(const std::function<bool()>& done, uint32_t realTimeoutMs) {
    WindowSystemBackend* backend = ActiveBackend();
    if (!backend) return done();
    return backend->PumpUntil(done, realTimeoutMs);
}

WindowRef FindWindow(std::u16string_view title) {
    WindowRef ref;
    if (title.empty()) return ref;
    if (FindLocalWindow(title)) {
        ref.title_ = title;
        ref.local_ = true;
        return ref;
    }
    WindowSystemBackend* backend = ActiveBackend();
    if (backend && backend->RemoteExists(std::u16string(title))) ref.title_ = title;
    return ref;
}

bool WindowRef::PostMessage(MessageId message, WParam wParam, LParam lParam) const {
    if (title_.empty()) return false;
    if (local_) {
        Window* window = FindLocalWindow(title_);
        return window && window->PostMessage(message, wParam, lParam);
    }
    WindowSystemBackend* backend = ActiveBackend();
    return backend && backend->RemotePost(title_, message, wParam, lParam);
}

bool WindowRef::SetForeground() const {
    if (title_.empty()) return false;
    if (local_) {
        Window* window = FindLocalWindow(title_);
        return window && window->SetForeground();
    }
    WindowSystemBackend* backend = ActiveBackend();
    return backend && backend->RemoteActivate(title_);
}

bool SendCopyData(const WindowRef& window, uint64_t dwData, std::span<const uint8_t> bytes,
                  int32_t* result, uint32_t timeoutMs) {
    if (!window) return false;
    if (window.IsLocal()) {
        Window* target = FindLocalWindow(window.Title());
        if (!target || !IsUiThread()) return false;
        CopyData data{dwData, bytes};
        int32_t answer = DispatchMessage(*target, WindowMessage{kWmCopyData, 0, 0, &data});
        if (result) *result = answer;
        return true;
    }
    WindowSystemBackend* backend = ActiveBackend();
    return backend && backend->RemoteCopyData(window.Title(), dwData, bytes, result, timeoutMs);
}

}  // namespace dashview

namespace dashview {

bool NotifyCopyData(std::u16string_view title, uint64_t dwData, std::span<const uint8_t> bytes) {
    if (title.empty()) return false;
    if (Window* local = FindLocalWindow(title)) {
        if (!IsUiThread()) return false;
        CopyData data{dwData, bytes};
        DispatchMessage(*local, WindowMessage{kWmCopyData, 0, 0, &data});
        return true;
    }
    WindowSystemBackend* backend = ActiveBackend();
    return backend && backend->RemoteNotify(std::u16string(title), dwData, bytes);
}

}  // namespace dashview
