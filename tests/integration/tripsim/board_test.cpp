// tripsim against Dashview's own receive path over a real pty: the records of a scenario
// arrive byte for byte, refused or lost acknowledgements bring a record again, key frames are
// logged as their buttons, the loader takes an S-record stream and each failure option
// behaves as it says, the line goes away and comes back, captures replay.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "support/process_harness.h"
#include "tests/integration/tripsim/display_side.h"
#include "tools/tripsim/record_verbs.h"
#include "tools/tripsim/script.h"
#include "tools/tripsim/srecord.h"

namespace tripsim {
namespace {

using dashview::testing::ChildProcess;
using dashview::testing::TempDir;
using testing::DisplaySide;

constexpr uint32_t kStartMs = 10000;

class BoardTest : public ::testing::Test {
  protected:
    // Starts tripsim on a pty behind dir_/line with the given options (and the script text,
    // when not empty, as dir_/scenario.tsim).
    void StartBoard(std::vector<std::string> options, const std::string& script = "") {
        std::vector<std::string> argv{TRIPSIM_PATH, "--pty", Link(), "--seed", "11"};
        if (!script.empty()) {
            dir_.Write("scenario.tsim", script);
            argv.push_back("--script");
            argv.push_back(dir_.File("scenario.tsim"));
        }
        argv.insert(argv.end(), options.begin(), options.end());
        ASSERT_TRUE(board_.Start(argv, {}, dir_.File("board.log")));
    }
    std::string Link() const { return dir_.File("line"); }
    std::string Log() const { return board_.Output(); }

    static std::vector<uint8_t> Record(uint8_t type, const std::vector<uint8_t>& payload) {
        std::vector<uint8_t> r(3 + payload.size());
        r[0] = type;
        r[1] = static_cast<uint8_t>(payload.size() >> 8);
        r[2] = static_cast<uint8_t>(payload.size() & 0xFF);
        std::copy(payload.begin(), payload.end(), r.begin() + 3);
        return r;
    }
    // The records a script sends, in order, as the display's ring holds them.
    static std::vector<std::vector<uint8_t>> ScriptRecords(const std::string& text) {
        Script script;
        ScriptError error;
        EXPECT_TRUE(ParseScript(text, "expected", script, error)) << error.ToString();
        std::vector<std::vector<uint8_t>> records;
        for (const Step& s : script.steps)
            if (s.op == Step::Op::Send) records.push_back(Record(s.type, s.payload));
        return records;
    }

    TempDir dir_;
    ChildProcess board_;
    DisplaySide display_;
};

TEST_F(BoardTest, AScenariosRecordsArriveAsTripRecordsByteForByte) {
    const std::string records =
        "clock 11:05\n"
        "volume 12\n"
        "source fm track 3\n"
        "radio fm 107.9 preset 2\n"
        "climate driver 22.5 passenger LOW fan 3 flow 2 outside -5 auto ac\n"
        "text mode 114 \"한강 드라이브\"\n"
        "text mode 115 file 12 \"바다 노래\" second \"여름밤\"\n"
        "text mode 86 kind 146 \"010-1234-5678\"\n"
        "status 37\n"
        "menu page 5 item 1 select 3 values 1,2,3\n"
        "disc current 3 loaded 1,3\n"
        "nav start\n"
        "key 7\n"
        "raw A2 C0 CA C5\n"  // every byte that is escaped on the line
        "repeat 2\n  play 0:05\nend\n";
    StartBoard({"--model", "4", "--version", "2.10B"},
               "expect request within 10s\n" + records + "expect ack\n");
    ASSERT_TRUE(display_.Open(Link(), kStartMs));
    display_.SendStatusRequest();

    std::vector<std::vector<uint8_t>> expected{Record(0xA0, IdentityPayload(4, "2.10B"))};
    for (const auto& r : ScriptRecords(records)) expected.push_back(r);
    expected.push_back(Record(0xA4, {0x00, 0x05}));  // the second pass of the repeat
    ASSERT_TRUE(display_.WaitForRecords(expected.size(), kStartMs)) << Log();
    EXPECT_EQ(board_.Wait(kStartMs), 0) << Log();
    EXPECT_EQ(display_.TakeRecords(), expected) << Log();
    EXPECT_EQ(display_.boardSeen(), 1);
    EXPECT_EQ(access(Link().c_str(), F_OK), -1) << "the link is removed at the end";
}

TEST_F(BoardTest, ARefusedRecordComesAgainAndIsStoredOnce) {
    StartBoard({}, "expect request within 10s\ncorrupt volume 3\nexpect nak\nexpect ack\n");
    ASSERT_TRUE(display_.Open(Link(), kStartMs));
    display_.SendStatusRequest();
    ASSERT_EQ(board_.Wait(kStartMs), 0) << Log();
    EXPECT_EQ(display_.TakeRecords(),
              (std::vector<std::vector<uint8_t>>{Record(0xA0, IdentityPayload(6, "1.00A")),
                                                 Record(0xA3, {0x03})}));
    EXPECT_NE(Log().find("<- ack A3 refused (02)"), std::string::npos) << Log();
    EXPECT_NE(Log().find("-> corrupt volume 3 (refused; sending 2)"), std::string::npos) << Log();
}

TEST_F(BoardTest, AnUnansweredRecordIsSentAgainAfterTheTimeOut) {
    StartBoard({"--ack-timeout", "200"}, "expect request within 10s\nvolume 9\nexpect ack\n");
    display_.DropAcks(0xA3, 1);
    ASSERT_TRUE(display_.Open(Link(), kStartMs));
    display_.SendStatusRequest();
    ASSERT_EQ(board_.Wait(kStartMs), 0) << Log();
    // Stored twice: the first sending was taken, only its acknowledgement went missing.
    std::vector<std::vector<uint8_t>> records = display_.TakeRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1], Record(0xA3, {0x09}));
    EXPECT_EQ(records[2], Record(0xA3, {0x09}));
    EXPECT_NE(Log().find("-> volume 9 (no answer; sending 2)"), std::string::npos) << Log();
}

