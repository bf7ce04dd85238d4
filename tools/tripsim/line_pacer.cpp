#include "tools/tripsim/line_pacer.h"

#include "platform/clock.h"

namespace tripsim {
namespace {

// Bytes handed to the line together: what it sends in about a millisecond, so that the board
// writes in small chunks instead of one system call a byte.
constexpr auto kSlack = std::chrono::milliseconds(1);

}  // namespace

LinePacer::LinePacer(uint32_t baudRate)
    : byteTime_(baudRate == 0 ? 0
                              : static_cast<int64_t>(1e9 * kBitsPerByte / baudRate *
                                                     dashview::Clock::Get().Scale())) {}

size_t LinePacer::Allowed(size_t wanted) {
    if (!pacing()) return wanted;
    const Clock::time_point now = Clock::now();
    if (busyUntil_ < now) busyUntil_ = now;  // an idle line saves up nothing
    const auto room = now + kSlack - busyUntil_;
    if (room < byteTime_) return 0;
    const auto fit = static_cast<size_t>(room / byteTime_);
    return fit < wanted ? fit : wanted;
}

void LinePacer::Sent(size_t count) {
    if (!pacing()) return;
    const Clock::time_point now = Clock::now();
    if (busyUntil_ < now) busyUntil_ = now;
    busyUntil_ += byteTime_ * static_cast<int64_t>(count);
}

int LinePacer::MsUntilNext() {
    if (!pacing()) return 0;
    const auto wait = busyUntil_ + byteTime_ - kSlack - Clock::now();
    if (wait <= Clock::duration::zero()) return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
    return ms < 1 ? 1 : static_cast<int>(ms);
}

}  // namespace tripsim
