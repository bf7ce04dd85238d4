// tripsim against Dashview's SerialLink over a real pty: the records of a scenario arrive as
// TripRecords byte for byte, a refused record comes again, key frames are logged as their
// buttons, the loader takes an S-record stream and each failure option behaves as it says,
// the line goes away and comes back, captures replay. Where the display has to misbehave
// (lose acknowledgements) the link's own receive machine and frame handler stand in for it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "link/serial_link.h"
#include "link/trip_record.h"
#include "platform/clock.h"
#include "platform/debug_print.h"
#include "platform/wide_format.h"
#include "support/process_harness.h"
#include "tests/integration/tripsim/display_side.h"
#include "tools/tripsim/capture.h"
#include "tools/tripsim/record_verbs.h"
#include "tools/tripsim/script.h"
#include "tools/tripsim/srecord.h"
#include "tools/tripsim/stream_decoder.h"

namespace tripsim {
namespace {

using dashview::SerialLink;
using dashview::testing::ChildProcess;
using dashview::testing::TempDir;
using dashview::testing::WaitUntil;
using testing::DisplaySide;
using Records = std::vector<std::vector<uint8_t>>;

constexpr uint32_t kStartMs = 10000;

std::vector<uint8_t> Record(uint8_t type, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> r(3 + payload.size());
    r[0] = type;
    r[1] = static_cast<uint8_t>(payload.size() >> 8);
    r[2] = static_cast<uint8_t>(payload.size() & 0xFF);
    std::copy(payload.begin(), payload.end(), r.begin() + 3);
    return r;
}

// The records a script sends, in order, as the display's ring holds them.
Records ScriptRecords(const std::string& text) {
    Script script;
    ScriptError error;
    EXPECT_TRUE(ParseScript(text, "expected", script, error)) << error.ToString();
    Records records;
    for (const Step& s : script.steps)
        if (s.op == Step::Op::Send) records.push_back(Record(s.type, s.payload));
    return records;
}

// Dashview's link on the pty: opened as the program opens it (its watch thread sends the
// status request at once), and the records its ring has taken so far.
class Display {
  public:
    bool Open(const std::string& path) {
        link.SetPortName(dashview::Utf8ToUtf16(path));
        return WaitUntil(kStartMs, [&] { return link.Open(); });
    }
    const Records& Taken() {
        uint8_t slot[dashview::PacketRing::kSlotSize];
        while (link.ring().Pop(slot)) {
            dashview::TripRecordView view = dashview::ViewRecord(slot);
            taken_.push_back(Record(view.type, {view.payload.begin(), view.payload.end()}));
        }
        return taken_;
    }
    bool WaitForRecords(size_t count) {
        return WaitUntil(kStartMs, [&] { return Taken().size() >= count; });
    }
    void Forget() { taken_.clear(); }

    SerialLink link;

  private:
    Records taken_;
};

// Dashview's debug lines (the watch thread writes them), collected for a test's lifetime.
class DebugLines {
  public:
    DebugLines() {
        dashview::SetDebugSink([this](std::u16string_view line) {
            std::lock_guard<std::mutex> lock(lock_);
            text_ += dashview::Utf16ToUtf8(line);
        });
    }
    ~DebugLines() { dashview::SetDebugSink({}); }
    std::string Text() {
        std::lock_guard<std::mutex> lock(lock_);
        return text_;
    }

  private:
    std::mutex lock_;
    std::string text_;
};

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
    std::string ScriptPath() const { return dir_.File("scenario.tsim"); }

    TempDir dir_;
    ChildProcess board_;
    Display display_;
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
    StartBoard({"--model", "4", "--board-version", "2.10B"},
               "expect request within 10s\n" + records + "expect ack\n");
    ASSERT_TRUE(display_.Open(Link()));

