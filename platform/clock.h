#pragma once
// The one source of time: tick count, Sleep and every timed wait go through Clock::Get().
//
// Modes:
//  - real: milliseconds of the steady clock;
//  - scaled: the same with every period multiplied by a factor (DASHVIEW_TIME_SCALE; 0.05 runs
//    twenty times faster), so demos and end-to-end tests take seconds;
//  - manual: time stands still until Advance() (tests); waiters wake when their deadline passes.
//
// Every timed wait waits on the clock's own condition variable under the clock's lock; a
// party that changes what a waiter's predicate reads does so under Lock() and calls Notify().
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

namespace dashview {

constexpr uint32_t kInfinite = 0xFFFFFFFF;

// A time of day on the unit's wall clock (24-hour form).
struct TimeOfDay {
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59
};

class Clock {
  public:
    enum class Mode { Real, Scaled, Manual };

    // The process-wide clock; reads DASHVIEW_TIME_SCALE the first time.
    static Clock& Get();

    void SetReal();
    void SetScaled(double factor);  // factor > 0; 1 is real time
    void SetManual(uint32_t startTick = 0);

    Mode CurrentMode() const;
    double Scale() const;  // 1 in real and manual mode

    // Milliseconds of clock time since the clock started; wraps like a 32-bit tick count.
    uint32_t TickCount() const;
    void Sleep(uint32_t ms);
    // Manual mode only: moves time on and wakes every waiter whose deadline has come.
    void Advance(uint32_t ms);

    // The unit's local time of day: the system's local time in real and scaled mode; in manual
    // mode the time given to SetManualTimeOfDay (midnight before), moved on by Advance.
    TimeOfDay LocalTimeOfDay() const;
    // Manual mode, for tests: the local time of day from now on (values taken modulo a day).
    void SetManualTimeOfDay(int hour, int minute, int second = 0);

    // A period of clock time as real time (what a real timer of the window system waits).
    std::chrono::nanoseconds ToReal(uint32_t ms) const;

    std::mutex& Lock() { return lock_; }
    void Notify() { changed_.notify_all(); }

    // Waits under Lock() until ready() is true or ms of clock time have passed (kInfinite:
    // no time-out). Returns ready()'s last answer. The caller must not hold Lock().
    template <class Ready>
    bool WaitFor(uint32_t ms, Ready ready);

    // Manual mode, for tests: blocks (up to 10 s of real time) until at least n threads wait
    // in a timed wait or Sleep, so that an Advance is sure to reach them. True when they do.
    bool AwaitWaiters(size_t n);

    // Called (outside the lock) after each Advance, with the new tick count: the local window
    // backend runs its due timers from here.
    void SetAdvanceHook(std::function<void(uint32_t tick)> hook);

  private:
    Clock();
    uint64_t NowMs() const;  // clock time, not wrapped

    mutable std::mutex lock_;
    std::condition_variable changed_;
    Mode mode_ = Mode::Real;
    double scale_ = 1.0;
    std::chrono::steady_clock::time_point origin_;
    uint64_t manualMs_ = 0;
    uint64_t manualDayMs_ = 0;    // manual local time of day at manualDayBase_
    uint64_t manualDayBase_ = 0;  // manualMs_ when it was set
    uint64_t scaledBaseMs_ = 0;   // clock time at origin_ (kept when the mode changes)
    std::function<void(uint32_t)> advanceHook_;
    size_t manualWaiters_ = 0;
};

template <class Ready>
bool Clock::WaitFor(uint32_t ms, Ready ready) {
    std::unique_lock<std::mutex> lk(lock_);
    if (ms == kInfinite) {
        changed_.wait(lk, ready);
        return true;
    }
    if (mode_ != Mode::Manual) {
        auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double, std::milli>(ms * scale_));
        return changed_.wait_until(lk, deadline, ready);
    }
    const uint64_t deadline = manualMs_ + ms;
    ++manualWaiters_;
    changed_.notify_all();
    bool result = true;
    while (!ready()) {
        if (mode_ != Mode::Manual || manualMs_ >= deadline) {
            result = ready();
            break;
        }
        changed_.wait(lk);
    }
    --manualWaiters_;
    return result;
}

}  // namespace dashview
