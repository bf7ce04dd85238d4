// The transfer over a board stand-in that answers inside the send (so no time-out is a race):
// the frames sent, the debug lines, the percentages, the time-out counter over the whole
// transfer, the header CRC's three reads and the payloads that stop before anything is sent.
// The clock runs a thousand times faster.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "link/frame_handler.h"
#include "platform/clock.h"
#include "platform/wide_format.h"
#include "support/debug_capture.h"
#include "support/process_harness.h"
#include "support/update_file_builder.h"
#include "update/update_transfer.h"

namespace dashview {
namespace {

using testing::DebugCapture;
using testing::FirmwareText;
using testing::TempDir;
using testing::UpdateFileOf;

using Block = std::vector<uint8_t>;

// Answers each block at once through updateAckEvent, unless `answers` says no for this
// arrival (0-based block index, how often it came before).
class Board : public UpdateLink {
  public:
    std::function<bool(size_t block, int earlier)> answers = [](size_t, int) { return true; };
    bool answersStart = true;         // the loader's reply 01 to the update start
    std::vector<std::string> frames;  // "start", "end", or the block's index
    std::vector<Block> blocks;        // distinct blocks in order of first arrival

    void SendUpdateStart() override {
        frames.push_back("start");
        if (answersStart) UpdateAckEvent().Set();
    }
    void SendUpdateEnd() override { frames.push_back("end"); }
    void SendUpdateData(const uint8_t* block, size_t count) override {
        Block b(block, block + count);
        if (blocks.empty() || blocks.back() != b) {
            blocks.push_back(b);
            earlier_ = 0;
        } else {
            ++earlier_;
        }
        frames.push_back(std::to_string(blocks.size() - 1));
        if (answers(blocks.size() - 1, earlier_)) UpdateAckEvent().Set();
    }

  private:
    int earlier_ = 0;
};

class Transfer : public ::testing::Test {
  protected:
    void SetUp() override { Clock::Get().SetScaled(0.001); }
    void TearDown() override { Clock::Get().SetReal(); }

    bool Run(const std::string& fileBytes) {
        dir_.Write("VELO_PRJ.bin", fileBytes);
        return Run();
    }
    bool Run() {
        return RunUpdateTransfer(Utf8ToUtf16(path_), board_,
                                 [this](int p) { percents_.push_back(p); });
    }
    bool FileKept() const { return std::filesystem::exists(path_); }
    size_t Lines(const std::string& prefix) const {
        size_t n = 0;
        for (const auto& line : debug_.Lines()) n += line.rfind(prefix, 0) == 0;
        return n;
    }

