// The adapter is pulled and plugged back: tripsim closes its pty pair and makes a new one
// behind the same link path. The link must find the line again by itself, start its watch
// over (status request, count) and take the records sent after the replug.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../../unit/link/link_test_support.h"
#include "link/serial_link.h"
#include "link/trip_record.h"
#include "platform/clock.h"
#include "support/process_harness.h"

namespace dashview {
namespace {

constexpr uint32_t kWait = 20000;  // real ms; reached only when something is broken
constexpr double kScale = 0.1;     // the 3 s between re-opens take 0.3 s

// Records of one type taken from the ring, as their first payload byte.
std::vector<int> DrainVolumes(PacketRing& ring, int* identities) {
    std::vector<int> volumes;
    uint8_t slot[PacketRing::kSlotSize];
    while (ring.Pop(slot)) {
        TripRecordView record = ViewRecord(slot);
        if (record.type == 0xA3 && !record.payload.empty()) volumes.push_back(record.payload[0]);
        if (record.type == 0xA0) ++*identities;
    }
    return volumes;
}

TEST(Replug, RecordsAfterTheReplugArriveAndTheWatchStartsAgain) {
    testing::TempDir dir;
    const std::string line = dir.File("ttyTRIP");
    std::string script = "expect request within 100s\n";  // 10 s of real time
    for (int i = 1; i <= 10; ++i) script += "volume " + std::to_string(i) + "\nexpect ack\n";
    // Out for 10 s: three tries to open it again fail meanwhile.
    script += "unplug 10s\nexpect request within 100s\n";
    for (int i = 11; i <= 30; ++i) script += "volume " + std::to_string(i) + "\nexpect ack\n";
    dir.Write("replug.tsim", script);

    // A long acknowledgement time-out: a resend on a slow machine would put a record twice.
    testing::ChildProcess board;
    ASSERT_TRUE(board.Start({TRIPSIM_PATH, "--pty", line, "--stay", "--ack-timeout", "20000",
                             "--script", dir.File("replug.tsim")},
                            {"DASHVIEW_TIME_SCALE=" + std::to_string(kScale)},
                            dir.File("board.log")));
    ASSERT_TRUE(testing::WaitUntil(kWait, [&] {
        struct stat info {};
        return lstat(line.c_str(), &info) == 0;
    }));

    Clock::Get().SetScaled(kScale);
    testing::UseRegistryFile(dir, testing::SerialPortRegistry("COM1:", line));
    testing::DebugCapture debug;
    testing::CountingTarget target;
    SerialLink link;
    link.SetPortName(u"COM1:");
    link.SetMessageTarget(&target);
    const int32_t startsBefore = SerialLink::WatchThreadStarts();
    ASSERT_TRUE(link.Open());

    // The ring holds 30 records; drain it as the UI thread would.
    std::vector<int> volumes;
    int identities = 0;
    ASSERT_TRUE(testing::WaitUntil(kWait, [&] {
        std::vector<int> more = DrainVolumes(link.ring(), &identities);
        volumes.insert(volumes.end(), more.begin(), more.end());
        return volumes.size() >= 30 || !board.Running();
    })) << debug.Text();
    const std::vector<std::string> lines = debug.Lines();
    link.Close();
    board.Kill();
    board.Wait(kWait);
    Clock::Get().SetReal();
    unsetenv("DASHVIEW_REGISTRY");

    std::vector<int> expected;
    for (int i = 1; i <= 30; ++i) expected.push_back(i / 10 * 16 + i % 10);  // BCD
    EXPECT_EQ(volumes, expected) << debug.Text();
    EXPECT_EQ(SerialLink::WatchThreadStarts(), startsBefore + 2);
    EXPECT_EQ(identities, 2) << "the board answered both status requests";
    EXPECT_EQ(board.Output().find("EXPECTATION FAILED"), std::string::npos) << board.Output();
    const std::string hungUp = "serial device " + line + " hung up\r\n";
    const std::vector<std::string> expectedLines{
        "threadWatchCnt=" + std::to_string(startsBefore + 1) + "\r\n", hungUp,
        "threadWatchCnt=" + std::to_string(startsBefore + 2) + "\r\n"};
    EXPECT_EQ(lines, expectedLines) << "one line for the outage, not one per try";
}

}  // namespace
}  // namespace dashview
