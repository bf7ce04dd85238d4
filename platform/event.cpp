#include "platform/event.h"

namespace dashview {

void Event::Set() {
    Clock& clock = Clock::Get();
    {
        std::lock_guard<std::mutex> g(clock.Lock());
        signalled_ = true;
    }
    clock.Notify();
}

void Event::Reset() {
    std::lock_guard<std::mutex> g(Clock::Get().Lock());
    signalled_ = false;
}

bool Event::Wait(uint32_t ms) {
    Clock& clock = Clock::Get();
    auto take = [this] {
        if (!signalled_) return false;
        if (!manualReset_) signalled_ = false;
        return true;
    };
    if (ms == 0) {
        std::lock_guard<std::mutex> g(clock.Lock());
        return take();
    }
    return clock.WaitFor(ms, take);
}

}  // namespace dashview
