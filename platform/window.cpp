#include "platform/window.h"

#include <algorithm>
#include <cstring>

#include "platform/clock.h"
#include "platform/debug_print.h"
#include "platform/window_internal.h"
#include "platform/window_system.h"

namespace dashview {
namespace {

struct WindowRegistry {
    std::mutex lock;
    std::map<uint64_t, Window*> windows;
    uint64_t nextId = 1;
};

WindowRegistry& Registry() {
    static WindowRegistry registry;
    return registry;
}

uint64_t NowMs() {
    return Clock::Get().TickCount();
}

void DefaultHandling(Window& window, const WindowMessage& message, int32_t& result) {
    switch (message.message) {
        case kWmClose:
            window.Destroy();
            break;
        case kWmEraseBkgnd:
            result = 1;
            break;
        default:
            break;
    }
}

}  // namespace

void Window::Impl::OnBroadcast(MessageId message, WParam wParam, LParam lParam) {
    self->PostMessage(message, wParam, lParam);
}

std::vector<Window*> LiveWindows() {
    WindowRegistry& r = Registry();
    std::lock_guard<std::mutex> g(r.lock);
    std::vector<Window*> out;
    for (auto& [id, window] : r.windows) out.push_back(window);
    return out;
}

Window* WindowById(uint64_t id) {
    WindowRegistry& r = Registry();
    std::lock_guard<std::mutex> g(r.lock);
    auto found = r.windows.find(id);
    return found == r.windows.end() ? nullptr : found->second;
}

Window* FindLocalWindow(std::u16string_view title) {
    if (title.empty()) return nullptr;
    WindowRegistry& r = Registry();
    std::lock_guard<std::mutex> g(r.lock);
    for (auto& [id, window] : r.windows) {
        if (window->Title() == title) return window;
    }
    return nullptr;
}

int32_t DispatchMessage(Window& window, const WindowMessage& message) {
    int32_t result = 0;
    bool runDefault = true;
    // A copy: the procedure may replace itself while it runs.
    WindowProcedure procedure = window.Internal().procedure;
    if (procedure) runDefault = procedure(window, message, result);
    if (runDefault) DefaultHandling(window, message, result);
    return result;
}

namespace {

// Every post of a window goes through here: at most kPostedQueueLimit wait at once.
bool PostBounded(Window& window, QueuedMessage queued) {
    Window::Impl& impl = window.Internal();
    if (impl.destroyed) return false;
    std::lock_guard<std::mutex> g(impl.postLock);
    const WindowMessage& m = queued.message;
    if (impl.mergedPost != 0 && m.message == impl.mergedPost && impl.newestPost != 0 &&
        impl.newestMessage.message == m.message && impl.newestMessage.wParam == m.wParam &&
        impl.newestMessage.lParam == m.lParam) {
        return true;  // the same post waits already, with nothing after it
    }
    if (impl.postedWaiting >= kPostedQueueLimit) {
        if (!impl.droppingPosts) {
            impl.droppingPosts = true;
            std::u16string title = window.Title();
            DebugPrint(u"Posts to \"%s\" dropped: %u wait already\r\n", title.c_str(),
                       kPostedQueueLimit);
        }
        return false;
    }
    queued.windowId = impl.id;
    queued.postNumber = impl.nextPostNumber++;
    const uint64_t number = queued.postNumber;
    const WindowMessage message = queued.message;
    if (!PostToBackend(std::move(queued))) return false;
    ++impl.postedWaiting;
    impl.newestPost = number;
    impl.newestMessage = message;
    return true;
}

// A post leaves the queue (UI thread).
void PostTaken(Window::Impl& impl, uint64_t postNumber) {
    std::lock_guard<std::mutex> g(impl.postLock);
    if (impl.newestPost == postNumber) impl.newestPost = 0;
    if (impl.postedWaiting > 0 && --impl.postedWaiting == 0) impl.droppingPosts = false;
}

}  // namespace

bool PostToWindow(QueuedMessage message) {
    WindowRegistry& r = Registry();
    // Under the registry's lock: the window cannot be destroyed before the post is queued.
    std::lock_guard<std::mutex> g(r.lock);
    auto found = r.windows.find(message.windowId);
    return found != r.windows.end() && PostBounded(*found->second, std::move(message));
}

void DeliverQueued(const QueuedMessage& queued) {
    if (queued.programTask) {
        queued.programTask();
        return;
    }
    int32_t result = 0;
    Window* window = WindowById(queued.windowId);
    if (window && queued.postNumber != 0) PostTaken(window->Internal(), queued.postNumber);
    if (window && !window->IsDestroyed() && queued.task) {
        result = queued.task(*window);
    } else if (window && !window->IsDestroyed()) {
        Window::Impl& impl = window->Internal();
        bool deliver = true;
        if (queued.message.message == kWmTimer && queued.timerGeneration != 0) {
            auto timer = impl.timers.find(queued.message.wParam);
            deliver =
                timer != impl.timers.end() && timer->second.generation == queued.timerGeneration;
        }
        if (queued.message.message == kWmPaint) impl.paintQueued = false;
        if (deliver) {
            if (queued.message.message == kWmPaint) {
                impl.inPaint = true;
                result = DispatchMessage(*window, queued.message);
                impl.inPaint = false;
            } else {
                result = DispatchMessage(*window, queued.message);
            }
        }
    }
    if (queued.reply) queued.reply->set_value(result);
    if (queued.answered) queued.answered(result);
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    impl_->self = this;
}

std::unique_ptr<Window> Window::Create(WindowOptions options, WindowProcedure procedure) {
    WindowSystemBackend* backend = ActiveBackend();
    if (!backend) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->procedure = std::move(procedure);
    impl->title = std::move(options.title);
    impl->geometry = options.geometry;
    impl->topmost = options.topmost;
    impl->framed = options.framed;
    impl->takesKeyboard = options.takesKeyboard;
    impl->surface = QImage(std::max(0, options.geometry.Width()),
                           std::max(0, options.geometry.Height()), QImage::Format_RGB32);
    impl->surface.fill(0);
    std::unique_ptr<Window> window(new Window(std::move(impl)));
    {
        WindowRegistry& r = Registry();
        std::lock_guard<std::mutex> g(r.lock);
        window->impl_->id = r.nextId++;
        r.windows[window->impl_->id] = window.get();
    }
    window->impl_->peer = backend->CreatePeer(*window);
    AddBroadcastReceiver(window->impl_.get());
    backend->TitleChanged(*window, u"");
    return window;
}

Window::~Window() {
    Destroy();
}

void Window::SetProcedure(WindowProcedure procedure) {
    impl_->procedure = std::move(procedure);
}

void Window::SetTitle(std::u16string_view title) {
    if (impl_->destroyed) return;
    std::u16string old;
    {
        std::lock_guard<std::mutex> g(impl_->lock);
        if (impl_->title == title) return;
        old = impl_->title;
        impl_->title = title;
    }
    impl_->peer->TitleChanged();
    if (WindowSystemBackend* backend = ActiveBackend()) backend->TitleChanged(*this, old);
}

bool Window::SetIcon(std::span<const uint8_t> imageBytes) {
    if (impl_->destroyed || imageBytes.empty()) return false;
    QImage icon = QImage::fromData(imageBytes.data(), static_cast<int>(imageBytes.size()));
    if (icon.isNull()) return false;
    impl_->peer->IconChanged(icon);
    return true;
}

std::u16string Window::Title() const {
    std::lock_guard<std::mutex> g(impl_->lock);
    return impl_->title;
}

void Window::SetPos(ZOrder z, int x, int y, int width, int height, uint32_t flags) {
    if (impl_->destroyed) return;
    bool becameVisible = false;
    {
        std::lock_guard<std::mutex> g(impl_->lock);
        if (!(flags & kSwpNoZOrder)) {
            if (z == ZOrder::Topmost) impl_->topmost = true;
            if (z == ZOrder::NoTopmost) impl_->topmost = false;
        }
        Rect& r = impl_->geometry;
        if (!(flags & kSwpNoMove)) {
            int w = r.Width(), h = r.Height();
            r = Rect{x, y, x + w, y + h};
        }
        if (!(flags & kSwpNoSize)) {
            width = std::max(0, width);
            height = std::max(0, height);
            r.right = r.left + width;
            r.bottom = r.top + height;
            if (impl_->surface.width() != width || impl_->surface.height() != height) {
                QImage resized(width, height, QImage::Format_RGB32);
                resized.fill(0);
                int keepW = std::min(width, impl_->surface.width());
                int keepH = std::min(height, impl_->surface.height());
                for (int row = 0; row < keepH; ++row) {
                    std::memcpy(resized.scanLine(row), impl_->surface.constScanLine(row),
                                static_cast<size_t>(keepW) * 4);
                }
                impl_->surface = std::move(resized);
            }
        }
        if (flags & kSwpShowWindow) {
            becameVisible = !impl_->visible;
            impl_->visible = true;
        } else if (flags & kSwpHideWindow) {
            impl_->visible = false;
        }
    }
    impl_->peer->Placed();
    if (becameVisible) Invalidate();
}

void Window::Show() {
    SetPos(ZOrder::Top, 0, 0, 0, 0, kSwpNoMove | kSwpNoSize | kSwpNoZOrder | kSwpShowWindow);
}

void Window::Hide() {
    SetPos(ZOrder::Top, 0, 0, 0, 0, kSwpNoMove | kSwpNoSize | kSwpNoZOrder | kSwpHideWindow);
}

bool Window::IsVisible() const {
    std::lock_guard<std::mutex> g(impl_->lock);
    return impl_->visible && !impl_->destroyed;
}

bool Window::IsTopmost() const {
    std::lock_guard<std::mutex> g(impl_->lock);
    return impl_->topmost;
}

Rect Window::Geometry() const {
    std::lock_guard<std::mutex> g(impl_->lock);
    return impl_->geometry;
}

Rect Window::ClientRect() const {
    Rect r = Geometry();
    return Rect{0, 0, r.Width(), r.Height()};
}

bool Window::SetForeground() {
    if (impl_->destroyed) return false;
    impl_->peer->Activate();
    return PostMessage(kWmActivate, 1, 0);
}

void Window::Destroy() {
    if (impl_->destroyed || impl_->destroying) return;
    impl_->destroying = true;
    DispatchMessage(*this, WindowMessage{kWmDestroy, 0, 0, nullptr});
    impl_->destroyed = true;
    RemoveBroadcastReceiver(impl_.get());
    for (auto& [id, timer] : impl_->timers) impl_->peer->StopTimer(id);
    impl_->timers.clear();
    {
        std::lock_guard<std::mutex> g(impl_->lock);
        impl_->visible = false;
    }
    if (WindowSystemBackend* backend = ActiveBackend()) backend->WindowGone(*this);
    impl_->peer->Destroyed();
    WindowRegistry& r = Registry();
    std::lock_guard<std::mutex> g(r.lock);
    r.windows.erase(impl_->id);
}

bool Window::IsDestroyed() const {
    return impl_->destroyed;
}

void Window::SetMergedPost(MessageId message) {
    std::lock_guard<std::mutex> g(impl_->postLock);
    impl_->mergedPost = message;
}

bool Window::PostMessage(MessageId message, WParam wParam, LParam lParam) {
    QueuedMessage queued;
    queued.message = WindowMessage{message, wParam, lParam, nullptr};
    return PostBounded(*this, std::move(queued));
}

int32_t Window::SendMessage(MessageId message, WParam wParam, LParam lParam) {
    if (impl_->destroyed) return 0;
    if (IsUiThread())
        return DispatchMessage(*this, WindowMessage{message, wParam, lParam, nullptr});
    QueuedMessage queued;
    queued.windowId = impl_->id;
    queued.message = WindowMessage{message, wParam, lParam, nullptr};
    queued.reply = std::make_shared<std::promise<int32_t>>();
    std::future<int32_t> answer = queued.reply->get_future();
    if (!PostToBackend(std::move(queued))) return 0;
    return answer.get();
}

bool Window::SetTimer(uint32_t id, uint32_t periodMs) {
    if (impl_->destroyed || periodMs == 0) return false;
    Impl::Timer& timer = impl_->timers[id];
    timer.periodMs = periodMs;
    timer.generation = impl_->nextTimerGeneration++;
    timer.dueMs = NowMs() + periodMs;
    impl_->peer->StartTimer(id, periodMs);
    return true;
}

bool Window::KillTimer(uint32_t id) {
    auto found = impl_->timers.find(id);
    if (found == impl_->timers.end()) return false;
    impl_->timers.erase(found);
    impl_->peer->StopTimer(id);
    return true;
}

void Window::Invalidate() {
    if (impl_->destroyed) return;
    impl_->peer->Invalidate();
}

void Window::Present(const uint32_t* pixels, int width, int height, int strideBytes, int x, int y) {
    if (impl_->destroyed || !pixels) return;
    {
        std::lock_guard<std::mutex> g(impl_->lock);
        QImage& surface = impl_->surface;
        int left = std::max(0, x), top = std::max(0, y);
        int right = std::min(surface.width(), x + width);
        int bottom = std::min(surface.height(), y + height);
        if (left >= right || top >= bottom) return;
        const auto* base = reinterpret_cast<const uint8_t*>(pixels);
        for (int row = top; row < bottom; ++row) {
            const uint8_t* source =
                base + static_cast<ptrdiff_t>(row - y) * strideBytes + (left - x) * 4;
            std::memcpy(surface.scanLine(row) + left * 4, source,
                        static_cast<size_t>(right - left) * 4);
        }
    }
    if (!impl_->inPaint) impl_->peer->SurfaceChanged();
}

void Window::CopySurface(std::vector<uint32_t>& pixels, int& width, int& height) const {
    std::lock_guard<std::mutex> g(impl_->lock);
    const QImage& surface = impl_->surface;
    width = surface.width();
    height = surface.height();
    pixels.resize(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        const auto* line = reinterpret_cast<const uint32_t*>(surface.constScanLine(row));
        for (int column = 0; column < width; ++column) {
            pixels[static_cast<size_t>(row) * width + column] = line[column] & 0x00FFFFFF;
        }
    }
}

int Window::RunModal() {
    if (impl_->destroyed) return -1;
    impl_->modalEnded = false;
    impl_->modalResult = -1;
    ++impl_->modalDepth;
    impl_->peer->RunModal();
    --impl_->modalDepth;
    int result = impl_->modalEnded ? impl_->modalResult : -1;
    impl_->modalEnded = false;
    return result;
}

void Window::EndModal(int result) {
    impl_->modalResult = result;
    impl_->modalEnded = true;
    if (impl_->modalDepth > 0) impl_->peer->EndModal();
}

}  // namespace dashview
