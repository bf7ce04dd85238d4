#include "pty_board.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "link/framing.h"

namespace dashview::testing {

PtyBoard::PtyBoard() {
    int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0) return;
    if (grantpt(master) != 0 || unlockpt(master) != 0 || ptsname(master) == nullptr) {
        close(master);
        return;
    }
    slavePath_ = ptsname(master);
    // Keeps the line up while Dashview closes and opens its end.
    slaveKeepOpen_ = open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    struct termios tio {};
    if (slaveKeepOpen_ < 0 || tcgetattr(slaveKeepOpen_, &tio) != 0) {
        if (slaveKeepOpen_ >= 0) close(slaveKeepOpen_);
        close(master);
        return;
    }
    cfmakeraw(&tio);
    tcsetattr(slaveKeepOpen_, TCSANOW, &tio);
    master_ = master;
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
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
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

}  // namespace dashview::testing
