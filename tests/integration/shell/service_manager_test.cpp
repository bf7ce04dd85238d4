// The real Dashview under a service manager: the test holds the manager's end of the notify
// protocol (a datagram socket in its own folder, named by NOTIFY_SOCKET) and checks what the
// program says there, with the board on a pty (tripsim, or the test itself as the board).
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "integration/shell/head_unit.h"
#include "support/board_frames.h"
#include "support/notify_socket.h"

namespace dashview::shell_test {
namespace {

using testing::NotifyMessage;
using testing::NotifySocket;

// The manager's watchdog period for these runs: fed every half of it.
constexpr uint64_t kWatchdogUsec = 1'000'000;
constexpr uint32_t kFeedMs = 500;

class ServiceManager : public HeadUnit {
  protected:
    // Dashview with the usual test settings and env on top. With ownWatchdog the manager's
    // watchdog names the program's own pid (WATCHDOG_PID), as systemd sets it for a main process.
    std::unique_ptr<ChildProcess> StartUnderManager(std::vector<std::string> env,
                                                    bool ownWatchdog) {
        std::vector<std::string> all{"QT_QPA_PLATFORM=offscreen",
                                     "DASHVIEW_MESSAGEBOX=log",
                                     "DASHVIEW_TIME_SCALE=" + std::string(kTimeScale),
                                     "DASHVIEW_REGISTRY=" + dir_.File("registry.reg"),
                                     "DBUS_SESSION_BUS_ADDRESS=" + address_,
                                     "XDG_RUNTIME_DIR=" + dir_.Path()};
        all.insert(all.end(), env.begin(), env.end());
        auto program = std::make_unique<ChildProcess>();
        const std::string file = dir_.File("app/Dashview");
        // The shell's pid becomes the program's: exec keeps it.
        std::vector<std::string> argv =
            ownWatchdog
                ? std::vector<std::string>{"/bin/sh", "-c",
                                           "WATCHDOG_PID=$$; export WATCHDOG_PID; exec \"$0\"",
                                           file}
                : std::vector<std::string>{file};
        EXPECT_TRUE(program->Start(argv, all, dir_.File("dashview.log")));
        return program;
    }
    std::vector<std::string> WatchdogEnv() const {
        return {manager_.Environment(), "WATCHDOG_USEC=" + std::to_string(kWatchdogUsec)};
    }
    // Whatever has arrived by now (nothing is waited for).
    std::vector<NotifyMessage> Drain() {
        std::vector<NotifyMessage> got;
        NotifyMessage m;
        while (manager_.Receive(&m, 0)) got.push_back(m);
        return got;
    }
    // The state letter of /proc/PID/stat ('T' stopped).
    static char ProcessState(int pid) {
        std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
        std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        size_t paren = stat.rfind(')');
        return paren == std::string::npos || paren + 2 >= stat.size() ? '?' : stat[paren + 2];
    }
    static size_t Counted(const std::vector<NotifyMessage>& messages, const std::string& line) {
        return static_cast<size_t>(std::count_if(
            messages.begin(), messages.end(), [&](const NotifyMessage& m) { return m.Has(line); }));
    }

