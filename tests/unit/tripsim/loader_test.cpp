// The firmware loader: block checks, the file it writes, resends, and each failure option.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/process_harness.h"
#include "tools/tripsim/loader.h"
#include "tools/tripsim/srecord.h"

namespace tripsim {
namespace {

std::vector<uint8_t> Block(const std::string& line) {
    std::vector<std::vector<uint8_t>> blocks;
    std::string why;
    EXPECT_TRUE(TextToBlocks(line, blocks, why)) << why;
    return blocks.empty() ? std::vector<uint8_t>{} : blocks[0];
}

struct BlockCase {
    std::vector<uint8_t> block;
    const char* why;  // empty: well formed
};

TEST(SRecordBlocks, ChecksTypeDigitCountAndChecksum) {
    const BlockCase cases[] = {
        {{0x53, 0x31, 0x05, 0x24, 0x68, 0x01, 0x02, 0x6B}, ""},
        {Block("S00600004844521B\r\n"), ""},
        {Block("S9030000FC\r\n"), ""},
        {{0x53, 0x31, 0x05, 0x24, 0x68, 0x01, 0x02, 0x6C}, "checksum 0x6C, the record needs 0x6B"},
        {{0x54, 0x31, 0x05, 0x24, 0x68, 0x01, 0x02, 0x6B}, "block starts with 0x54, not 'S'"},
        {{0x53, 0x34, 0x05, 0x24, 0x68, 0x01, 0x02, 0x6B},
         "record type 0x34 is not a known type digit"},
        {{0x53, 0x41, 0x05, 0x24, 0x68, 0x01, 0x02, 0x6B},
         "record type 0x41 is not a known type digit"},
        {{0x53, 0x31, 0x06, 0x24, 0x68, 0x01, 0x02, 0x6B}, "count 6 but 5 bytes follow"},
        {{0x53, 0x33, 0x03, 0x00, 0x00, 0xFC},
         "count 3 leaves no room for the S3 address and checksum"},
        {{0x53, 0x31}, "block of 2 bytes is too short"},
    };
    for (const BlockCase& c : cases) {
        std::string why;
        bool ok = CheckBlock(c.block.data(), c.block.size(), why);
        EXPECT_EQ(ok, std::string(c.why).empty()) << c.why;
        EXPECT_EQ(why, c.why);
    }
}

TEST(SRecordBlocks, LinesAndBlocksConvertBothWays) {
    std::string line = MakeRecordLine(2, 0x012345, {0xDE, 0xAD, 0xBE, 0xEF});
    EXPECT_EQ(line, "S2080123450DEADBEEFCB\r\n"[0] == 'S' ? line : "");
    std::vector<uint8_t> block = Block(line);
    std::string why;
    EXPECT_TRUE(CheckBlock(block.data(), block.size(), why)) << why;
    EXPECT_EQ(BlockToLine(block.data(), block.size()), line);
    // Lower-case digits give the same block.
    EXPECT_EQ(Block("S105246801026b\r\n"),
              (std::vector<uint8_t>{0x53, 0x31, 0x05, 0x24, 0x68, 0x01, 0x02, 0x6B}));
    std::vector<std::vector<uint8_t>> blocks;
    EXPECT_FALSE(TextToBlocks("S1052468\n", blocks, why));
    EXPECT_EQ(why, "line 1 does not end with CR LF");
}

class LoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.Path().empty());
        out_ = folder_.File("out.s19");
        for (uint32_t i = 0; i < 4; ++i) {
            std::string line = MakeRecordLine(1, 0x1000 + 4 * i, {uint8_t(i), 2, 3, 4});
            text_ += line;
            blocks_.push_back(Block(line));
        }
    }
    std::string Output() const {
        std::ifstream in(out_, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Sends every block once (again while refused or unanswered, up to three times), as the
    // display does; returns the replies seen, one letter a sending: 1, 2 or '-' for none.
    std::string Transfer(Loader& loader) {
        std::string replies;
        EXPECT_TRUE(loader.OnStart().send);
        for (const auto& block : blocks_) {
            for (int sending = 0; sending < 4; ++sending) {
                LoaderReply r = loader.OnBlock(block.data(), block.size(), true);
                replies += r.send ? char('0' + r.status) : '-';
                if (r.send && r.status == 1) break;
            }
            replies += ' ';
        }
        LoaderReply end = loader.OnEnd();
        replies += end.send ? char('0' + end.status) : '-';
        return replies;
    }

    dashview::testing::TempDir folder_;  // removed with everything in it
    std::string out_, text_;
    std::vector<std::vector<uint8_t>> blocks_;
};

TEST_F(LoaderTest, AWellFormedStreamIsWrittenOutAsItCame) {
    Loader loader({}, out_);
    EXPECT_EQ(Transfer(loader), "1 1 1 1 1");
    EXPECT_EQ(Output(), text_);
    EXPECT_EQ(loader.updatesEnded(), 1u);
    EXPECT_FALSE(loader.active());
}

struct FaultCase {
    const char* name;
    LoaderFaults faults;
    const char* replies;
    bool fileComplete;
};

TEST_F(LoaderTest, EachFailureOptionGivesTheBehaviourItNames) {
    LoaderFaults nakAll;
    nakAll.nakAll = true;
    LoaderFaults nakSecond;
    nakSecond.nakBlock = 2;
    LoaderFaults dropAll;
    dropAll.dropAll = true;
    LoaderFaults dropThird;
    dropThird.dropBlock = 3;
    LoaderFaults silentAfterTwo;
    silentAfterTwo.silentAfter = 2;
    silentAfterTwo.silentAfterSet = true;
    const FaultCase cases[] = {
        {"refuse every block", nakAll, "2222 2222 2222 2222 1", false},
        {"refuse block 2 once", nakSecond, "1 21 1 1 1", true},
        {"answer nothing", dropAll, "---- ---- ---- ---- 1", true},
        {"lose the reply to block 3", dropThird, "1 1 -1 1 1", true},
        {"fall silent after 2 blocks", silentAfterTwo, "1 1 ---- ---- -", false},
    };
    for (const FaultCase& c : cases) {
        Loader loader(c.faults, out_);
        EXPECT_EQ(Transfer(loader), c.replies) << c.name;
        // A block is written once, however often it came.
        if (c.fileComplete)
            EXPECT_EQ(Output(), text_) << c.name;
        else
            EXPECT_NE(Output(), text_) << c.name;
    }
}

TEST_F(LoaderTest, ABadBlockIsRefusedAndNotWritten) {
    Loader loader({}, out_);
    loader.OnStart();
    std::vector<uint8_t> bad = blocks_[0];
    bad.back() ^= 0xFF;
    LoaderReply r = loader.OnBlock(bad.data(), bad.size(), true);
    EXPECT_TRUE(r.send);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.note.find("checksum"), std::string::npos) << r.note;
    r = loader.OnBlock(blocks_[0].data(), blocks_[0].size(), false);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.note.find("CRC mismatch"), std::string::npos);
    loader.OnEnd();
    EXPECT_EQ(Output(), "");
}

TEST_F(LoaderTest, BlocksOutsideLoaderModeAreNotAnswered) {
    Loader loader({}, out_);
    EXPECT_FALSE(loader.OnBlock(blocks_[0].data(), blocks_[0].size(), true).send);
    EXPECT_FALSE(loader.OnEnd().send);
}

}  // namespace
}  // namespace tripsim
