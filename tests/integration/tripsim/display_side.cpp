#include "tests/integration/tripsim/display_side.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>

#include "link/accept_frame.h"
#include "link/framing.h"
#include "link/trip_record.h"
#include "support/process_harness.h"

namespace tripsim::testing {

DisplaySide::DisplaySide() : handler_(ring_, *this), machine_(*this) {
    int pipeFds[2];
    if (pipe(pipeFds) == 0) {
        wakeRead_ = pipeFds[0];
        wakeWrite_ = pipeFds[1];
    }
}

DisplaySide::~DisplaySide() {
    Close();
    if (wakeRead_ >= 0) close(wakeRead_);
    if (wakeWrite_ >= 0) close(wakeWrite_);
}

bool DisplaySide::Open(const std::string& link, uint32_t timeoutMs) {
    Close();
    int fd = -1;
    dashview::testing::WaitUntil(timeoutMs, [&] {
        fd = open(link.c_str(), O_RDWR | O_NOCTTY);
        return fd >= 0;
    });
    if (fd < 0) return false;
    termios tio{};
    tcgetattr(fd, &tio);
    cfmakeraw(&tio);
    tcsetattr(fd, TCSANOW, &tio);
    tcflush(fd, TCIOFLUSH);
    machine_.Clear();
    fd_.store(fd);
    reader_ = std::thread([this] { ReadLoop(); });
    return true;
}

void DisplaySide::Close() {
    if (reader_.joinable()) {
        char b = 1;
        (void)!write(wakeWrite_, &b, 1);
        reader_.join();
        (void)!read(wakeRead_, &b, 1);
    }
    int fd = fd_.exchange(-1);
    if (fd >= 0) close(fd);
}

void DisplaySide::ReadLoop() {
    uint8_t buffer[1024];
    while (true) {
        pollfd p[2] = {{fd_.load(), POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        if (poll(p, 2, -1) < 0) continue;
        if (p[1].revents || (p[0].revents & (POLLHUP | POLLERR))) return;
        ssize_t n = read(fd_.load(), buffer, sizeof buffer);
        if (n <= 0) return;
        machine_.Feed(std::span<const uint8_t>(buffer, static_cast<size_t>(n)), false);
    }
}

void DisplaySide::OnFrame(std::span<uint8_t> frame) {
    if (frame[1] == dropType_.load() && dropCount_.load() > 0) {
        dropCount_.fetch_sub(1);
        dashview::AcceptFrame(frame, ring_, nullptr);
        return;
    }
    handler_.OnFrame(frame);
}

void DisplaySide::SendAll(const uint8_t* frame, size_t length) {
    std::lock_guard<std::mutex> lock(writeLock_);
    dashview::testing::WriteAll(fd_.load(), frame, length);
}

void DisplaySide::SendStatusRequest() {
    uint8_t frame[dashview::kSingleByteFrameSize];
    SendAll(frame, dashview::BuildStatusRequest(frame));
}

void DisplaySide::DropAcks(uint8_t type, int count) {
    dropCount_.store(count);
    dropType_.store(type);
}

std::vector<std::vector<uint8_t>> DisplaySide::TakeRecords() {
    uint8_t slot[dashview::PacketRing::kSlotSize];
    while (ring_.Pop(slot)) {
        dashview::TripRecordView view = dashview::ViewRecord(slot);
        std::vector<uint8_t> record(3 + view.payload.size());
        record[0] = view.type;
        record[1] = static_cast<uint8_t>(view.declaredLength >> 8);
        record[2] = static_cast<uint8_t>(view.declaredLength & 0xFF);
        std::copy(view.payload.begin(), view.payload.end(), record.begin() + 3);
        records_.push_back(record);
    }
    return records_;
}

}  // namespace tripsim::testing
