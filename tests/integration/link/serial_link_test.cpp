#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <future>
#include <thread>

#include "../../unit/link/link_test_support.h"
#include "link/crc16.h"
#include "link/frame_handler.h"
#include "link/framing.h"
#include "link/serial_link.h"
#include "link/trip_record.h"
#include "pty_board.h"
#include "short_writes.h"
#include "support/board_frames.h"
#include "support/process_harness.h"

namespace dashview {
namespace {

using testing::Bytes;
using testing::Frame;

Bytes WithBadCrc(Bytes frame) {
    frame[frame.size() - 2] ^= 0x33;
    return frame;
}
Bytes Ack(uint8_t type, uint8_t status) {
    return Frame(type, {status});
}
const Bytes kStatusRequest{0xC0, 0xA0, 0x00, 0x01, 0xFF, 0xB4, 0x9D, 0xCA};

// A link on COM1: whose device the registry file maps to the board's pty.
class SerialLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(board.Ok());
        Clock::Get().SetReal();
        WriteRegistry("[HKEY_LOCAL_MACHINE\\Platform\\Serial]\n\"COM1:\"=\"" + board.SlavePath() +
                      "\"\n\"COM2:\"=\"" + dir.File("no-such-device") + "\"\n");
        link.SetPortName(u"COM1:");
        link.SetMessageTarget(&target);
    }
    void TearDown() override {
        link.Close();
        unsetenv("DASHVIEW_REGISTRY");
    }
    void WriteRegistry(const std::string& text) { testing::UseRegistryFile(dir, text); }
    void OpenAndAwaitStatusRequest() { ASSERT_TRUE(testing::OpenAndAwaitWatchStart(link, board)); }

    testing::TempDir dir;
    testing::PtyBoard board;
    testing::CountingTarget target;
    SerialLink link;
};

TEST_F(SerialLinkTest, OpenFailureLeavesEveryWriteAtZero) {
    for (const char16_t* name : {u"COM2:", u"", u"COM7:"}) {
        testing::DebugCapture debug;
        link.SetPortName(name);
        EXPECT_FALSE(link.Open());
        EXPECT_EQ(debug.Lines(), std::vector<std::string>{"CreateFile is failed\r\n"});
        EXPECT_EQ(link.running(), 0);
        const uint8_t bytes[3] = {1, 2, 3};
        EXPECT_EQ(link.Write(bytes, 3), 0u);
        link.SendKey(0x40);
    }
    usleep(50000);
    EXPECT_EQ(board.BytesReceived(), 0u);
}

TEST_F(SerialLinkTest, EachStartSendsOneStatusRequestAndCountsItself) {
    testing::DebugCapture debug;
    const int32_t before = SerialLink::WatchThreadStarts();
    OpenAndAwaitStatusRequest();
    link.Close();
    OpenAndAwaitStatusRequest();
    link.Close();
    EXPECT_EQ(board.Frames(), (std::vector<Bytes>{kStatusRequest, kStatusRequest}));
    EXPECT_EQ(SerialLink::WatchThreadStarts(), before + 2);
    EXPECT_EQ(debug.Count("threadWatchCnt=" + std::to_string(before + 1) + "\r\n"), 1u);
    EXPECT_EQ(debug.Count("threadWatchCnt=" + std::to_string(before + 2) + "\r\n"), 1u);
}

// A frame cut off when the watch ended is not carried into the next start: the machine
// begins whole (position, state, buffer) and the first frame of the new start is taken.
TEST_F(SerialLinkTest, EachStartBeginsWithAWholeReceiveMachine) {
    OpenAndAwaitStatusRequest();
    testing::DebugCapture debug;
    Bytes cut = Frame(0xA3, {0x15});
    cut.resize(5);                  // C0 A3 00 01 15: the CRC and the end marker never come
    cut.insert(cut.begin(), 0x11);  // a noise byte first, whose line shows the bytes were read
    board.Send(cut);
    ASSERT_TRUE(testing::WaitUntil(5000, [&] { return debug.Count("Packet Error1\r\n") == 1; }));
    link.Close();
    OpenAndAwaitStatusRequest();
    board.Send(Frame(0xA4, {0x03, 0x25}));
    ASSERT_TRUE(board.WaitForFrames(3));
    EXPECT_EQ(board.Frames()[2], Ack(0xA4, 1));
    EXPECT_EQ(link.ring().PendingCount(), 1);
    EXPECT_EQ(debug.Count("Packet Error1\r\n"), 1u) << "nothing of the old frame is left";
    EXPECT_EQ(debug.Count("Packet Error2\r\n"), 0u);
}

