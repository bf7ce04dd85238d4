#include "platform/status_properties.h"

#include <time.h>

#include <atomic>
#include <mutex>

#include "platform/status_internal.h"
#include "platform/window.h"
#include "platform/window_internal.h"

namespace dashview {
namespace {

struct Status {
    std::atomic<uint64_t> windowId{0};
    std::atomic<bool> linkUp{false};
    std::atomic<uint8_t> model{0};
    std::atomic<uint64_t> records{0};
    std::atomic<uint64_t> lastRecordUs{0};
    std::mutex versionLock;  // the bus thread reads it
    std::u16string boardVersion;
    StatusChangeHook hook;  // UI thread
};

Status& State() {
    static Status status;
    return status;
}

uint64_t RealTimeMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1'000'000u +
           static_cast<uint64_t>(now.tv_nsec) / 1000u;
}

void Changed(unsigned what) {
    Status& s = State();
    const uint64_t id = s.windowId.load();
    if (what != 0 && id != 0 && s.hook) s.hook(id, what);
}

}  // namespace

void PublishStatusOn(const Window* window) {
    State().windowId = window ? window->Internal().id : 0;
}

uint64_t StatusWindowId() {
    return State().windowId.load();
}

void SetStatusChangeHook(StatusChangeHook hook) {
    State().hook = std::move(hook);
}

void SetStatusLink(bool up) {
    if (State().linkUp.exchange(up) != up) Changed(kStatusLink);
}

void SetStatusBoard(uint8_t model, std::u16string_view boardVersion) {
    Status& s = State();
    unsigned what = s.model.exchange(model) != model ? unsigned{kStatusModel} : 0u;
    {
        std::lock_guard<std::mutex> g(s.versionLock);
        if (s.boardVersion != boardVersion) {
            s.boardVersion = boardVersion;
            what |= kStatusVersion;
        }
    }
    Changed(what);
}

void CountStatusRecords(uint64_t decoded) {
    Status& s = State();
    if (s.records.load(std::memory_order_relaxed) == decoded) return;
    // The time first: whoever sees the new count sees a time at least as new.
    s.lastRecordUs.store(RealTimeMicroseconds(), std::memory_order_relaxed);
    s.records.store(decoded, std::memory_order_release);
}

StatusValues CurrentStatus() {
    Status& s = State();
    StatusValues values;
    values.recordsDecoded = s.records.load(std::memory_order_acquire);
    values.lastRecordUs = s.lastRecordUs.load(std::memory_order_relaxed);
    values.linkUp = s.linkUp.load();
    values.model = s.model.load();
    std::lock_guard<std::mutex> g(s.versionLock);
    values.boardVersion = s.boardVersion;
    return values;
}

}  // namespace dashview
