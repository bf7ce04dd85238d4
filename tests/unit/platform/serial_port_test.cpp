#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <future>
#include <thread>

#include "platform/debug_print.h"
#include "platform/serial_port.h"
#include "platform/wide_format.h"
#include "support/process_harness.h"

namespace dashview {
namespace {

// The master side of a pty pair; the test opens the slave as its serial device.
struct Pty {
    Pty() {
        master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0) slave = ptsname(master);
    }
    ~Pty() {
        if (master >= 0) close(master);
    }
    int master = -1;
    std::string slave;
};

class SerialPortTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(pty.slave.empty()); }
    void TearDown() override { unsetenv("DASHVIEW_REGISTRY"); }
    std::u16string Slave() const { return Utf8ToUtf16(pty.slave); }
    Pty pty;
    testing::TempDir dir;
};

TEST_F(SerialPortTest, PortNamesMapThroughTheRegistryOrToTheDefaults) {
    testing::UseRegistryFile(dir,
                             "[HKEY_LOCAL_MACHINE\\Platform\\Serial]\n\"COM2:\"=\"/dev/ttyUSB0\"\n"
                             "\"COM3\"=\"/dev/ttyACM1\"\n" +
                                 std::string("\"COM4:\"=\"/dev/tty\0USB3\"\n", 24));
    struct Case {
        const char16_t* name;
        const char* path;
    };
    const Case cases[] = {
        {u"COM1:", "/dev/ttyS0"},
        {u"COM2:", "/dev/ttyUSB0"},
        {u"COM3:", "/dev/ttyACM1"},
        {u"COM4:", ""},  // mapped to a text with a 0 in it: no device, not the path cut short
        {u"com4:", ""},
        {u"COM5:", ""},
        {u"COM1", ""},
        {u"", ""},
        {u"ttyS0", ""},
        {u"/dev/pts/3", "/dev/pts/3"},
    };
    for (const Case& c : cases) EXPECT_EQ(SerialDevicePath(c.name), c.path) << c.path;
}

TEST_F(SerialPortTest, OpenFailuresKeepErrno) {
    SerialPort port;
    EXPECT_FALSE(port.Open(Utf8ToUtf16(dir.File("missing"))));
    EXPECT_EQ(port.LastError(), ENOENT);
    dir.Write("plain", "x");
    EXPECT_FALSE(port.Open(Utf8ToUtf16(dir.File("plain"))));
    EXPECT_EQ(port.LastError(), ENOTTY);
    EXPECT_FALSE(port.Open(u"COM9:"));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.Write(reinterpret_cast<const uint8_t*>("a"), 1), -1);
    EXPECT_EQ(port.LastError(), EBADF);
}

TEST_F(SerialPortTest, LineSettingsAndRawBytesBothWays) {
    SerialPort port;
    ASSERT_TRUE(port.Open(Slave()));
    LineSettings line;
    ASSERT_TRUE(port.GetLineSettings(&line));
    line.baudRate = 57600;
    line.dataBits = 8;
    line.parity = Parity::None;
    line.stopBits = StopBits::One;
    ASSERT_TRUE(port.SetLineSettings(line));
    LineSettings back;
    ASSERT_TRUE(port.GetLineSettings(&back));
    EXPECT_EQ(back.baudRate, 57600u);
    EXPECT_EQ(back.dataBits, 8);
    EXPECT_EQ(back.parity, Parity::None);
    EXPECT_EQ(back.stopBits, StopBits::One);
    line.baudRate = 12345;
    EXPECT_FALSE(port.SetLineSettings(line));
    EXPECT_EQ(port.LastError(), EINVAL);

    SerialTimeouts timeouts;
    timeouts.readInterval = kMaxTimeout;
    timeouts.writeTotalConstant = 1000;
    port.SetTimeouts(timeouts);
    uint8_t buffer[16];
    EXPECT_EQ(port.Read(buffer, sizeof buffer), 0) << "a read returns at once with nothing";
    const uint8_t bytes[] = {0x0A, 0x0D, 0x03, 0x11, 0x13, 0xFF};  // untouched in raw mode
    ASSERT_EQ(port.Write(bytes, sizeof bytes), 6);
    uint8_t got[16];
    ASSERT_EQ(read(pty.master, got, sizeof got), 6);
    EXPECT_EQ(std::vector<uint8_t>(got, got + 6), std::vector<uint8_t>(bytes, bytes + 6));

    ASSERT_EQ(write(pty.master, bytes, sizeof bytes), 6);
    uint32_t events = 0;
    ASSERT_TRUE(port.SetEventMask(kEventRxChar));
    ASSERT_TRUE(port.WaitForEvent(&events));
    EXPECT_EQ(events, kEventRxChar);
    EXPECT_EQ(port.BytesWaiting(), 6);
    EXPECT_EQ(port.Read(buffer, 4), 4);
    EXPECT_EQ(port.Read(buffer, sizeof buffer), 2);
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 2), (std::vector<uint8_t>{0x13, 0xFF}));
}