// An update block whose escaped frame would not fit the 100-byte send buffer is not sent.
TEST_F(SerialLinkTest, AnUpdateBlockTooLongForItsFrameIsDroppedWithALine) {
    OpenAndAwaitStatusRequest();
    testing::DebugCapture debug;
    const Bytes block(47, 0xC0);  // 94 bytes escaped, 101 with the frame around them
    link.SendUpdateData(block.data(), block.size());
    EXPECT_EQ(debug.Lines(),
              std::vector<std::string>{"update block of 47 bytes too long for a frame\r\n"});
    const Bytes fits(46, 0xC0);
    link.SendUpdateData(fits.data(), fits.size());
    ASSERT_TRUE(board.WaitForFrames(2));
    EXPECT_EQ(board.Frames()[1].size(), 46u * 2 + 7) << "the block that fits is the next frame";
}

TEST_F(SerialLinkTest, FramesAreAcknowledgedStoredAndPostedOncePerRecord) {
    OpenAndAwaitStatusRequest();
    testing::DebugCapture debug;
    board.Send(Frame(0xA3, {0x15}));
    board.Send(WithBadCrc(Frame(0xA4, {0x01, 0x02})));
    board.Send(Frame(0xA5, {0xC0, 0x07}));
    ASSERT_TRUE(board.WaitForFrames(4));
    EXPECT_EQ(board.Frames(),
              (std::vector<Bytes>{kStatusRequest, Ack(0xA3, 1), Ack(0xA4, 2), Ack(0xA5, 1)}));
    ASSERT_TRUE(testing::WaitUntil(5000, [&] { return target.Posts().size() >= 2; }));
    EXPECT_EQ(target.Posts().size(), 2u);
    for (const auto& post : target.Posts()) EXPECT_EQ(post.message, 1109u);
    EXPECT_EQ(link.ring().PendingCount(), 2);
    uint8_t slot[PacketRing::kSlotSize];
    ASSERT_TRUE(link.ring().Pop(slot));
    EXPECT_EQ(ViewRecord(slot).type, 0xA3);
    ASSERT_TRUE(link.ring().Pop(slot));
    TripRecordView view = ViewRecord(slot);
    EXPECT_EQ(view.type, 0xA5);
    EXPECT_EQ(Bytes(view.payload.begin(), view.payload.end()), (Bytes{0xC0, 0x07}));
    ASSERT_EQ(debug.Lines().size(), 1u);
    EXPECT_EQ(debug.Lines()[0].rfind("CRC16 is not different(", 0), 0u) << "the bad frame's line";
    EXPECT_EQ(link.boardSeen(), 0) << "no status frame yet";
}

TEST_F(SerialLinkTest, BoardSeenAfterTheFirstCompleteStatusFrameEvenWithABadCrc) {
    OpenAndAwaitStatusRequest();
    EXPECT_EQ(link.boardSeen(), 0);
    board.Send(Bytes(kStatusRequest.begin(), kStatusRequest.end() - 1));  // no end marker yet
    usleep(30000);
    EXPECT_EQ(link.boardSeen(), 0);
    board.Send({0x00, 0x00});  // no 0xCA at L + 7: dropped
    board.Send(WithBadCrc(Frame(0xA0, {0x04})));
    ASSERT_TRUE(board.WaitForFrames(2));
    EXPECT_EQ(board.Frames()[1], Ack(0xA0, 2));
    ASSERT_TRUE(testing::WaitUntil(5000, [&] { return link.boardSeen() == 1; }));
    EXPECT_EQ(link.ring().PendingCount(), 0);
}

TEST_F(SerialLinkTest, TheBoardsStatusAnswerIsStored) {
    board.SetStatusAnswer(Frame(0xA0, {0x04, 0x01}));
    OpenAndAwaitStatusRequest();
    ASSERT_TRUE(board.WaitForFrames(2));
    EXPECT_EQ(board.Frames()[1], Ack(0xA0, 1));
    ASSERT_TRUE(testing::WaitUntil(5000, [&] { return link.boardSeen() == 1; }));
    EXPECT_EQ(link.ring().PendingCount(), 1);
}