    NotifySocket manager_{dir_.Path()};
};

TEST_F(ServiceManager, ReadyComesOnlyOnceTheBoardHasAnsweredTheStatusRequest) {
    ASSERT_TRUE(manager_.Ok());
    PtyPair board(line_);
    ASSERT_TRUE(board.Ok());
    auto program = StartUnderManager({manager_.Environment()}, true);
    // The first status request goes unanswered, and so does the one after the link check
    // re-opens the port: the window is up, the link open, but no board has answered.
    ASSERT_TRUE(program->WaitForOutput("threadWatchCnt=2\r\n", kWait)) << program->Output();
    std::vector<uint8_t> request;
    ASSERT_TRUE(testing::WaitUntil(kWait, [&] {
        std::vector<uint8_t> bytes = board.Read(50);
        request.insert(request.end(), bytes.begin(), bytes.end());
        return request.size() >= 16;  // both requests of 8 bytes
    }));
    std::vector<NotifyMessage> before = Drain();
    EXPECT_EQ(Counted(before, "READY=1"), 0u) << "ready before the board answered";

    // The board answers: model 6, version "1.00A".
    ASSERT_TRUE(board.Write(testing::Frame(0xA0, {0x06, '1', '.', '0', '0', 'A'})));
    std::vector<NotifyMessage> after;
    ASSERT_TRUE(manager_.ReceiveUntil("READY=1", &after, kWait)) << program->Output();
    EXPECT_EQ(after.back().pid, program->Pid()) << "sent by Dashview itself";
    EXPECT_EQ(Counted(after, "STATUS=Linked to the trip board (model 6, 1.00A)"), 1u);

    // The program runs on as ever; the close of its window is its normal end.
    ASSERT_TRUE(PumpFor([&] { return TitleExists(u"TRIP"); }));
    ASSERT_TRUE(FindWindow(u"TRIP").PostMessage(kWmClose, 0, 0));
    EXPECT_EQ(program->Wait(kWait), 0) << program->Output();
    std::vector<NotifyMessage> end = Drain();
    EXPECT_EQ(Counted(end, "STOPPING=1"), 1u);
    EXPECT_EQ(Counted(end, "READY=1"), 0u) << "ready only once";
}

// A status answer whose CRC is bad still shows that a board is there: the link check takes it,
// and the start-up is complete then, though no record has told the board's model.
TEST_F(ServiceManager, AStatusAnswerWithABadCrcMakesReadyAtTheLinkCheck) {
    ASSERT_TRUE(manager_.Ok());
    PtyPair board(line_);
    ASSERT_TRUE(board.Ok());
    auto program = StartUnderManager({manager_.Environment()}, true);
    ASSERT_TRUE(program->WaitForOutput("threadWatchCnt=1\r\n", kWait)) << program->Output();
    std::vector<uint8_t> answer = testing::Frame(0xA0, {0x06, '1', '.', '0', '0', 'A'});
    uint8_t& crc = answer[answer.size() - 2];  // the CRC's second byte, before the end marker
    crc ^= (crc ^ 0x01) == 0xC0 || (crc ^ 0x01) == 0xCA || (crc ^ 0x01) == 0xC5 ? 0x02 : 0x01;
    ASSERT_TRUE(board.Write(answer));
    std::vector<NotifyMessage> got;
    ASSERT_TRUE(manager_.ReceiveUntil("READY=1", &got, kWait)) << program->Output();
    EXPECT_NE(program->Output().find("CRC16 is not different"), std::string::npos)
        << program->Output();
    EXPECT_EQ(Count(program->Output(), "threadWatchCnt="), 1u) << "the link was not re-opened";
    for (const NotifyMessage& m : got)
        EXPECT_EQ(m.text.find("STATUS=Linked"), std::string::npos) << "no record named a model";
    program->Kill(SIGTERM);
    EXPECT_EQ(program->Wait(kWait), 0) << program->Output();
}

TEST_F(ServiceManager, TheWatchdogIsFedInRealTimeUntilTheProgramIsStoppedAndTermEndsIt) {
    ASSERT_TRUE(manager_.Ok());
    auto board = StartBoard(4);
    auto program = StartUnderManager(WatchdogEnv(), true);
    std::vector<NotifyMessage> start;
    ASSERT_TRUE(manager_.ReceiveUntil("READY=1", &start, kWait)) << program->Output();

    // Half the period of real time between two feeds: the program's 0.2 time scale changes
    // nothing (scaled it would be 100 ms, the other way round 2.5 s). A busy machine only makes
    // the gaps longer, so the lower bound is firm and the upper one generous.
    std::vector<std::chrono::steady_clock::time_point> fed;
    while (fed.size() < 7) {
        NotifyMessage m;
        ASSERT_TRUE(manager_.Receive(&m, kWait)) << program->Output();
        if (!m.Has("WATCHDOG=1")) continue;
        EXPECT_EQ(m.pid, program->Pid());
        fed.push_back(std::chrono::steady_clock::now());
    }
    const double meanMs =
        std::chrono::duration<double, std::milli>(fed.back() - fed.front()).count() /
        static_cast<double>(fed.size() - 1);
    EXPECT_GE(meanMs, kFeedMs * 0.8);
    EXPECT_LE(meanMs, kFeedMs * 3.0);

    // A program that does not run feeds nothing: a feed already on its way may still arrive,
    // then nothing for several periods.
    ASSERT_EQ(kill(program->Pid(), SIGSTOP), 0);
    ASSERT_TRUE(testing::WaitUntil(kWait, [&] { return ProcessState(program->Pid()) == 'T'; }));
    Drain();  // sent before the stop took hold
    NotifyMessage m;
    EXPECT_FALSE(manager_.Receive(&m, kFeedMs * 4)) << "fed while stopped: " << m.text;
    ASSERT_EQ(kill(program->Pid(), SIGCONT), 0);
    std::vector<NotifyMessage> resumed;
    EXPECT_TRUE(manager_.ReceiveUntil("WATCHDOG=1", &resumed, kWait));

    // The service's stop: the teardown says so, and the end is a normal one.
    program->Kill(SIGTERM);
    std::vector<NotifyMessage> stopping;
    EXPECT_TRUE(manager_.ReceiveUntil("STOPPING=1", &stopping, kWait)) << program->Output();
    EXPECT_EQ(program->Wait(kWait), 0) << program->Output();
}

// The feed comes from the UI thread's own loop, not from a thread of its own: while the UI
// thread sits in the start-up's two-second pause (real time here), nothing is fed, though the
// period is half a second.
TEST_F(ServiceManager, TheWatchdogIsFedOnlyWhileTheUiThreadsLoopTurns) {
    ASSERT_TRUE(manager_.Ok());
    auto board = StartBoard(6);
    std::vector<std::string> env = WatchdogEnv();
    env.push_back("DASHVIEW_TIME_SCALE=1");
    auto program = StartUnderManager(env, true);
    std::vector<NotifyMessage> first, second;
    ASSERT_TRUE(manager_.ReceiveUntil("WATCHDOG=1", &first, kWait)) << program->Output();
    const auto fedAt = std::chrono::steady_clock::now();
    ASSERT_TRUE(manager_.ReceiveUntil("WATCHDOG=1", &second, kWait)) << program->Output();
    const auto gap = std::chrono::steady_clock::now() - fedAt;
    EXPECT_GE(gap, std::chrono::milliseconds(1500)) << "fed while the UI thread was busy";
    // From then on the loop turns and feeds it every half period.
    std::vector<NotifyMessage> more;
    EXPECT_TRUE(manager_.ReceiveUntil("WATCHDOG=1", &more, kWait)) << program->Output();
    program->Kill(SIGTERM);
    EXPECT_EQ(program->Wait(kWait), 0) << program->Output();
}

TEST_F(ServiceManager, AWatchdogMeantForAnotherProcessIsNotFed) {
    ASSERT_TRUE(manager_.Ok());
    auto board = StartBoard(8);
    // The manager's watchdog is of pid 1, not of this program (what a child of a service sees).
    std::vector<std::string> env = WatchdogEnv();
    env.push_back("WATCHDOG_PID=1");
    auto program = StartUnderManager(env, false);
    std::vector<NotifyMessage> got;
    ASSERT_TRUE(manager_.ReceiveUntil("READY=1", &got, kWait)) << program->Output();
    // Several periods of a fed watchdog pass without a feed.
    NotifyMessage m;
    while (manager_.Receive(&m, kFeedMs * 4)) got.push_back(m);
    ASSERT_TRUE(PumpFor([&] { return TitleExists(u"TRIP"); }));
    ASSERT_TRUE(FindWindow(u"TRIP").PostMessage(kWmClose, 0, 0));
    EXPECT_EQ(program->Wait(kWait), 0) << program->Output();
    std::vector<NotifyMessage> end = Drain();
    got.insert(got.end(), end.begin(), end.end());
    EXPECT_EQ(Counted(got, "WATCHDOG=1"), 0u);
    EXPECT_EQ(Counted(got, "STOPPING=1"), 1u);
}

TEST_F(ServiceManager, WithoutANotifySocketNothingIsSentAndTheRunIsAsEver) {
    ASSERT_TRUE(manager_.Ok());
    auto board = StartBoard(6);
    // A watchdog period alone, with no socket to send to (as outside systemd).
    auto program = StartUnderManager({"NOTIFY_SOCKET=", "WATCHDOG_USEC=200000"}, true);
    ASSERT_TRUE(board->WaitForOutput("ack A0 accepted", kWait)) << board->Output();
    ASSERT_TRUE(PumpFor([&] { return TitleExists(u"TRIP"); }));
    ASSERT_TRUE(FindWindow(u"TRIP").PostMessage(kWmClose, 0, 0));
    EXPECT_EQ(program->Wait(kWait), 0) << program->Output();
    NotifyMessage m;
    EXPECT_FALSE(manager_.Receive(&m, 0)) << m.text;
    const std::string out = program->Output();
    EXPECT_EQ(out.find("Service"), std::string::npos) << out;
    EXPECT_EQ(Count(out, "threadWatchCnt=1\r\n"), 1u) << out;
}

// The files Dashview writes beside itself land in the state folder (its own setting first, then
// the service manager's first STATE_DIRECTORY); the program's folder is left as it was. In a
// build tree, without either, they stay beside the program.
TEST_F(ServiceManager, TripIniIsWrittenInTheStateFolderAndTheProgramsFolderIsLeftAlone) {
    struct Case {
        const char* name;
        std::vector<std::string> env;
        const char* folder;  // under the test's folder; null: beside the program
    };
    const Case cases[] = {
        {"own setting", {"DASHVIEW_STATE_DIR=@/own", "STATE_DIRECTORY="}, "own"},
        {"manager's list", {"DASHVIEW_STATE_DIR=", "STATE_DIRECTORY=@/lib:@/other"}, "lib"},
        {"both", {"DASHVIEW_STATE_DIR=@/own", "STATE_DIRECTORY=@/lib"}, "own"},
        {"neither", {"DASHVIEW_STATE_DIR=", "STATE_DIRECTORY="}, nullptr},
    };
    const std::string defaults("\x01\x21\x31\x00", 4);  // TRIP.ini written anew
    auto board = StartBoard(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* folder : {"own", "lib", "other"}) {
            std::filesystem::remove_all(dir_.File(folder));
            std::filesystem::create_directory(dir_.File(folder));
        }
        std::filesystem::remove(dir_.File("app/TRIP.ini"));
        std::vector<std::string> before;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.File("app")))
            before.push_back(entry.path().filename().string());
        std::sort(before.begin(), before.end());