    Records expected{Record(0xA0, IdentityPayload(4, "2.10B"))};
    for (const auto& r : ScriptRecords(records)) expected.push_back(r);
    expected.push_back(Record(0xA4, {0x00, 0x05}));  // the second pass of the repeat
    ASSERT_TRUE(display_.WaitForRecords(expected.size())) << Log();
    EXPECT_EQ(board_.Wait(kStartMs), 0) << Log();
    EXPECT_EQ(display_.Taken(), expected) << Log();
    EXPECT_EQ(display_.link.boardSeen(), 1);
    EXPECT_EQ(access(Link().c_str(), F_OK), -1) << "the link is removed at the end";
}

TEST_F(BoardTest, ARefusedRecordComesAgainAndIsStoredOnce) {
    DebugLines debug;
    StartBoard({}, "expect request within 10s\ncorrupt volume 3\nexpect nak\nexpect ack\n");
    ASSERT_TRUE(display_.Open(Link()));
    ASSERT_EQ(board_.Wait(kStartMs), 0) << Log();
    EXPECT_EQ(display_.Taken(),
              (Records{Record(0xA0, IdentityPayload(6, "1.00A")), Record(0xA3, {0x03})}));
    EXPECT_NE(debug.Text().find("CRC16 is not different("), std::string::npos) << debug.Text();
    EXPECT_NE(Log().find("<- ack A3 refused (02)"), std::string::npos) << Log();
    EXPECT_NE(Log().find("-> corrupt volume 3 (refused; sending 2)"), std::string::npos) << Log();
}

TEST_F(BoardTest, ATruncatedFrameIsLostWithWhatFollowsAndComesAgain) {
    DebugLines debug;
    StartBoard({"--ack-timeout", "200"},
               "expect request within 10s\ntruncate volume 3\nexpect ack\nvolume 4\n");
    ASSERT_TRUE(display_.Open(Link()));
    ASSERT_EQ(board_.Wait(kStartMs), 0) << Log();
    EXPECT_EQ(display_.Taken(), (Records{Record(0xA0, IdentityPayload(6, "1.00A")),
                                         Record(0xA3, {0x03}), Record(0xA3, {0x04})}));
    EXPECT_NE(Log().find("(truncated to 4 bytes)"), std::string::npos) << Log();
    // The half frame swallows the start of the first resend, which the display drops.
    EXPECT_NE(debug.Text().find("Packet Error2\r\n"), std::string::npos) << debug.Text();
}

TEST_F(BoardTest, AnUnansweredRecordIsSentAgainAfterTheTimeOut) {
    DisplaySide display;
    StartBoard({"--ack-timeout", "200"}, "expect request within 10s\nvolume 9\nexpect ack\n");
    display.DropAcks(0xA3, 1);
    ASSERT_TRUE(display.Open(Link(), kStartMs));
    display.SendStatusRequest();
    ASSERT_EQ(board_.Wait(kStartMs), 0) << Log();
    // Stored twice: the first sending was taken, only its acknowledgement went missing.
    Records records = display.TakeRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1], Record(0xA3, {0x09}));
    EXPECT_EQ(records[2], Record(0xA3, {0x09}));
    EXPECT_NE(Log().find("-> volume 9 (no answer; sending 2)"), std::string::npos) << Log();
}

TEST_F(BoardTest, ARecordNeverAcknowledgedIsGivenUpAfterTheRetries) {
    DisplaySide display;
    StartBoard({"--ack-timeout", "100", "--retries", "2"},
               "expect request within 10s\nvolume 9\nexpect ack\n");
    display.DropAcks(0xA3, 100);
    ASSERT_TRUE(display.Open(Link(), kStartMs));
    display.SendStatusRequest();
    EXPECT_EQ(board_.Wait(kStartMs), 1) << Log();
    EXPECT_NE(Log().find("gave up on 'volume 9' after 3 sendings (no answer)"), std::string::npos)
        << Log();
    EXPECT_NE(Log().find("EXPECTATION FAILED at " + ScriptPath() + ":3: expect ack"),
              std::string::npos)
        << Log();
}

