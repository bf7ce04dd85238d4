#include "platform/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/clock.h"
#include "platform/debug_print.h"
#include "platform/registry.h"
#include "platform/wide_format.h"

namespace dashview {
namespace {

constexpr uint32_t kMaxQueueSize = 64 * 1024;

struct BaudRow {
    uint32_t rate;
    speed_t code;
};
constexpr BaudRow kBaudRates[] = {
    {1200, B1200},     {2400, B2400},     {4800, B4800},     {9600, B9600},
    {19200, B19200},   {38400, B38400},   {57600, B57600},   {115200, B115200},
    {230400, B230400}, {460800, B460800}, {921600, B921600},
};

// Milliseconds of clock time as a poll time-out in real milliseconds (at least 1 when ms > 0).
int PollMs(uint64_t ms) {
    if (ms == 0) return 0;
    auto real = std::chrono::duration_cast<std::chrono::milliseconds>(
                    Clock::Get().ToReal(static_cast<uint32_t>(ms > 0xFFFFFFF0u ? 0xFFFFFFF0u : ms)))
                    .count();
    return real < 1 ? 1 : real > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(real);
}

std::chrono::steady_clock::time_point Deadline(int pollMs) {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(pollMs);
}

int RemainingMs(std::chrono::steady_clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now())
                    .count();
    return left < 0 ? 0 : static_cast<int>(left);
}

bool IsComName(std::u16string_view name, int* number) {
    if (name.size() != 5 || name[4] != u':') return false;
    auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c; };
    if (upper(name[0]) != u'C' || upper(name[1]) != u'O' || upper(name[2]) != u'M') return false;
    if (name[3] < u'1' || name[3] > u'4') return false;
    *number = name[3] - u'0';
    return true;
}

void DrainWake(int wakeFd) {
    uint64_t count;
    while (::read(wakeFd, &count, sizeof count) > 0) {
    }
}

}  // namespace

std::string SerialDevicePath(std::u16string_view portName) {
    int number = 0;
    if (IsComName(portName, &number)) {
        std::u16string mapped;
        if (LookupRegistryString(u"Platform\\Serial", portName, &mapped) ||
            LookupRegistryString(u"Platform\\Serial", portName.substr(0, 4), &mapped)) {
            // A mapping with a 0 in it names no device: the system would open the path cut
            // at the 0, which is not what the file says.
            if (mapped.find(u'\0') != std::u16string::npos) return {};
            if (!mapped.empty()) return Utf16ToUtf8(mapped);
        }
        return "/dev/ttyS" + std::to_string(number - 1);
    }
    if (!portName.empty() && portName.front() == u'/') {
        std::string path = Utf16ToUtf8(portName);
        if (path.find('\0') == std::string::npos) return path;
    }
    return {};
}

void SerialPort::FailClosed() {
    Fail(hungUp_ ? EIO : EBADF);
}

SerialPort::~SerialPort() {
    Close();
}

bool SerialPort::Open(std::u16string_view portName) {
    Close();
    const std::string path = SerialDevicePath(portName);
    if (path.empty()) {
        Fail(ENOENT);
        return false;
    }
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Fail(errno);
        return false;
    }
    auto giveUp = [&](int error) {
        ::close(fd);
        Fail(error);
        return false;
    };
    if (!::isatty(fd)) return giveUp(ENOTTY);
    // Exclusive: another process's lock, or a tty in exclusive use, makes the open fail.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return giveUp(errno == EWOULDBLOCK ? EBUSY : errno);
    if (::ioctl(fd, TIOCEXCL) != 0) return giveUp(errno);
    struct termios tio {};
    if (::tcgetattr(fd, &tio) != 0) return giveUp(errno);
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) return giveUp(errno);
    int wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd < 0) {
        int error = errno;
        ::ioctl(fd, TIOCNXCL);
        return giveUp(error);
    }
    std::unique_lock<std::shared_mutex> guard(fdLock_);
    fd_ = fd;
    wakeFd_ = wakeFd;
    device_ = path;
    closing_ = false;
    hungUp_ = false;
    eventMask_ = 0;
    lastError_ = 0;
    return true;
}

bool SerialPort::IsOpen() const {
    std::shared_lock<std::shared_mutex> guard(fdLock_);
    return fd_ >= 0;
}

void SerialPort::Wake() {
    std::shared_lock<std::shared_mutex> guard(fdLock_);
    if (wakeFd_ < 0) return;
    uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(wakeFd_, &one, sizeof one);
}

