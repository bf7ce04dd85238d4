#include "link/serial_link.h"

#include <system_error>

#include "link/framing.h"
#include "platform/clock.h"
#include "platform/debug_print.h"

namespace dashview {
namespace {

constexpr uint32_t kQueueSize = 1024;
constexpr uint32_t kPurgeAll = kPurgeTxAbort | kPurgeRxAbort | kPurgeTxClear | kPurgeRxClear;
constexpr uint32_t kBaudRate = 57600;
constexpr uint32_t kOpenSettleMs = 100;
constexpr uint32_t kWatchPauseMs = 3;
constexpr uint32_t kReopenPeriodMs = 3000;  // between tries to open a hung-up port again
constexpr size_t kReadBufferSize = 1024;

std::atomic<int32_t> watchThreadStarts{0};

}  // namespace

SerialLink::SerialLink() : handler_(ring_, *this), machine_(handler_) {}

SerialLink::~SerialLink() {
    Close();
}

int32_t SerialLink::WatchThreadStarts() {
    return watchThreadStarts.load();
}

void SerialLink::SetPortName(std::u16string_view portName) {
    std::lock_guard<std::mutex> guard(portNameLock_);
    portName_ = portName;
}

bool SerialLink::Open() {
    Close();
    if (!OpenPort(true)) return false;
    Clock::Get().Sleep(kOpenSettleMs);
    pause_.Reset();
    running_ = 1;
    try {
        thread_ = std::thread(&SerialLink::WatchThread, this);
    } catch (const std::system_error&) {
        DebugPrint(u"ThreadWatchComm CreateThread Failed.\r\n");
        Close();
        return false;
    }
    return true;
}

bool SerialLink::OpenPort(bool report) {
    std::u16string portName;
    {
        std::lock_guard<std::mutex> guard(portNameLock_);
        portName = portName_;
    }
    if (!port_.Open(portName)) {
        if (report) DebugPrint(u"CreateFile is failed\r\n");
        return false;
    }
    port_.SetEventMask(kEventRxChar);
    if (!port_.SetQueueSizes(kQueueSize, kQueueSize) && report) DebugPrint(u"SetupComm is failed.");
    port_.Purge(kPurgeAll);
    SerialTimeouts timeouts;
    timeouts.readInterval = kMaxTimeout;
    timeouts.writeTotalConstant = 1000;
    port_.SetTimeouts(timeouts);
    LineSettings line;
    bool configured = port_.GetLineSettings(&line);
    line.baudRate = kBaudRate;
    line.dataBits = 8;
    line.parity = Parity::None;
    line.stopBits = StopBits::One;
    if (!configured || !port_.SetLineSettings(line)) {
        if (report) {
            DebugPrint(u"SetCommState is failed.\r\n");
        } else {
            port_.Close();  // a re-open that did not work out tries again from the start
        }
        return false;
    }
    return true;
}

void SerialLink::Close() {
    running_ = 0;
    pause_.Set();
    if (port_.IsOpen()) {
        port_.SetEventMask(0);
        port_.Purge(kPurgeAll);
    }
    port_.Close();
    if (thread_.joinable()) thread_.join();
    handler_.LinkLost(false);  // the watch thread has ended: nothing sets it again
}

size_t SerialLink::Write(const uint8_t* bytes, size_t count) {
    if (running_ == 0) return 0;
    int written = port_.Write(bytes, count);
    if (written < 0) {
        DebugPrint(u"WriteFile Fail errorCode=%d\r\n", port_.LastError());
        return 0;
    }
    return static_cast<size_t>(written);
}

size_t SerialLink::ReadAvailable(uint8_t* buffer, size_t max) {
    int waiting = port_.BytesWaiting();
    if (waiting <= 0) return 0;
    int got = port_.Read(buffer, max);
    if (got < 0) {
        DebugPrint(u"ReadFile fail ErrorCode=%d\r\n", port_.LastError());
        return 0;
    }
    return static_cast<size_t>(got);
}

void SerialLink::SendAll(const uint8_t* frame, size_t length) {
    std::lock_guard<std::mutex> guard(sendLock_);
    size_t offset = 0;
    while (offset < length) {
        size_t written = Write(frame + offset, length - offset);
        if (written == 0) return;
        offset += written;
    }
}

void SerialLink::SendKey(uint8_t keyCode) {
    uint8_t frame[kSingleByteFrameSize];
    SendAll(frame, BuildKeyFrame(keyCode, frame));
}

void SerialLink::SendUpdateStart() {
    updateMode_ = 1;
    updateResync_ = 0;
    uint8_t frame[kUpdateSendBufferSize];
    SendAll(frame, BuildUpdateStartFrame(frame));
}

void SerialLink::SendUpdateData(const uint8_t* block, size_t count) {
    uint8_t frame[kUpdateSendBufferSize];
    size_t length = BuildUpdateDataFrame(std::span<const uint8_t>(block, count), frame);
    if (length == 0) {
        DebugPrint(u"update block of %d bytes too long for a frame\r\n", static_cast<int>(count));
        return;
    }
    SendAll(frame, length);
}

void SerialLink::SendUpdateEnd() {
    uint8_t frame[kUpdateSendBufferSize];
    SendAll(frame, BuildUpdateEndFrame(frame));
    updateMode_ = 0;
}

void SerialLink::WatchThread() {
    while (WatchPort() && ReopenAfterHangUp()) {
    }
}

bool SerialLink::WatchPort() {
    if (!port_.SetEventMask(kEventRxChar)) {
        DebugPrint(u"Error while creating ThreadWatchComm\r\n");
        return false;
    }
    machine_.Clear();
    int32_t starts = ++watchThreadStarts;
    if (running_ == 1) {
        uint8_t request[kSingleByteFrameSize];
        SendAll(request, BuildStatusRequest(request));
    }
    DebugPrint(u"threadWatchCnt=%d\r\n", starts);

    uint8_t buffer[kReadBufferSize];
    while (running_ == 1) {
        uint32_t events = 0;
        if (port_.WaitForEvent(&events)) {
            if (events & kEventRxChar) {
                for (;;) {
                    size_t got = ReadAvailable(buffer, sizeof buffer);
                    if (updateMode_ == 1 && updateResync_ == 0) {
                        updateResync_ = 1;
                        machine_.Reset();
                    }
                    if (got == 0) break;
                    machine_.Feed(std::span<const uint8_t>(buffer, got), updateMode_ == 1);
                }
            }
        } else if (port_.HungUp() && running_ == 1) {
            handler_.LinkLost(true);
            return true;
        }
        pause_.Wait(kWatchPauseMs);
    }
    return false;
}

bool SerialLink::ReopenAfterHangUp() {
    // The dead device is let go at once: a USB adapter that comes back gets its old name only
    // when nobody holds the old one open. The port's hang-up line is the outage's one line.
    port_.Close();
    while (running_ == 1) {
        pause_.Wait(kReopenPeriodMs);
        if (running_ != 1) break;
        if (!OpenPort(false)) continue;
        pause_.Wait(kOpenSettleMs);
        if (running_ == 1) return true;
    }
    port_.Close();  // Close may have run while a try was opening the device
    return false;
}

}  // namespace dashview
