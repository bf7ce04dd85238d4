#include "platform/clock.h"

#include <time.h>

#include <cstdlib>

namespace dashview {

Clock& Clock::Get() {
    static Clock clock;
    return clock;
}

Clock::Clock() : origin_(std::chrono::steady_clock::now()) {
    if (const char* text = std::getenv("DASHVIEW_TIME_SCALE")) {
        char* end = nullptr;
        double factor = std::strtod(text, &end);
        if (end != text && factor > 0 && factor != 1.0) {
            mode_ = Mode::Scaled;
            scale_ = factor;
        }
    }
}

uint64_t Clock::NowMs() const {
    if (mode_ == Mode::Manual) return manualMs_;
    auto elapsed = std::chrono::steady_clock::now() - origin_;
    double ms = std::chrono::duration<double, std::milli>(elapsed).count() / scale_;
    return scaledBaseMs_ + static_cast<uint64_t>(ms);
}

void Clock::SetReal() {
    SetScaled(1.0);
}

void Clock::SetScaled(double factor) {
    {
        std::lock_guard<std::mutex> g(lock_);
        uint64_t now = NowMs();
        mode_ = factor == 1.0 ? Mode::Real : Mode::Scaled;
        scale_ = factor > 0 ? factor : 1.0;
        origin_ = std::chrono::steady_clock::now();
        scaledBaseMs_ = now;
    }
    Notify();
}

void Clock::SetManual(uint32_t startTick) {
    {
        std::lock_guard<std::mutex> g(lock_);
        mode_ = Mode::Manual;
        scale_ = 1.0;
        manualMs_ = startTick;
    }
    Notify();
}

Clock::Mode Clock::CurrentMode() const {
    std::lock_guard<std::mutex> g(lock_);
    return mode_;
}

double Clock::Scale() const {
    std::lock_guard<std::mutex> g(lock_);
    return scale_;
}

uint32_t Clock::TickCount() const {
    std::lock_guard<std::mutex> g(lock_);
    return static_cast<uint32_t>(NowMs());
}

void Clock::Sleep(uint32_t ms) {
    if (ms == 0) return;
    WaitFor(ms, [] { return false; });
}

void Clock::Advance(uint32_t ms) {
    std::function<void(uint32_t)> hook;
    uint32_t tick;
    {
        std::lock_guard<std::mutex> g(lock_);
        if (mode_ != Mode::Manual) return;
        manualMs_ += ms;
        tick = static_cast<uint32_t>(manualMs_);
        hook = advanceHook_;
    }
    Notify();
    if (hook) hook(tick);
}

TimeOfDay Clock::LocalTimeOfDay() const {
    constexpr uint64_t kDayMs = 24ull * 60 * 60 * 1000;
    std::lock_guard<std::mutex> g(lock_);
    if (mode_ == Mode::Manual) {
        uint64_t ms = (manualDayMs_ + (manualMs_ - manualDayBase_)) % kDayMs;
        uint64_t seconds = ms / 1000;
        return {static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                static_cast<int>(seconds % 60)};
    }
    time_t now = time(nullptr);
    struct tm local {};
    if (localtime_r(&now, &local) == nullptr) return {};
    return {local.tm_hour, local.tm_min, local.tm_sec};
}

void Clock::SetManualTimeOfDay(int hour, int minute, int second) {
    constexpr int64_t kDaySeconds = 24 * 60 * 60;
    int64_t seconds = (static_cast<int64_t>(hour) * 3600 + minute * 60 + second) % kDaySeconds;
    if (seconds < 0) seconds += kDaySeconds;
    std::lock_guard<std::mutex> g(lock_);
    manualDayMs_ = static_cast<uint64_t>(seconds) * 1000;
    manualDayBase_ = manualMs_;
}

std::chrono::nanoseconds Clock::ToReal(uint32_t ms) const {
    std::lock_guard<std::mutex> g(lock_);
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double, std::milli>(ms * scale_));
}

bool Clock::AwaitWaiters(size_t n) {
    std::unique_lock<std::mutex> lk(lock_);
    return changed_.wait_for(lk, std::chrono::seconds(10), [&] { return manualWaiters_ >= n; });
}

void Clock::SetAdvanceHook(std::function<void(uint32_t tick)> hook) {
    std::lock_guard<std::mutex> g(lock_);
    advanceHook_ = std::move(hook);
}

}  // namespace dashview