void SerialPort::Close() {
    closing_ = true;
    Wake();
    std::unique_lock<std::shared_mutex> guard(fdLock_);
    if (fd_ >= 0) {
        ::ioctl(fd_, TIOCNXCL);  // the tty stays exclusive otherwise while others hold it open
        ::close(fd_);
        fd_ = -1;
    }
    if (wakeFd_ >= 0) {
        ::close(wakeFd_);
        wakeFd_ = -1;
    }
}

bool SerialPort::SetQueueSizes(uint32_t inputBytes, uint32_t outputBytes) {
    if (!IsOpen()) {
        Fail(EBADF);
        return false;
    }
    if (inputBytes == 0 || outputBytes == 0 || inputBytes > kMaxQueueSize ||
        outputBytes > kMaxQueueSize) {
        Fail(EINVAL);
        return false;
    }
    std::lock_guard<std::mutex> guard(settingsLock_);
    inputQueue_ = inputBytes;
    outputQueue_ = outputBytes;
    return true;
}

bool SerialPort::SetEventMask(uint32_t mask) {
    if (!IsOpen()) {
        Fail(EBADF);
        return false;
    }
    eventMask_ = mask & kEventRxChar;
    ++maskGeneration_;
    Wake();
    return true;
}

bool SerialPort::Purge(uint32_t flags) {
    std::shared_lock<std::shared_mutex> guard(fdLock_);
    if (fd_ < 0) {
        Fail(EBADF);
        return false;
    }
    bool tx = flags & (kPurgeTxAbort | kPurgeTxClear);
    bool rx = flags & (kPurgeRxAbort | kPurgeRxClear);
    if (!tx && !rx) return true;
    if (::tcflush(fd_, tx && rx ? TCIOFLUSH : tx ? TCOFLUSH : TCIFLUSH) != 0) {
        Fail(errno);
        return false;
    }
    return true;
}

bool SerialPort::SetTimeouts(const SerialTimeouts& timeouts) {
    std::lock_guard<std::mutex> guard(settingsLock_);
    timeouts_ = timeouts;
    return true;
}

SerialTimeouts SerialPort::CurrentTimeouts() {
    std::lock_guard<std::mutex> guard(settingsLock_);
    return timeouts_;
}

bool SerialPort::GetLineSettings(LineSettings* settings) {
    std::shared_lock<std::shared_mutex> guard(fdLock_);
    struct termios tio {};
    if (fd_ < 0 || ::tcgetattr(fd_, &tio) != 0) {
        Fail(fd_ < 0 ? EBADF : errno);
        return false;
    }
    speed_t speed = ::cfgetospeed(&tio);
    settings->baudRate = 0;
    for (const BaudRow& row : kBaudRates)
        if (row.code == speed) settings->baudRate = row.rate;
    switch (tio.c_cflag & CSIZE) {
        case CS5:
            settings->dataBits = 5;
            break;
        case CS6:
            settings->dataBits = 6;
            break;
        case CS7:
            settings->dataBits = 7;
            break;
        default:
            settings->dataBits = 8;
            break;
    }
    settings->parity = !(tio.c_cflag & PARENB)  ? Parity::None
                       : (tio.c_cflag & PARODD) ? Parity::Odd
                                                : Parity::Even;
    settings->stopBits = (tio.c_cflag & CSTOPB) ? StopBits::Two : StopBits::One;
    return true;
}

bool SerialPort::SetLineSettings(const LineSettings& settings) {
    std::shared_lock<std::shared_mutex> guard(fdLock_);
    struct termios tio {};
    if (fd_ < 0 || ::tcgetattr(fd_, &tio) != 0) {
        Fail(fd_ < 0 ? EBADF : errno);
        return false;
    }
    const BaudRow* baud = nullptr;
    for (const BaudRow& row : kBaudRates)
        if (row.rate == settings.baudRate) baud = &row;
    if (baud == nullptr || settings.dataBits < 5 || settings.dataBits > 8) {
        Fail(EINVAL);
        return false;
    }
    ::cfsetispeed(&tio, baud->code);
    ::cfsetospeed(&tio, baud->code);
    static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    tio.c_cflag = (tio.c_cflag & ~CSIZE) | kSizes[settings.dataBits - 5];
    tio.c_cflag &= ~(PARENB | PARODD | CSTOPB);
    if (settings.parity != Parity::None) tio.c_cflag |= PARENB;
    if (settings.parity == Parity::Odd) tio.c_cflag |= PARODD;
    if (settings.stopBits == StopBits::Two) tio.c_cflag |= CSTOPB;
    if (::tcsetattr(fd_, TCSANOW, &tio) != 0) {
        Fail(errno);
        return false;
    }
    return true;
}