TEST_F(BoardTest, ARecordNeverAcknowledgedIsGivenUpAfterTheRetries) {
    StartBoard({"--ack-timeout", "100", "--retries", "2"},
               "expect request within 10s\nvolume 9\nexpect ack\n");
    display_.DropAcks(0xA3, 100);
    ASSERT_TRUE(display_.Open(Link(), kStartMs));
    display_.SendStatusRequest();
    EXPECT_EQ(board_.Wait(kStartMs), 1) << Log();
    EXPECT_NE(Log().find("gave up on 'volume 9' after 3 sendings (no answer)"), std::string::npos)
        << Log();
    EXPECT_NE(Log().find("EXPECTATION FAILED at " + dir_.File("scenario.tsim") + ":3: expect ack"),
              std::string::npos)
        << Log();
}

TEST_F(BoardTest, KeyFramesAppearInTheLogAsTheirButtons) {
    StartBoard({},
               "expect request within 10s\nexpect key 0x52 within 10s\n"
               "expect key release within 10s\n");
    ASSERT_TRUE(display_.Open(Link(), kStartMs));
    display_.SendStatusRequest();
    ASSERT_TRUE(board_.WaitForOutput("expectation met: expect request", kStartMs)) << Log();
    display_.SendKey(0x52);
    display_.SendKey(0x40);
    ASSERT_EQ(board_.Wait(kStartMs), 0) << Log();
    EXPECT_NE(Log().find("<- key 0x52 (button 3, id 1004) [C0 AF 00 01 52"), std::string::npos)
        << Log();
    EXPECT_NE(Log().find("<- key 0x40 (release)"), std::string::npos) << Log();
    // The board acknowledges each key; the display stores those as 0xAF records.
    ASSERT_TRUE(display_.WaitForRecords(3, kStartMs));
    std::vector<std::vector<uint8_t>> records = display_.TakeRecords();
    EXPECT_EQ(records[1], Record(0xAF, {0x01}));
    EXPECT_EQ(records[2], Record(0xAF, {0x01}));
}

TEST_F(BoardTest, AFailedExpectationEndsWithStatusOne) {
    StartBoard({}, "expect key 0x52 within 200ms\n");
    ASSERT_TRUE(display_.Open(Link(), kStartMs));
    EXPECT_EQ(board_.Wait(kStartMs), 1) << Log();
    EXPECT_NE(Log().find("EXPECTATION FAILED at " + dir_.File("scenario.tsim") +
                         ":1: expect key 0x52 within 200ms"),
              std::string::npos)
        << Log();
}

TEST_F(BoardTest, ABurstOutrunsTheRingWhichKeepsTheNewest) {
    StartBoard({},
               "expect request within 10s\nburst\n  repeat 40\n    volume 1\n  end\n"
               "  volume 2\nend\nwait 300ms\n");
    ASSERT_TRUE(display_.Open(Link(), kStartMs));
    display_.SendStatusRequest();
    ASSERT_EQ(board_.Wait(kStartMs), 0) << Log();
    // Nobody drained the ring: of the 42 records the newest 29 wait.
    EXPECT_EQ(display_.Pending(), dashview::PacketRing::kCapacity);
    std::vector<std::vector<uint8_t>> records = display_.TakeRecords();
    ASSERT_EQ(records.size(), 29u);
    EXPECT_EQ(records.back(), Record(0xA3, {0x02}));
    EXPECT_EQ(Log().find("sending 2"), std::string::npos) << "nothing in a burst is resent";
}