TEST_F(BoardTest, KeyFramesAppearInTheLogAsTheirButtons) {
    StartBoard({},
               "expect request within 10s\nexpect key 0x52 within 10s\n"
               "expect key release within 10s\n");
    ASSERT_TRUE(display_.Open(Link()));
    ASSERT_TRUE(board_.WaitForOutput("expectation met: expect request", kStartMs)) << Log();
    display_.link.SendKey(0x52);
    display_.link.SendKey(0x40);
    ASSERT_EQ(board_.Wait(kStartMs), 0) << Log();
    EXPECT_NE(Log().find("<- key 0x52 (button 3, id 1004) [C0 AF 00 01 52"), std::string::npos)
        << Log();
    EXPECT_NE(Log().find("<- key 0x40 (release)"), std::string::npos) << Log();
    // The board acknowledges each key; the display stores those as 0xAF records.
    ASSERT_TRUE(display_.WaitForRecords(3));
    EXPECT_EQ(display_.Taken()[1], Record(0xAF, {0x01}));
    EXPECT_EQ(display_.Taken()[2], Record(0xAF, {0x01}));
}

TEST_F(BoardTest, AFailedExpectationEndsWithStatusOne) {
    StartBoard({}, "expect key 0x52 within 200ms\n");
    ASSERT_TRUE(display_.Open(Link()));
    EXPECT_EQ(board_.Wait(kStartMs), 1) << Log();
    EXPECT_NE(
        Log().find("EXPECTATION FAILED at " + ScriptPath() + ":1: expect key 0x52 within 200ms"),
        std::string::npos)
        << Log();
}

TEST_F(BoardTest, ABurstOutrunsTheRingWhichKeepsTheNewest) {
    // Unpaced on purpose: at the line's own rate the display keeps up.
    StartBoard({"--no-pacing"},
               "expect request within 10s\nburst\n  repeat 40\n    volume 1\n  end\n"
               "  volume 2\nend\nwait 300ms\n");
    ASSERT_TRUE(display_.Open(Link()));
    ASSERT_EQ(board_.Wait(kStartMs), 0) << Log();
    // Nobody drained the ring: of the 42 records the newest 29 wait.
    EXPECT_EQ(display_.link.ring().PendingCount(), dashview::PacketRing::kCapacity);
    Records records = display_.Taken();
    ASSERT_EQ(records.size(), 29u);
    EXPECT_EQ(records.back(), Record(0xA3, {0x02}));
    EXPECT_EQ(Log().find("sending 2"), std::string::npos) << "nothing in a burst is resent";
}

// The board's bytes as the capture shows them: for each chunk it wrote, the clock time and
// the bytes written up to and including it.
std::vector<std::pair<uint32_t, size_t>> BytesWrittenOverTime(const std::string& capture) {
    std::vector<tripsim::CaptureChunk> chunks;
    std::string why;
    EXPECT_TRUE(tripsim::ReadCapture(capture, chunks, why)) << why;
    std::vector<std::pair<uint32_t, size_t>> written;
    size_t total = 0;
    for (const tripsim::CaptureChunk& chunk : chunks) {
        if (chunk.direction != tripsim::Direction::Out) continue;
        total += chunk.bytes.size();
        written.emplace_back(chunk.ms, total);
    }
    return written;
}

