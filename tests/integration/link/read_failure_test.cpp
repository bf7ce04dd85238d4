// A read of the port that fails while bytes wait: the link says so with the system's error
// code and reads the same bytes on its next round. The failure is made by standing in for the
// C library's read() of this program, for the one device under test.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "../../unit/link/link_test_support.h"
#include "link/framing.h"
#include "link/serial_link.h"
#include "platform/clock.h"
#include "pty_board.h"
#include "support/board_frames.h"
#include "support/process_harness.h"

namespace {
std::atomic<dev_t> failingDevice{0};
std::atomic<int> failuresLeft{0};
std::atomic<int> failureErrno{0};

bool IsFailingDevice(int fd) {
    struct stat st {};
    return failuresLeft.load() > 0 && fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) &&
           st.st_rdev == failingDevice.load();
}
}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
    if (IsFailingDevice(fd) && failuresLeft.fetch_sub(1) > 0) {
        errno = failureErrno.load();
        return -1;
    }
    return syscall(SYS_read, fd, buffer, count);
}

namespace dashview {
namespace {

using testing::Bytes;
using testing::Frame;

class ReadFailure : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(board.Ok());
        Clock::Get().SetReal();
        testing::UseRegistryFile(dir, testing::SerialPortRegistry("COM1:", board.SlavePath()));
        link.SetPortName(u"COM1:");
        link.SetMessageTarget(&target);
        struct stat st {};
        ASSERT_EQ(stat(board.SlavePath().c_str(), &st), 0);
        failingDevice = st.st_rdev;
    }
    void TearDown() override {
        failuresLeft = 0;
        link.Close();
        unsetenv("DASHVIEW_REGISTRY");
    }
    // The next `count` reads of the link's device fail with `error`.
    static void FailNextReads(int count, int error) {
        failureErrno = error;
        failuresLeft = count;
    }

    testing::TempDir dir;
    testing::PtyBoard board;
    testing::CountingTarget target;
    SerialLink link;
};

TEST_F(ReadFailure, IsReportedWithItsErrorCodeAndTheBytesAreReadNextRound) {
    ASSERT_TRUE(testing::OpenAndAwaitWatchStart(link, board));
    struct Case {
        int error;
        const char* line;
        uint8_t type;
    };
    const Case cases[] = {{EIO, "ReadFile fail ErrorCode=5\r\n", 0xA3},
                          {ENXIO, "ReadFile fail ErrorCode=6\r\n", 0xA4}};
    size_t frames = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        testing::DebugCapture debug;
        FailNextReads(1, c.error);
        board.Send(Frame(c.type, {0x15}));
        ASSERT_TRUE(board.WaitForFrames(++frames));
        EXPECT_EQ(board.Frames().back(), Frame(c.type, {0x01})) << "acknowledged once read";
        EXPECT_EQ(failuresLeft.load(), 0) << "the failure was met";
        ASSERT_TRUE(testing::WaitUntil(5000, [&] { return target.Posts().size() >= frames - 1; }));
        EXPECT_EQ(debug.Lines(), std::vector<std::string>{c.line});
    }
    EXPECT_EQ(link.ring().PendingCount(), 2);
}

}  // namespace
}  // namespace dashview