bool SerialPort::NoteHangUp() {
    if (hungUp_.exchange(true)) return false;
    std::u16string device = Utf8ToUtf16(device_);
    DebugPrint(u"serial device %s hung up\r\n", device.c_str());
    return true;
}

bool SerialPort::WaitForEvent(uint32_t* events) {
    *events = 0;
    std::shared_lock<std::shared_mutex> guard(fdLock_);
    if (fd_ < 0) {
        Fail(EBADF);
        return false;
    }
    const uint32_t generation = maskGeneration_.load();
    for (;;) {
        if (closing_) {
            Fail(EBADF);
            return false;
        }
        if (maskGeneration_.load() != generation) return true;
        if (hungUp_) {
            Fail(EIO);
            return false;
        }
        bool watchDevice = (eventMask_.load() & kEventRxChar) != 0;
        struct pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {watchDevice ? fd_ : -1, POLLIN, 0}};
        int ready = ::poll(fds, 2, -1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            Fail(errno);
            return false;
        }
        if (fds[0].revents != 0) {
            DrainWake(wakeFd_);
            continue;
        }
        if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            NoteHangUp();
            Fail(EIO);
            return false;
        }
        if (fds[1].revents & POLLIN) {
            int waiting = 0;
            if (::ioctl(fd_, FIONREAD, &waiting) == 0 && waiting > 0) {
                *events = kEventRxChar;
                return true;
            }
            NoteHangUp();  // readable with nothing to read: the line is gone
            Fail(EIO);
            return false;
        }
    }
}

int SerialPort::BytesWaiting() {
    std::shared_lock<std::shared_mutex> guard(fdLock_);
    int waiting = 0;
    if (fd_ < 0) {
        FailClosed();
        return -1;
    }
    if (::ioctl(fd_, FIONREAD, &waiting) != 0) {
        Fail(errno);
        return -1;
    }
    return waiting;
}

int SerialPort::Read(uint8_t* buffer, size_t max) {
    const SerialTimeouts t = CurrentTimeouts();
    std::shared_lock<std::shared_mutex> lock(fdLock_);
    if (fd_ < 0) {
        FailClosed();
        return -1;
    }
    if (max == 0) return 0;
    const bool immediate =
        t.readInterval == kMaxTimeout && t.readTotalMultiplier == 0 && t.readTotalConstant == 0;
    if (!immediate) {
        uint64_t total = uint64_t{t.readTotalMultiplier} * max + t.readTotalConstant;
        int timeout = total == 0 ? -1 : PollMs(total);
        struct pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {fd_, POLLIN, 0}};
        int ready;
        do ready = ::poll(fds, 2, timeout);
        while (ready < 0 && errno == EINTR);
        if (ready <= 0 || fds[0].revents != 0 || closing_) return 0;
    }
    ssize_t n = ::read(fd_, buffer, max);
    if (n < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
        Fail(errno);
        return -1;
    }
    // With VMIN 0 a read of an empty queue gives 0 as well; hang-ups are WaitForEvent's to see.
    return static_cast<int>(n);
}

int SerialPort::Write(const uint8_t* bytes, size_t count) {
    const SerialTimeouts t = CurrentTimeouts();
    std::shared_lock<std::shared_mutex> lock(fdLock_);
    if (fd_ < 0) {
        FailClosed();
        return -1;
    }
    uint64_t total = uint64_t{t.writeTotalMultiplier} * count + t.writeTotalConstant;
    const bool limited = total != 0;
    const auto deadline = Deadline(limited ? PollMs(total) : 0);
    size_t done = 0;
    while (done < count && !closing_) {
        ssize_t n = ::write(fd_, bytes + done, count - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            Fail(errno);
            return done > 0 ? static_cast<int>(done) : -1;
        }
        int timeout = limited ? RemainingMs(deadline) : -1;
        if (limited && timeout == 0) break;
        struct pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {fd_, POLLOUT, 0}};
        int ready = ::poll(fds, 2, timeout);
        if (ready < 0 && errno != EINTR) {
            Fail(errno);
            break;
        }
        if (ready == 0) break;
        if (fds[0].revents != 0) {
            if (closing_) break;
            // A mask change woke us; keep the wake pending for the waiter and go on.
            struct pollfd out = {fd_, POLLOUT, 0};
            ::poll(&out, 1, limited ? RemainingMs(deadline) : -1);
        }
        if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            Fail(EIO);
            return done > 0 ? static_cast<int>(done) : -1;
        }
    }
    return static_cast<int>(done);
}

}  // namespace dashview