TEST_F(BoardTest, TheLineIsPacedAtItsBaudRateUnlessToldNot) {
    // 57600 baud at 10 bits a byte: 5.76 bytes a millisecond. A burst of 100 volume records
    // is 800 bytes, which the line needs about 139 ms for.
    constexpr double kBytesPerMs = 57600.0 / 10 / 1000;
    const std::string script =
        "expect request within 10s\nburst\n  repeat 100\n    volume 1\n  end\nend\n";
    for (bool paced : {true, false}) {
        SCOPED_TRACE(paced ? "paced" : "--no-pacing");
        const std::string capture = dir_.File(paced ? "paced.cap" : "unpaced.cap");
        std::vector<std::string> options{"--capture", capture};
        if (!paced) options.push_back("--no-pacing");
        StartBoard(options, script);
        ASSERT_TRUE(display_.Open(Link()));
        ASSERT_EQ(board_.Wait(kStartMs), 0) << Log();
        display_.link.Close();
        const auto written = BytesWrittenOverTime(capture);
        ASSERT_FALSE(written.empty());
        const uint32_t first = written.front().first;
        ASSERT_GE(written.back().second, 800u + 13u) << "the identity answer and the burst";
        // Never ahead of the line: what a millisecond of line time carries, plus the chunk
        // of about a millisecond handed over at once and a millisecond of stamp rounding.
        bool aheadOfTheLine = false;
        for (const auto& [ms, total] : written)
            aheadOfTheLine |= total > (ms - first + 2) * kBytesPerMs + 8;
        EXPECT_EQ(aheadOfTheLine, !paced);
        if (paced) {
            EXPECT_GE(written.back().first - first, (written.back().second - 16) / kBytesPerMs);
        }
    }
}

TEST_F(BoardTest, TheLineGoesAwayAndComesBack) {
    DebugLines debug;
    StartBoard({},
               "expect request within 10s\nvolume 1\nunplug 300ms\n"
               "expect request within 10s\nvolume 2\n");
    ASSERT_TRUE(display_.Open(Link()));
    ASSERT_TRUE(display_.WaitForRecords(2)) << Log();
    // The link notices the hang-up once; then it is opened again, as the link supervision
    // does, on the same path with a new pair behind it.
    ASSERT_TRUE(WaitUntil(kStartMs, [&] {
        return debug.Text().find("hung up") != std::string::npos;
    })) << debug.Text();
    display_.link.Close();
    ASSERT_TRUE(display_.Open(Link())) << Log();
    ASSERT_EQ(board_.Wait(kStartMs), 0) << Log();
    Records records = display_.Taken();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[2], Record(0xA0, IdentityPayload(6, "1.00A")));
    EXPECT_EQ(records[3], Record(0xA3, {0x02}));
    EXPECT_NE(Log().find("line closed (unplugged)"), std::string::npos);
    EXPECT_NE(Log().find("line open again"), std::string::npos);
}

// Runs body in a child process as an ordinary user (nobody when this test runs as root, since
// root opens an exclusive tty anyway); the child's exit status, or -1.
int AsOrdinaryUser(int (*body)(const char*), const char* path) {
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            if (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
                setresuid(kNobody, kNobody, kNobody) != 0)
                _exit(90);
        }
        _exit(body(path));
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A display that makes the line exclusive, as its port does, and dies without undoing it.
int OpenExclusiveAndDie(const char* path) {
    int fd = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return 1;
    if (ioctl(fd, TIOCEXCL) != 0) return 2;
    return 0;  // the descriptor is closed by the exit, exclusivity left on
}