        std::vector<std::string> env;
        for (std::string entry : c.env) {
            for (size_t at; (at = entry.find('@')) != std::string::npos;)
                entry.replace(at, 1, dir_.Path());
            env.push_back(entry);
        }
        auto program = StartUnderManager(env, false);
        ASSERT_TRUE(program->WaitForOutput("threadWatchCnt=1\r\n", kWait)) << program->Output();
        ASSERT_TRUE(PumpFor([&] { return TitleExists(u"TRIP"); }));
        ASSERT_TRUE(FindWindow(u"TRIP").PostMessage(kWmClose, 0, 0));
        EXPECT_EQ(program->Wait(kWait), 0) << program->Output();
        PumpFor([&] { return !TitleExists(u"TRIP"); });

        std::vector<std::string> after;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.File("app")))
            after.push_back(entry.path().filename().string());
        std::sort(after.begin(), after.end());
        if (c.folder) {
            EXPECT_EQ(after, before) << "the program's folder changed";
            EXPECT_EQ(dir_.Read(std::string(c.folder) + "/TRIP.ini"), defaults);
        } else {
            EXPECT_EQ(dir_.Read("app/TRIP.ini"), defaults);
        }
        for (const char* folder : {"own", "lib", "other"}) {
            if (c.folder && std::string(folder) == c.folder) continue;
            EXPECT_TRUE(std::filesystem::is_empty(dir_.File(folder))) << folder;
        }
    }
}

}  // namespace
}  // namespace dashview::shell_test