TEST_F(SerialPortTest, PurgeDropsWhatWasReceived) {
    SerialPort port;
    ASSERT_TRUE(port.Open(Slave()));
    const uint8_t bytes[] = {1, 2, 3};
    ASSERT_EQ(write(pty.master, bytes, 3), 3);
    ASSERT_TRUE(testing::WaitUntil(5000, [&] { return port.BytesWaiting() == 3; }));
    EXPECT_TRUE(port.Purge(kPurgeRxAbort | kPurgeRxClear | kPurgeTxAbort | kPurgeTxClear));
    EXPECT_EQ(port.BytesWaiting(), 0);
}

TEST_F(SerialPortTest, AWaitEndsWhenTheMaskChangesOrThePortCloses) {
    SerialPort port;
    ASSERT_TRUE(port.Open(Slave()));
    ASSERT_TRUE(port.SetEventMask(kEventRxChar));
    for (bool closeIt : {false, true}) {
        std::promise<void> started;
        auto waiting = std::async(std::launch::async, [&] {
            uint32_t events = 99;
            started.set_value();
            bool ok = port.WaitForEvent(&events);
            return std::make_pair(ok, events);
        });
        started.get_future().wait();
        // The waiter may not have reached its poll yet; either way the change must end it.
        if (closeIt)
            port.Close();
        else
            while (waiting.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
                port.SetEventMask(0);
        ASSERT_EQ(waiting.wait_for(std::chrono::seconds(5)), std::future_status::ready);
        auto [ok, events] = waiting.get();
        EXPECT_EQ(ok, !closeIt);
        EXPECT_EQ(events, 0u);
        port.SetEventMask(kEventRxChar);
    }
}

TEST_F(SerialPortTest, ExclusiveUntilClosed) {
    SerialPort first, second;
    ASSERT_TRUE(first.Open(Slave()));
    EXPECT_FALSE(second.Open(Slave()));
    EXPECT_EQ(second.LastError(), EBUSY);
    first.Close();
    EXPECT_TRUE(second.Open(Slave()));
}

TEST_F(SerialPortTest, AHangUpEndsTheWaitWithOneLineAndWritesThenFailWithEio) {
    std::vector<std::string> lines;
    std::mutex lock;
    SetDebugSink([&](std::u16string_view line) {
        std::lock_guard<std::mutex> g(lock);
        lines.push_back(Utf16ToUtf8(line));
    });
    SerialPort port;
    ASSERT_TRUE(port.Open(Slave()));
    ASSERT_TRUE(port.SetEventMask(kEventRxChar));
    EXPECT_FALSE(port.HungUp());
    auto waiting = std::async(std::launch::async, [&] {
        uint32_t events = 0;
        return port.WaitForEvent(&events);
    });
    close(pty.master);
    pty.master = -1;
    ASSERT_EQ(waiting.wait_for(std::chrono::seconds(5)), std::future_status::ready)
        << "the owner must learn of the hang-up to open the device again";
    EXPECT_FALSE(waiting.get());
    EXPECT_TRUE(port.HungUp());
    EXPECT_EQ(port.LastError(), EIO);
    uint32_t events = 0;
    EXPECT_FALSE(port.WaitForEvent(&events)) << "a second wait returns at once, silently";
    // Closed after the hang-up, the port still says why it cannot write.
    port.Close();
    const uint8_t byte = 0x55;
    EXPECT_EQ(port.Write(&byte, 1), -1);
    EXPECT_EQ(port.LastError(), EIO);
    SetDebugSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "serial device " + pty.slave + " hung up\r\n");
}

}  // namespace
}  // namespace dashview