TEST_F(SerialLinkTest, CloseEndsTheWatchThreadPromptly) {
    OpenAndAwaitStatusRequest();
    auto closed = std::async(std::launch::async, [&] { link.Close(); });
    ASSERT_EQ(closed.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(link.running(), 0);
    link.SendKey(0x10);
    usleep(30000);
    EXPECT_EQ(board.Frames().size(), 1u) << "nothing is written after Close";
}

TEST_F(SerialLinkTest, TheDeviceIsOpenedExclusively) {
    OpenAndAwaitStatusRequest();
    testing::DebugCapture debug;
    SerialLink second;
    second.SetPortName(u"COM1:");
    EXPECT_FALSE(second.Open());
    EXPECT_EQ(debug.Count("CreateFile is failed\r\n"), 1u);
    link.Close();
    EXPECT_TRUE(second.Open()) << "free again after Close";
    second.Close();
}

TEST_F(SerialLinkTest, TwoThreadsSendingAtOnceNeverInterleaveFrames) {
    OpenAndAwaitStatusRequest();
    testing::DebugCapture debug;
    constexpr int kKeys = 1000;
    constexpr int kBlocks = 300;
    Bytes block(46);
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(0xC0 + i % 12);
    // Every frame takes several writes, so SendAll has to carry on after short writes while
    // the other threads want the line too.
    testing::SetShortWrites(true);
    std::thread keys([&] {
        for (int i = 0; i < kKeys; ++i) link.SendKey(static_cast<uint8_t>(i & 0x3F));
    });
    std::thread blocks([&] {
        for (int i = 0; i < kBlocks; ++i) link.SendUpdateData(block.data(), block.size());
    });
    // The watch thread acknowledges these meanwhile.
    for (int i = 0; i < 50; ++i) board.Send(Frame(0xA3, {static_cast<uint8_t>(i)}));
    keys.join();
    blocks.join();
    testing::SetShortWrites(false);
    ASSERT_TRUE(board.WaitForFrames(1 + kKeys + kBlocks + 50, 30000));
    const Bytes expectedBlock = [&] {
        uint8_t out[kUpdateSendBufferSize];
        return Bytes(out, out + BuildUpdateDataFrame(block, out));
    }();
    int keyFrames = 0, blockFrames = 0, acks = 0;
    for (const Bytes& frame : board.Frames()) {
        FrameInfo info;
        ASSERT_TRUE(ParseFrame(frame, &info));
        ASSERT_TRUE(info.CrcGood());
        if (info.type == kTypeKey) ++keyFrames;
        if (info.type == kTypeUpdateData) {
            ++blockFrames;
            EXPECT_EQ(frame, expectedBlock);
        }
        if (info.type == 0xA3) ++acks;
    }
    EXPECT_EQ(keyFrames, kKeys);
    EXPECT_EQ(blockFrames, kBlocks);
    EXPECT_EQ(acks, 50);
    EXPECT_EQ(debug.Count("Packet Error1\r\n") + debug.Count("Packet Error2\r\n"), 0u);
}

TEST_F(SerialLinkTest, UpdateModeReadsRepliesAndSignalsTheAcknowledgement) {
    OpenAndAwaitStatusRequest();
    UpdateAckEvent().Reset();
    link.SendUpdateStart();
    EXPECT_EQ(link.updateMode(), 1);
    ASSERT_TRUE(board.WaitForFrames(2));
    EXPECT_EQ(board.Frames()[1], Frame(kTypeUpdateStart, {0x00}));
    board.Send(Frame(kTypeUpdateStart, {0x02}));
    board.Send(Frame(kTypeUpdateStart, {0x01}));
    EXPECT_TRUE(UpdateAckEvent().Wait(5000));
    EXPECT_EQ(link.updateResync(), 1);
    EXPECT_EQ(board.Frames().size(), 2u) << "replies are not acknowledged";
    EXPECT_EQ(link.ring().PendingCount(), 0);
    link.SendUpdateEnd();
    EXPECT_EQ(link.updateMode(), 0);
    ASSERT_TRUE(board.WaitForFrames(3));
    EXPECT_EQ(board.Frames()[2], Frame(kTypeUpdateEnd, {0x00}));
    board.Send(Frame(0xA3, {0x09}));
    ASSERT_TRUE(board.WaitForFrames(4));
    EXPECT_EQ(board.Frames()[3], Ack(0xA3, 1)) << "normal frames again";
}

TEST_F(SerialLinkTest, AHungUpDeviceNeitherSpinsNorFloods) {
    OpenAndAwaitStatusRequest();
    testing::DebugCapture debug;
    board.HangUp();
    ASSERT_TRUE(testing::WaitUntil(5000, [&] { return !debug.Lines().empty(); }));
    struct rusage before {
    }, after{};
    getrusage(RUSAGE_SELF, &before);
    usleep(300000);
    getrusage(RUSAGE_SELF, &after);
    // A watch thread that keeps waking would switch hundreds of times in 300 ms.
    EXPECT_LT(after.ru_nvcsw - before.ru_nvcsw, 30);
    std::vector<std::string> lines = debug.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("hung up"), std::string::npos);
    // A frame for a line that is gone fails with the system's error code and is dropped.
    link.SendKey(0x11);
    EXPECT_EQ(debug.Lines().back(), "WriteFile Fail errorCode=5\r\n");
    EXPECT_EQ(debug.Lines().size(), 2u) << "one line for the whole frame";
    auto closed = std::async(std::launch::async, [&] { link.Close(); });
    ASSERT_EQ(closed.wait_for(std::chrono::seconds(5)), std::future_status::ready);
}

}  // namespace
}  // namespace dashview