TEST_F(BoardTest, TheLineGoesAwayAndComesBack) {
    StartBoard({},
               "expect request within 10s\nvolume 1\nunplug 300ms\n"
               "expect request within 10s\nvolume 2\n");
    ASSERT_TRUE(display_.Open(Link(), kStartMs));
    display_.SendStatusRequest();
    ASSERT_TRUE(display_.WaitForRecords(2, kStartMs)) << Log();
    ASSERT_TRUE(dashview::testing::WaitUntil(kStartMs, [&] { return display_.lost(); }));
    // The same path, a new pair behind it.
    ASSERT_TRUE(display_.Open(Link(), kStartMs)) << Log();
    display_.SendStatusRequest();
    ASSERT_EQ(board_.Wait(kStartMs), 0) << Log();
    std::vector<std::vector<uint8_t>> records = display_.TakeRecords();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[3], Record(0xA3, {0x02}));
    EXPECT_NE(Log().find("line closed (unplugged)"), std::string::npos);
    EXPECT_NE(Log().find("line open again"), std::string::npos);
}

TEST_F(BoardTest, NoiseAndCorruptedFramesAreRecoveredByResending) {
    std::string records;
    for (int i = 1; i <= 12; ++i) records += "volume " + std::to_string(i) + "\n";
    StartBoard(
        {"--noise-rate", "1", "--corrupt-rate", "0.4", "--ack-timeout", "200", "--retries", "10"},
        "expect request within 10s\n" + records);
    ASSERT_TRUE(display_.Open(Link(), kStartMs));
    display_.SendStatusRequest();
    ASSERT_EQ(board_.Wait(20000), 0) << Log();
    std::vector<std::vector<uint8_t>> got = display_.TakeRecords();
    std::vector<std::vector<uint8_t>> expected = ScriptRecords(records);
    // The identity answer may itself have been corrupted and resent; the volumes come once
    // each and in order, every corrupted sending refused by the display.
    got.erase(got.begin());
    EXPECT_EQ(got, expected) << Log();
    EXPECT_NE(Log().find("(CRC corrupted)"), std::string::npos) << Log();
    EXPECT_NE(Log().find("noise, "), std::string::npos) << Log();
}

TEST_F(BoardTest, ACaptureReplaysTheSameRecords) {
    const std::string records = "volume 4\ntext mode 114 \"한글\"\nclimate driver 20.0 fan 1\n";
    StartBoard({"--capture", dir_.File("drive.cap")}, "expect request within 10s\n" + records);
    ASSERT_TRUE(display_.Open(Link(), kStartMs));
    display_.SendStatusRequest();
    ASSERT_EQ(board_.Wait(kStartMs), 0) << Log();
    std::vector<std::vector<uint8_t>> first = display_.TakeRecords();
    ASSERT_EQ(first.size(), 4u);
    display_.Close();

    DisplaySide second;
    ChildProcess replay;
    ASSERT_TRUE(replay.Start({TRIPSIM_PATH, "--pty", Link(), "--replay", dir_.File("drive.cap")},
                             {}, dir_.File("replay.log")));
    ASSERT_TRUE(second.Open(Link(), kStartMs));
    second.SendStatusRequest();  // the replay keeps its timeline from the display's first bytes
    ASSERT_TRUE(second.WaitForRecords(4, kStartMs)) << replay.Output();
    EXPECT_EQ(replay.Wait(kStartMs), 0) << replay.Output();
    EXPECT_EQ(second.TakeRecords(), first);
}

TEST_F(BoardTest, TwoBoardsRunAtOnce) {
    ChildProcess other;
    ASSERT_TRUE(other.Start({TRIPSIM_PATH, "--pty", dir_.File("line2"), "--model", "8"}, {},
                            dir_.File("other.log")));
    StartBoard({"--model", "4", "--stay"});
    DisplaySide second;
    ASSERT_TRUE(display_.Open(Link(), kStartMs));
    ASSERT_TRUE(second.Open(dir_.File("line2"), kStartMs));
    display_.SendStatusRequest();
    second.SendStatusRequest();
    ASSERT_TRUE(display_.WaitForRecords(1, kStartMs)) << Log();
    ASSERT_TRUE(second.WaitForRecords(1, kStartMs)) << other.Output();
    EXPECT_EQ(display_.TakeRecords()[0], Record(0xA0, IdentityPayload(4, "1.00A")));
    EXPECT_EQ(second.TakeRecords()[0], Record(0xA0, IdentityPayload(8, "1.00A")));
    board_.Kill();
    EXPECT_EQ(board_.Wait(kStartMs), 0) << "a signal ends it cleanly";
    EXPECT_EQ(access(Link().c_str(), F_OK), -1);
}

