#pragma once
// A serial port over a termios device, with what the trip-board link needs of it: open an
// existing device (read/write, exclusive), queue sizes, event mask, purge, time-outs, line
// settings, wait for received bytes, bytes waiting, read, write, close.
//
// Port names "COM1:" to "COM4:" map to a device path through the registry file
// (HKEY_LOCAL_MACHINE\Platform\Serial, value named like the port, e.g. "COM1:"="/dev/ttyUSB0";
// "COM1" without the colon is also looked up) and default to /dev/ttyS0 .. /dev/ttyS3. An
// absolute path under /dev/ is taken as it is.
//
// Threads: one thread may wait (WaitForEvent) and read while another writes, changes the mask
// or closes; SetEventMask and Close end a pending wait at once (a wake-up fd beside the
// device's). A device that hangs up (a pulled USB adapter, a closed pty master) is noticed
// once, written as one debug line, and from then on WaitForEvent blocks until the mask changes
// or the port is closed instead of returning at once.
//
// Failures return false/0 and keep errno in LastError(); callers write their own debug lines.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>

namespace dashview {

inline constexpr uint32_t kEventRxChar = 0x0001;
inline constexpr uint32_t kMaxTimeout = 0xFFFFFFFF;

// Purge flags (combine): abort pending writes/reads, clear the output/input queue.
inline constexpr uint32_t kPurgeTxAbort = 0x01;
inline constexpr uint32_t kPurgeRxAbort = 0x02;
inline constexpr uint32_t kPurgeTxClear = 0x04;
inline constexpr uint32_t kPurgeRxClear = 0x08;

struct SerialTimeouts {
    // readInterval kMaxTimeout with both read totals 0: a read returns at once with what is
    // buffered. Otherwise a read waits up to readTotalMultiplier * count + readTotalConstant ms
    // for its first byte (0 and 0: until a byte comes).
    uint32_t readInterval = 0;
    uint32_t readTotalMultiplier = 0;
    uint32_t readTotalConstant = 0;
    // A write gives up after writeTotalMultiplier * count + writeTotalConstant ms (0 and 0:
    // never) and returns what it wrote by then.
    uint32_t writeTotalMultiplier = 0;
    uint32_t writeTotalConstant = 0;
};

enum class Parity { None, Odd, Even };
enum class StopBits { One, Two };

struct LineSettings {
    uint32_t baudRate = 9600;
    uint8_t dataBits = 8;  // 5..8
    Parity parity = Parity::None;
    StopBits stopBits = StopBits::One;
};

// The device path of a port name; empty when the name is neither "COMn:" (1..4) nor a path
// under /dev/, or when the registry maps it to a text with a 0 in it.
std::string SerialDevicePath(std::u16string_view portName);

class SerialPort {
  public:
    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens an existing device for reading and writing, for this process alone, in raw mode
    // (no echo, no line editing, no translation, no modem control). Closes what was open.
    bool Open(std::u16string_view portName);
    bool IsOpen() const;

    // The kernel's tty queues are fixed; the sizes are checked (1 .. 64 KiB) and kept.
    bool SetQueueSizes(uint32_t inputBytes, uint32_t outputBytes);
    // Which events WaitForEvent reports (kEventRxChar or 0). Any call ends a pending wait.
    bool SetEventMask(uint32_t mask);
    bool Purge(uint32_t flags);
    bool SetTimeouts(const SerialTimeouts& timeouts);
    bool GetLineSettings(LineSettings* settings);
    bool SetLineSettings(const LineSettings& settings);

    // Waits until bytes are received (with kEventRxChar in the mask), the mask is changed,
    // the port is closed or the device hangs up. True with *events = kEventRxChar when bytes
    // wait, true with *events = 0 when the mask changed; false when the port is closed, failed
    // or hung up (HungUp() tells).
    bool WaitForEvent(uint32_t* events);
    // Bytes received and not yet read; -1 on failure.
    int BytesWaiting();
    // Reads up to max bytes as the time-outs say; the count read, -1 on failure.
    int Read(uint8_t* buffer, size_t max);
    // Writes as the write time-out allows; the count written (maybe short), -1 on failure.
    int Write(const uint8_t* bytes, size_t count);
    // Ends every pending wait and closes the device. Safe from any thread, and twice.
    void Close();

    int LastError() const { return lastError_.load(); }
    // The device hung up since the last successful Open.
    bool HungUp() const { return hungUp_.load(); }

  private:
    void Fail(int error) { lastError_.store(error); }
    void FailClosed();  // EIO after a hang-up, EBADF otherwise
    void Wake();
    bool NoteHangUp();
    SerialTimeouts CurrentTimeouts();  // a copy taken under settingsLock_

    // fd_ and wakeFd_ change only under the exclusive lock; every use of them holds it shared.
    mutable std::shared_mutex fdLock_;
    int fd_ = -1;
    int wakeFd_ = -1;
    std::string device_;
    std::atomic<bool> closing_{false};
    std::atomic<uint32_t> eventMask_{0};
    std::atomic<uint32_t> maskGeneration_{0};
    std::atomic<bool> hungUp_{false};
    std::atomic<int> lastError_{0};
    std::mutex settingsLock_;  // timeouts_ and the queue sizes
    SerialTimeouts timeouts_;
    uint32_t inputQueue_ = 0;
    uint32_t outputQueue_ = 0;
};

}  // namespace dashview
