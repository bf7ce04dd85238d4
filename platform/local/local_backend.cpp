// The local window system: one queue pumped by the caller, timers made due by the Clock,
// no other programs. Deterministic for tests on the manual clock.
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <tuple>

#include "platform/clock.h"
#include "platform/window_internal.h"
#include "platform/window_system.h"

namespace dashview {
namespace {

class LocalBackend;

class LocalPeer : public WindowPeer {
  public:
    LocalPeer(Window& window, LocalBackend& backend) : window_(window), backend_(backend) {}
    void Placed() override {}
    void TitleChanged() override {}
    void SurfaceChanged() override {}
    void Invalidate() override;
    void Activate() override {}
    void StartTimer(uint32_t, uint32_t) override {}
    void StopTimer(uint32_t) override {}
    int RunModal() override;
    void EndModal() override;
    void Destroyed() override;

  private:
    Window& window_;
    LocalBackend& backend_;
};

class LocalBackend : public WindowSystemBackend {
  public:
    LocalBackend() {
        Clock::Get().SetAdvanceHook([this](uint32_t) { Wake(); });
    }

    std::unique_ptr<WindowPeer> CreatePeer(Window& window) override {
        return std::make_unique<LocalPeer>(window, *this);
    }

    void Post(QueuedMessage message) override {
        {
            std::lock_guard<std::mutex> g(lock_);
            if (stopped_) {
                if (message.reply) message.reply->set_value(0);
                return;
            }
            queue_.push_back(std::move(message));
        }
        changed_.notify_all();
    }

    void Wake() {
        {
            std::lock_guard<std::mutex> g(lock_);
            woken_ = true;
        }
        changed_.notify_all();
    }

    size_t Pump() override {
        QueueDueTimers();
        size_t delivered = 0;
        // A window that posts to itself on every message must not hold the caller forever.
        constexpr size_t kMostPerPump = 100000;
        QueuedMessage next;
        while (delivered < kMostPerPump && Take(next)) {
            DeliverQueued(next);
            ++delivered;
        }
        return delivered;
    }

    bool PumpUntil(const std::function<bool()>& done, uint32_t realTimeoutMs) override {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realTimeoutMs);
        for (;;) {
            Pump();
            if (done()) return true;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            WaitForWork(std::chrono::milliseconds(10));
        }
    }

    int RunModal(Window& window) {
        Window::Impl& impl = window.Internal();
        while (!impl.modalEnded && !impl.destroyed) {
            QueueDueTimers();
            QueuedMessage next;
            if (Take(next)) {
                DeliverQueued(next);
                continue;
            }
            WaitForWork(std::chrono::milliseconds(50));
        }
        return 0;
    }

    void Stop() override {
        Clock::Get().SetAdvanceHook(nullptr);
        std::deque<QueuedMessage> left;
        {
            std::lock_guard<std::mutex> g(lock_);
            stopped_ = true;
            left.swap(queue_);
        }
        for (QueuedMessage& message : left) {
            if (message.reply) message.reply->set_value(0);
        }
    }

  private:
    bool Take(QueuedMessage& out) {
        std::lock_guard<std::mutex> g(lock_);
        if (queue_.empty()) return false;
        out = std::move(queue_.front());
        queue_.pop_front();
        return true;
    }

    void WaitForWork(std::chrono::milliseconds most) {
        std::unique_lock<std::mutex> lk(lock_);
        changed_.wait_for(lk, most, [this] { return !queue_.empty() || woken_; });
        woken_ = false;
    }

    // Turns every timer period that has passed on the clock into a kWmTimer, earliest first
    // (one message per period passed).
    void QueueDueTimers() {
        const uint64_t now = Clock::Get().TickCount();
        std::vector<std::tuple<uint64_t, uint64_t, uint32_t, uint64_t>> due;
        for (Window* window : LiveWindows()) {
            Window::Impl& impl = window->Internal();
            if (impl.destroyed) continue;
            for (auto& [id, timer] : impl.timers) {
                while (timer.dueMs <= now) {
                    due.emplace_back(timer.dueMs, impl.id, id, timer.generation);
                    timer.dueMs += timer.periodMs;
                }
            }
        }
        std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
            return std::get<0>(a) < std::get<0>(b);
        });
        for (auto& [when, windowId, timerId, generation] : due) {
            QueuedMessage message;
            message.windowId = windowId;
            message.message = WindowMessage{kWmTimer, timerId, 0, nullptr};
            message.timerGeneration = generation;
            Post(std::move(message));
        }
    }

    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<QueuedMessage> queue_;
    bool woken_ = false;
    bool stopped_ = false;
};

void LocalPeer::Invalidate() {
    Window::Impl& impl = window_.Internal();
    if (impl.paintQueued) return;
    impl.paintQueued = true;
    QueuedMessage message;
    message.windowId = impl.id;
    message.message = WindowMessage{kWmPaint, 0, 0, nullptr};
    backend_.Post(std::move(message));
}

int LocalPeer::RunModal() {
    return backend_.RunModal(window_);
}
void LocalPeer::EndModal() {
    backend_.Wake();
}
void LocalPeer::Destroyed() {
    backend_.Wake();
}

}  // namespace

std::unique_ptr<WindowSystemBackend> MakeLocalBackend() {
    return std::make_unique<LocalBackend>();
}

}  // namespace dashview