    TempDir dir_;
    std::string path_ = dir_.File("VELO_PRJ.bin");
    Board board_;
    std::vector<int> percents_;
    DebugCapture debug_;
};

TEST_F(Transfer, TwoRecordsAreAcknowledgedInTurnAndTheFileGoes) {
    const std::string payload = "S105246801026B\r\nS9030000FC\r\n";
    ASSERT_TRUE(Run(UpdateFileOf(payload)));
    EXPECT_EQ(board_.frames, (std::vector<std::string>{"start", "0", "1", "end"}));
    ASSERT_EQ(board_.blocks.size(), 2u);
    EXPECT_EQ(board_.blocks[0], (Block{0x53, 0x31, 0x05, 0x24, 0x68, 0x01, 0x02, 0x6B}));
    EXPECT_EQ(board_.blocks[1], (Block{0x53, 0x39, 0x03, 0x00, 0x00, 0xFC}));
    std::vector<std::string> counters;
    for (const auto& line : debug_.Lines())
        if (line == "0\r\n" || line == "1\r\n") counters.push_back(line);
    EXPECT_EQ(counters, (std::vector<std::string>{"0\r\n", "1\r\n"}));
    // 14 units: (0 + 2) * 100 / 14 and (8 + 2) * 100 / 14, then 100.
    EXPECT_EQ(percents_, (std::vector<int>{14, 71, 100}));
    EXPECT_FALSE(FileKept());
}

TEST_F(Transfer, ALostAcknowledgementIsSentAgain) {
    board_.answers = [](size_t block, int earlier) { return !(block == 1 && earlier == 0); };
    ASSERT_TRUE(Run(UpdateFileOf(FirmwareText(3, 16))));
    EXPECT_EQ(board_.frames,
              (std::vector<std::string>{"start", "0", "1", "1", "2", "3", "4", "end"}));
    EXPECT_EQ(debug_.Count("WAIT_TIMEOUT cnt=1\r\n"), 1u);
    EXPECT_EQ(percents_.back(), 100);
    EXPECT_FALSE(FileKept());
}

TEST_F(Transfer, ABoardThatRefusesEveryBlockGetsThreeResendingsThenTheTransferFails) {
    board_.answers = [](size_t, int) { return false; };
    EXPECT_FALSE(Run(UpdateFileOf(FirmwareText(3, 16))));
    EXPECT_EQ(board_.frames, (std::vector<std::string>{"start", "0", "0", "0", "0"}));
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(debug_.Count("WAIT_TIMEOUT cnt=" + std::to_string(n) + "\r\n"), 1u);
    EXPECT_EQ(Lines("WAIT_TIMEOUT"), 3u);
    EXPECT_TRUE(FileKept());
}

TEST_F(Transfer, TheReplyToTheUpdateStartDoesNotAcknowledgeTheFirstBlock) {
    board_.answers = [](size_t block, int) { return block != 0; };
    EXPECT_FALSE(Run(UpdateFileOf(FirmwareText(1, 16))));
    EXPECT_EQ(board_.frames, (std::vector<std::string>{"start", "0", "0", "0", "0"}));
    EXPECT_EQ(debug_.Count("0\r\n"), 0u);
}

TEST_F(Transfer, TheTimeOutCounterRunsOverTheWholeTransfer) {
    // One lost reply each for the first four blocks: the fourth time-out ends it.
    board_.answers = [](size_t block, int earlier) { return !(block < 4 && earlier == 0); };
    EXPECT_FALSE(Run(UpdateFileOf(FirmwareText(6, 8))));
    EXPECT_EQ(board_.frames,
              (std::vector<std::string>{"start", "0", "0", "1", "1", "2", "2", "3"}));
    EXPECT_EQ(Lines("WAIT_TIMEOUT"), 3u);
    EXPECT_TRUE(FileKept());
}

TEST_F(Transfer, AWrongHeaderCrcIsReadThreeTimesAndNothingIsSent) {
    const std::string payload = FirmwareText(2, 4);
    const std::string file = UpdateFileOf(payload, /*wrongCrc=*/true);
    EXPECT_FALSE(Run(file));
    EXPECT_TRUE(board_.frames.empty());
    const uint16_t crc = Crc16(reinterpret_cast<const uint8_t*>(payload.data()), payload.size());
    char line[64];
    std::snprintf(line, sizeof line, "CRC16 is not different(%4x/%x%x)\r\n", crc,
                  static_cast<uint8_t>(file[44]), static_cast<uint8_t>(file[45]));
    EXPECT_EQ(debug_.Count(line), 3u);
    EXPECT_TRUE(FileKept());
}

TEST_F(Transfer, AMissingFileIsReportedWithItsErrorCode) {
    EXPECT_FALSE(Run());
    EXPECT_EQ(debug_.Count("update.mot CreateFile Fail ErrorCode=2\r\n"), 1u);
    EXPECT_TRUE(board_.frames.empty());
}

TEST_F(Transfer, AFileShorterThanItsHeaderSendsNothing) {
    EXPECT_FALSE(Run(std::string(45, '\0')));
    EXPECT_EQ(debug_.Count("UPDATE file has no header (45 bytes)\r\n"), 1u);
    EXPECT_TRUE(board_.frames.empty());
    EXPECT_TRUE(FileKept());
}

// A payload no memory holds (a sparse file of 8 TiB). The sanitizer's allocator reports such a
// request instead of failing it, so its build leaves this case out.
#ifndef DASHVIEW_SANITIZED
TEST_F(Transfer, APayloadTooLargeForMemoryIsRefusedBeforeAnythingIsSent) {
    dir_.Write("VELO_PRJ.bin", UpdateFileOf("S9030000FC\r\n"));
    std::filesystem::resize_file(path_, uint64_t{8} << 40);
    // However the system overcommits memory, this process may not map 8 TiB.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &before), 0);
    rlimit limited = before;
    limited.rlim_cur = std::min<rlim_t>(before.rlim_cur, rlim_t{64} << 30);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limited), 0);
    const bool sent = Run();
    setrlimit(RLIMIT_AS, &before);
    EXPECT_FALSE(sent);
    EXPECT_EQ(debug_.Count("UPDATE -Insufficient memory available\r\n"), 1u);
    EXPECT_TRUE(board_.frames.empty());
    EXPECT_TRUE(FileKept());
}
#endif

// The same payloads as the check's own table, through the whole transfer: nothing reaches
// the board (not even the update start, so the link stays out of update mode).
TEST_F(Transfer, PayloadsThatAreNotSRecordsStopBeforeTheStart) {
    struct Case {
        std::string payload;
        std::string line;
    } cases[] = {
        {"", "UPDATE payload has no S-record\r\n"},
        {"S105246801026B\r\nS", "UPDATE payload length 17 is odd\r\n"},
        {"S105246801026B\nS105246801026B\n",
         "UPDATE payload: the record at byte 0 does not end with CR LF\r\n"},
        {"S105246801026B\r\n\r\n", "UPDATE payload: no S-record at byte 16\r\n"},
        {"S10924680102\r\n", "UPDATE payload: the record at byte 0 runs past the end\r\n"},
        {"S3FF" + std::string(510, '0') + "\r\n",
         "UPDATE payload: count 255 of the record at byte 0 is above 43\r\n"},
    };
    for (const Case& c : cases) {
        debug_.Clear();
        board_.frames.clear();
        EXPECT_FALSE(Run(UpdateFileOf(c.payload))) << c.line;
        EXPECT_EQ(debug_.Count(c.line), 1u) << c.line;
        EXPECT_TRUE(board_.frames.empty()) << c.line;
        EXPECT_TRUE(FileKept()) << c.line;
    }
}

}  // namespace
}  // namespace dashview