TEST_F(BoardTest, AFileInThePlaceOfTheLinkIsLeftAlone) {
    dir_.Write("line", "not a link");
    StartBoard({});
    EXPECT_EQ(board_.Wait(kStartMs), 3);
    EXPECT_NE(Log().find("exists and is not a symlink"), std::string::npos) << Log();
    EXPECT_EQ(dir_.Read("line"), "not a link");
}

// The firmware loader against the display's update exchange.
class LoaderBoardTest : public BoardTest {
  protected:
    void SetUp() override {
        // The display's waits (1000 ms a block) run ten times faster.
        dashview::Clock::Get().SetScaled(0.1);
        for (uint32_t i = 0; i < 5; ++i)
            text_ += MakeRecordLine(i == 0 ? 0 : 2, 0x8000 + 16 * i,
                                    std::vector<uint8_t>(16, static_cast<uint8_t>(0x40 + i)));
        text_ += MakeRecordLine(8, 0x8000, {});
        std::string why;
        ASSERT_TRUE(TextToBlocks(text_, blocks_, why)) << why;
    }
    void TearDown() override { dashview::Clock::Get().SetReal(); }

    std::string text_;
    std::vector<std::vector<uint8_t>> blocks_;
};

TEST_F(LoaderBoardTest, AWellFormedStreamIsWrittenOutEqualToThePayload) {
    StartBoard({"--loader-out", dir_.File("received.s19"), "--stay"});
    ASSERT_TRUE(display_.Open(Link(), kStartMs));
    int timeouts = 0;
    EXPECT_TRUE(display_.Update(blocks_, &timeouts)) << Log();
    EXPECT_EQ(timeouts, 0);
    ASSERT_TRUE(board_.WaitForOutput("update end: 6 records written", kStartMs)) << Log();
    EXPECT_EQ(dir_.Read("received.s19"), text_);
}

struct LoaderCase {
    std::vector<std::string> options;
    bool succeeds;
    int timeouts;
    size_t recordsWritten;
    const char* logText;
};

TEST_F(LoaderBoardTest, EachFailureModeProducesTheBehaviourItNames) {
    const LoaderCase cases[] = {
        {{"--loader-nak", "all"}, false, 3, 0, "block 1 (sent 4 times): refused as asked"},
        {{"--loader-nak", "2"}, true, 1, 6, "block 2: refused as asked"},
        {{"--loader-drop", "all"},
         false,
         3,
         1,
         "no reply: block 1 (sent 4 times), already written"},
        {{"--loader-drop", "3"}, true, 1, 6, "no reply: block 3, reply left out as asked"},
        {{"--loader-silent-after", "2"},
         false,
         3,
         2,
         "block 3 (sent 4 times): loader has fallen silent"},
    };
    for (const LoaderCase& c : cases) {
        std::string name = c.options[0] + " " + c.options[1];
        TempDir dir;
        ChildProcess board;
        DisplaySide display;
        std::vector<std::string> argv{TRIPSIM_PATH, "--pty",        dir.File("line"),
                                      "--stay",     "--loader-out", dir.File("received.s19")};
        argv.insert(argv.end(), c.options.begin(), c.options.end());
        ASSERT_TRUE(board.Start(argv, {}, dir.File("board.log")));
        ASSERT_TRUE(display.Open(dir.File("line"), kStartMs)) << name;
        int timeouts = 0;
        EXPECT_EQ(display.Update(blocks_, &timeouts), c.succeeds) << name << "\n" << board.Output();
        EXPECT_EQ(timeouts, c.timeouts) << name;
        ASSERT_TRUE(board.WaitForOutput(c.logText, kStartMs)) << name << "\n" << board.Output();
        board.Kill();
        board.Wait(kStartMs);
        std::vector<std::vector<uint8_t>> written;
        std::string why;
        EXPECT_TRUE(TextToBlocks(dir.Read("received.s19"), written, why)) << why;
        EXPECT_EQ(written.size(), c.recordsWritten) << name;
        if (c.succeeds) {
            EXPECT_EQ(dir.Read("received.s19"), text_) << name;
        }
    }
}

}  // namespace
}  // namespace tripsim
