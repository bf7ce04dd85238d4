#include "pty_board.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "link/framing.h"
#include "support/debug_capture.h"
#include "support/process_harness.h"

namespace dashview::testing {

PtyBoard::PtyBoard() {
    // The slave stays open to keep the line up while Dashview closes and opens its end.
    if (!OpenRawPty(&master_, &slaveKeepOpen_, &slavePath_)) return;
    thread_ = std::thread(&PtyBoard::Run, this);
}

PtyBoard::~PtyBoard() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (slaveKeepOpen_ >= 0) close(slaveKeepOpen_);
    if (master_ >= 0) close(master_);
}

void PtyBoard::SetStatusAnswer(Bytes frame) {
    std::lock_guard<std::mutex> guard(lock_);
    statusAnswer_ = std::move(frame);
}

bool PtyBoard::Send(const Bytes& bytes) {
    std::lock_guard<std::mutex> guard(sendLock_);
    return WriteAll(master_, bytes.data(), bytes.size());
}

void PtyBoard::HangUp() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (master_ >= 0) close(master_);
    master_ = -1;
}

std::vector<PtyBoard::Bytes> PtyBoard::Frames() {
    std::lock_guard<std::mutex> guard(lock_);
    return frames_;
}

bool PtyBoard::WaitForFrames(size_t n, uint32_t timeoutMs) {
    std::unique_lock<std::mutex> guard(lock_);
    return changed_.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                             [&] { return frames_.size() >= n; });
}

void PtyBoard::OnFrame(std::span<uint8_t> frame) {
    Bytes answer;
    {
        std::lock_guard<std::mutex> guard(lock_);
        frames_.emplace_back(frame.begin(), frame.end());
        if (frame[1] == kTypeStatus && frame.size() == 8 && frame[4] == kStatusRequestPayload)
            answer = statusAnswer_;
    }
    changed_.notify_all();
    if (!answer.empty()) Send(answer);
}

void PtyBoard::Run() {
    uint8_t buffer[4096];
    while (!stop_) {
        struct pollfd p {
            master_, POLLIN, 0
        };
        if (poll(&p, 1, 10) <= 0) continue;
        if (!(p.revents & POLLIN)) {
            // No reader on the other end just now (between Dashview's opens).
            usleep(2000);
            continue;
        }
        ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) {
            usleep(2000);
            continue;
        }
        bytesReceived_ += static_cast<size_t>(n);
        machine_.Feed(std::span<const uint8_t>(buffer, static_cast<size_t>(n)), false);
    }
}

bool OpenAndAwaitWatchStart(SerialLink& link, PtyBoard& board) {
    DebugCapture start;
    const size_t before = board.Frames().size();
    return link.Open() && board.WaitForFrames(before + 1) &&
           WaitUntil(5000, [&] { return start.CountContaining("threadWatchCnt=") == 1; });
}

}  // namespace dashview::testing