// The display started again: opens the line within 10 s (its own retries), 0 when it did.
int OpenWithin10s(const char* path) {
    for (int i = 0; i < 200; ++i) {
        int fd = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd >= 0) return 0;
        if (errno != EBUSY) return 3;
        timespec pause{0, 50 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    return 4;  // still busy
}

// On a serial device the kernel forgets the exclusivity at the last close; tripsim keeps its
// pty's slave open, so it forgets it for the display, or a crashed display (a watchdog kill)
// would lock its restart out of the line for good.
TEST_F(BoardTest, ADisplayThatDiedHoldingTheLineExclusivelyDoesNotLockItsRestartOut) {
    StartBoard({});
    ASSERT_TRUE(WaitUntil(kStartMs, [&] { return access(Link().c_str(), F_OK) == 0; })) << Log();
    char slave[PATH_MAX];
    ASSERT_NE(realpath(Link().c_str(), slave), nullptr);
    if (geteuid() == 0) {
        ASSERT_EQ(chmod(slave, 0666), 0);
    }
    ASSERT_EQ(AsOrdinaryUser(OpenExclusiveAndDie, slave), 0);
    EXPECT_EQ(AsOrdinaryUser(OpenWithin10s, slave), 0) << "4: the line stayed exclusive";
}

TEST_F(BoardTest, NoiseAndCorruptedFramesAreRecoveredByResending) {
    std::string records;
    for (int i = 1; i <= 12; ++i) records += "volume " + std::to_string(i) + "\n";
    StartBoard(
        {"--noise-rate", "1", "--corrupt-rate", "0.4", "--ack-timeout", "200", "--retries", "10"},
        "expect request within 10s\n" + records);
    ASSERT_TRUE(display_.Open(Link()));
    ASSERT_EQ(board_.Wait(20000), 0) << Log();
    Records got = display_.Taken();
    // The identity answer may itself have been corrupted and resent while the first volumes
    // went out, so it may land after them; the volumes come once each and in order, every
    // corrupted sending refused by the display.
    const auto identities =
        std::count_if(got.begin(), got.end(), [](const auto& r) { return r.at(0) == 0xA0; });
    EXPECT_EQ(identities, 1);
    got.erase(std::remove_if(got.begin(), got.end(), [](const auto& r) { return r.at(0) == 0xA0; }),
              got.end());
    EXPECT_EQ(got, ScriptRecords(records)) << Log();
    EXPECT_NE(Log().find("(CRC corrupted)"), std::string::npos) << Log();
    EXPECT_NE(Log().find("noise, "), std::string::npos) << Log();
}

TEST_F(BoardTest, ACaptureReplaysTheSameRecords) {
    const std::string records = "volume 4\ntext mode 114 \"한글\"\nclimate driver 20.0 fan 1\n";
    StartBoard({"--capture", dir_.File("drive.cap")}, "expect request within 10s\n" + records);
    ASSERT_TRUE(display_.Open(Link()));
    ASSERT_EQ(board_.Wait(kStartMs), 0) << Log();
    Records first = display_.Taken();
    ASSERT_EQ(first.size(), 4u);
    display_.link.Close();
    display_.Forget();

    ChildProcess replay;
    ASSERT_TRUE(replay.Start({TRIPSIM_PATH, "--pty", Link(), "--replay", dir_.File("drive.cap")},
                             {}, dir_.File("replay.log")));
    // The replay keeps its timeline from the display's first bytes (the status request).
    ASSERT_TRUE(display_.Open(Link()));
    ASSERT_TRUE(display_.WaitForRecords(4)) << replay.Output();
    EXPECT_EQ(replay.Wait(kStartMs), 0) << replay.Output();
    EXPECT_EQ(display_.Taken(), first);
}

TEST_F(BoardTest, AFastReplayDropsThePauses) {
    StartBoard({"--capture", dir_.File("slow.cap")},
               "expect request within 10s\nvolume 1\nwait 2s\nvolume 2\n");
    ASSERT_TRUE(display_.Open(Link()));
    ASSERT_EQ(board_.Wait(kStartMs), 0) << Log();
    display_.link.Close();
    display_.Forget();

    ChildProcess replay;
    ASSERT_TRUE(
        replay.Start({TRIPSIM_PATH, "--pty", Link(), "--replay", dir_.File("slow.cap"), "--fast"},
                     {}, dir_.File("replay.log")));
    ASSERT_TRUE(display_.Open(Link()));
    // All three records well before the two seconds the original run paused.
    ASSERT_TRUE(WaitUntil(1500, [&] { return display_.Taken().size() >= 3; })) << replay.Output();
    EXPECT_EQ(display_.Taken()[2], Record(0xA3, {0x02}));
    EXPECT_EQ(replay.Wait(kStartMs), 0);
}

TEST_F(BoardTest, ARealDeviceIsUsedInPlaceOfAPty) {
    // A pty pair of the test's own stands for the serial device; the test holds the far end
    // and plays the display with bare frames.
    dashview::testing::PtyPair device(dir_.File("ttyUSB0"));
    ASSERT_TRUE(device.Ok());
    dir_.Write("device.tsim", "expect request within 10s\nburst\n  volume 5\nend\n");
    ASSERT_TRUE(board_.Start({TRIPSIM_PATH, "--device", dir_.File("ttyUSB0"), "--model", "8",
                              "--script", dir_.File("device.tsim")},
                             {}, dir_.File("board.log")));
    ASSERT_TRUE(board_.WaitForOutput("board of model 8", kStartMs)) << Log();
    ASSERT_TRUE(device.Write({0xC0, 0xA0, 0x00, 0x01, 0xFF, 0xB4, 0x9D, 0xCA}));
    std::vector<DecodedFrame> frames;
    StreamDecoder decoder([&](const DecodedFrame& f) { frames.push_back(f); },
                          [](const DroppedBytes&) {});
    auto frameOf = [&](uint8_t type) -> const DecodedFrame* {
        for (const DecodedFrame& f : frames)
            if (f.type == type) return &f;
        return nullptr;
    };
    auto readUntil = [&](uint8_t type) {
        return WaitUntil(kStartMs, [&] {
            std::vector<uint8_t> bytes = device.Read(50);
            decoder.Feed(bytes.data(), bytes.size());
            return frameOf(type) != nullptr;
        });
    };
    ASSERT_TRUE(readUntil(0xA0)) << Log();
    EXPECT_EQ(frameOf(0xA0)->payload, IdentityPayload(8, "1.00A"));
    ASSERT_TRUE(device.Write({0xC0, 0xA0, 0x00, 0x01, 0x01, 0xAA, 0x6C, 0xCA}));  // ack A0
    ASSERT_TRUE(readUntil(0xA3)) << Log();
    EXPECT_EQ(frameOf(0xA3)->payload, std::vector<uint8_t>{0x05});
    EXPECT_EQ(board_.Wait(kStartMs), 0) << Log();
    EXPECT_EQ(access(dir_.File("ttyUSB0").c_str(), F_OK), 0) << "a device path is not removed";
}

TEST_F(BoardTest, TwoBoardsRunAtOnce) {
    ChildProcess other;
    ASSERT_TRUE(other.Start({TRIPSIM_PATH, "--pty", dir_.File("line2"), "--model", "8"}, {},
                            dir_.File("other.log")));
    StartBoard({"--model", "4", "--stay"});
    Display second;
    ASSERT_TRUE(display_.Open(Link()));
    ASSERT_TRUE(second.Open(dir_.File("line2")));
    ASSERT_TRUE(display_.WaitForRecords(1)) << Log();
    ASSERT_TRUE(second.WaitForRecords(1)) << other.Output();
    EXPECT_EQ(display_.Taken()[0], Record(0xA0, IdentityPayload(4, "1.00A")));
    EXPECT_EQ(second.Taken()[0], Record(0xA0, IdentityPayload(8, "1.00A")));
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

// The firmware loader against the link's update exchange.
class LoaderBoardTest : public ::testing::Test {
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

    // The exchange as the display runs it: start, each block (sent again after every 1000 ms
    // of clock time without an acknowledgement; the fourth time-out in all ends it), end.
    // True when every block was acknowledged.
    bool Update(SerialLink& link, int& timeouts, const std::function<void()>& afterStart = {}) {
        dashview::Event& ack = dashview::UpdateAckEvent();
        ack.Reset();
        link.SendUpdateStart();
        ack.Wait(1000);
        if (afterStart) afterStart();
        timeouts = 0;
        for (const auto& block : blocks_) {
            link.SendUpdateData(block.data(), block.size());
            while (!ack.Wait(1000)) {
                if (timeouts == 3) return false;
                ++timeouts;
                link.SendUpdateData(block.data(), block.size());
            }
        }
        link.SendUpdateEnd();
        return true;
    }

    std::string text_;
    std::vector<std::vector<uint8_t>> blocks_;
};

struct LoaderCase {
    std::vector<std::string> options;
    bool succeeds;
    int timeouts;
    size_t recordsWritten;
    const char* logText;
};

TEST_F(LoaderBoardTest, EachLoaderModeProducesTheBehaviourItNames) {
    const LoaderCase cases[] = {
        {{}, true, 0, 6, "update end: 6 records written"},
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
        std::string name = c.options.empty() ? "no failure" : c.options[0] + " " + c.options[1];
        TempDir dir;
        ChildProcess board;
        Display display;
        std::vector<std::string> argv{TRIPSIM_PATH, "--pty",        dir.File("line"),
                                      "--stay",     "--loader-out", dir.File("received.s19")};
        argv.insert(argv.end(), c.options.begin(), c.options.end());
        ASSERT_TRUE(board.Start(argv, {}, dir.File("board.log")));
        ASSERT_TRUE(display.Open(dir.File("line"))) << name;
        ASSERT_TRUE(display.WaitForRecords(1)) << name;  // the identity answer
        int timeouts = 0;
        EXPECT_EQ(Update(display.link, timeouts), c.succeeds) << name << "\n" << board.Output();
        EXPECT_EQ(timeouts, c.timeouts) << name;
        ASSERT_TRUE(board.WaitForOutput(c.logText, kStartMs)) << name << "\n" << board.Output();
        board.Kill();
        board.Wait(kStartMs);
        std::vector<std::vector<uint8_t>> written;
        std::string why;
        EXPECT_TRUE(TextToBlocks(dir.Read("received.s19"), written, why)) << why;
        EXPECT_EQ(written.size(), c.recordsWritten) << name;
        // The output file equals the update file's payload whenever the update succeeded.
        if (c.succeeds) {
            EXPECT_EQ(dir.Read("received.s19"), text_) << name;
        }
    }
}

TEST_F(LoaderBoardTest, TheScriptHoldsItsRecordsWhileTheLoaderRuns) {
    // In update mode the display takes any frame whose first payload byte is 1 for the
    // acknowledgement of its block: a "volume 1" sent now would stand in for the reply the
    // loader leaves out, and the display would not send block 1 again.
    TempDir dir;
    ChildProcess board;
    Display display;
    dir.Write("scenario.tsim", "expect request within 10s\nwait 300ms\nvolume 1\n");
    ASSERT_TRUE(board.Start({TRIPSIM_PATH, "--pty", dir.File("line"), "--loader-drop", "1",
                             "--script", dir.File("scenario.tsim")},
                            {}, dir.File("board.log")));
    ASSERT_TRUE(display.Open(dir.File("line")));
    ASSERT_TRUE(display.WaitForRecords(1)) << board.Output();
    int timeouts = 0;
    EXPECT_TRUE(Update(display.link, timeouts, [&] {
        EXPECT_TRUE(board.WaitForOutput("the loader runs; the script waits", kStartMs))
            << board.Output();
    }));
    EXPECT_EQ(timeouts, 1) << board.Output();
    // Once the update has ended the record goes out. (The reply to the update end comes
    // after the display has left update mode, so its ring holds that reply too.)
    ASSERT_TRUE(WaitUntil(kStartMs, [&] {
        const Records& r = display.Taken();
        return std::find(r.begin(), r.end(), Record(0xA3, {0x01})) != r.end();
    })) << board.Output();
    EXPECT_EQ(board.Wait(kStartMs), 0) << board.Output();
}

}  // namespace
}  // namespace tripsim
