// The launcher end to end: its selection dialog runs in this process on the Qt backend
// (offscreen) and starts real programs beside it (the stand-ins, or the real Dashview with
// tripsim or a silent line on its port); the real Bootpick program where its own start
// matters. Expected values are the launcher's tables and texts.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "launcher/selection_dialog.h"
#include "launcher/selection_template.h"
#include "launcher_fixture.h"
#include "platform/wide_format.h"
#include "platform/window_system.h"
#include "support/notify_socket.h"

namespace dashview {
namespace {

using testing::ChildProcess;
using testing::kWait;
using testing::LauncherWorld;
using testing::NotifyMessage;
using testing::NotifySocket;
using testing::TempDir;

const std::string kRetryText = "트립보드 연동을 확인후 다시 선택 해주세요!";
const char* const kMissingProgramBox =
    "MessageBox \"ERROR\": 트립 파일을 찾을수 없습니다.\\n트립 파일을 확인해주세요!\r\n";

class Launcher : public LauncherWorld {
  protected:
    // The launcher as the head unit starts it, from its folder, with the command line for the
    // display program.
    std::unique_ptr<SelectionDialog> Launch(const std::u16string& commandLine = u"") {
        return std::make_unique<SelectionDialog>(LauncherSettings{LauncherPath(), commandLine});
    }
    std::string RunLine(const std::string& file) const {
        return "Run Application=" + Dir().File(file) + "\r\n";
    }
};

TEST_F(Launcher, TripDatDecidesWhetherAProgramStartsOrTheDialogShows) {
    struct Case {
        const char* name;
        std::optional<std::string> tripDat;  // none: no file
        std::vector<std::string> installed;  // the programs beside the launcher
        bool dialog;                         // the dialog shows and waits
        const char* started;                 // the program that starts, or null
        const char* line;                    // the debug line after "File Path=", or null
        const char* unstartable = nullptr;   // installed without the right to run it
    };
    const std::vector<std::string> all{"Dashview", "Trip_Beta", "Trip_Gamma", "Trip_Delta"};
    const Case cases[] = {
        {"holds 6", std::string("\x06"), all, false, "Dashview", nullptr},
        {"holds 4", std::string("\x04"), all, false, "Dashview", nullptr},
        {"holds 2", std::string("\x02"), all, false, "Trip_Delta", nullptr},
        {"holds 10", std::string("\x0A"), all, false, "Trip_Gamma", nullptr},
        {"holds 103", std::string("\x67"), all, false, "Trip_Beta", nullptr},
        {"holds 7", std::string("\x07"), all, false, nullptr, nullptr},
        {"holds 0", std::string(1, '\0'), all, false, nullptr, nullptr},
        {"holds 255, no programs", std::string("\xFF"), {}, false, nullptr, nullptr},
        {"holds 6, no program", std::string("\x06"), {}, false, nullptr, kMissingProgramBox},
        {"holds 2, cannot start", std::string("\x02"), all, false, nullptr,
         "CreateProcess is failed.\r\n", "Trip_Delta"},
        {"empty", std::string(), all, true, nullptr, "ReadFile is failed.\r\n"},
        {"missing", std::nullopt, all, true, nullptr, "CreateFile is failed.\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewFolder();
        InstallStandIns(c.installed);
        if (c.unstartable) {
            std::filesystem::permissions(
                Dir().File(c.unstartable),
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        }
        if (c.tripDat) WriteTripDat(*c.tripDat);
        debug_.Clear();

        auto launcher = Launch();
        EXPECT_EQ(launcher->Initialise(), c.dialog);
        EXPECT_EQ(launcher->Ended(), !c.dialog);
        std::vector<std::string> lines = debug_.Lines();
        // Font lines of the dialog's first creation are not the launcher's.
        std::erase_if(lines, [](const std::string& l) { return l.rfind("Font ", 0) == 0; });
        std::vector<std::string> expected{"File Path=" + Dir().File("Trip.dat") + "\r\n"};
        if (c.line) expected.push_back(c.line);
        if (c.started) expected.push_back(RunLine(std::string(c.started) + ".exe"));
        // The file is there, so the start counts as done whether or not it started.
        if (c.unstartable) expected.push_back(RunLine(std::string(c.unstartable) + ".exe"));
        EXPECT_EQ(lines, expected);

        Window& window = launcher->GetDialog()->GetWindow();
        EXPECT_EQ(window.Title(), u"BOOTPICK");
        EXPECT_TRUE(window.IsTopmost());
        EXPECT_EQ(window.IsVisible(), c.dialog);
        if (c.dialog) {
            EXPECT_EQ(window.Geometry(), (Rect{0, 0, ScreenWidth(), ScreenHeight()}));
            EXPECT_EQ(launcher->GetDialog()->ControlRect(kPictureControl), kPicturePlace);
            EXPECT_FALSE(launcher->GetDialog()->IsShown(kMessageLine));
        }
        if (c.started) {
            EXPECT_TRUE(WaitForStandInLog(std::string("started ") + c.started + " args=[]"))
                << StandInLog();
        }
        launcher.reset();
        CloseDisplayPrograms();
        if (!c.started) {
            EXPECT_EQ(StandInLog(), "") << "nothing was started";
        }
        if (c.tripDat) {
            EXPECT_EQ(TripDat(), *c.tripDat) << "the file is only read";
        }
        if (!c.tripDat) {
            EXPECT_FALSE(TripDatExists());
        }
    }
}

TEST_F(Launcher, ADisplayProgramLeftRunningIsAskedToCloseBeforeTheDialogShows) {
    InstallStandIns({"Trip_Beta"});
    ChildProcess left;
    ASSERT_TRUE(left.Start({Dir().File("Trip_Beta")}, {}, Dir().File("left.log")));
    ASSERT_TRUE(PumpFor([] { return static_cast<bool>(FindWindow(u"TRIP_KES")); }));
    auto launcher = Launch();
    ASSERT_TRUE(launcher->Initialise());
    EXPECT_TRUE(WaitForStandInLog("closed")) << StandInLog();
    EXPECT_EQ(left.Wait(kWait), 0);
    EXPECT_FALSE(FindWindow(u"TRIP_KES"));
}

TEST_F(Launcher, ConfirmWithNothingCheckedOnlySaysSo) {
    InstallStandIns({"Dashview", "Trip_Beta", "Trip_Gamma", "Trip_Delta"});
    auto launcher = Launch();
    ASSERT_TRUE(launcher->Initialise());
    debug_.Clear();
    ASSERT_TRUE(launcher->GetDialog()->Click(kConfirmButton));
    EXPECT_EQ(debug_.Lines(), std::vector<std::string>{"SelValue=0\r\n"});
    PumpWhile(300);
    EXPECT_TRUE(Heard(kWmCarSelMsg).empty());
    EXPECT_FALSE(launcher->Ended());
    EXPECT_TRUE(launcher->GetDialog()->GetWindow().IsVisible());
    EXPECT_EQ(StandInLog(), "");
    EXPECT_FALSE(TripDatExists());
}

// A sibling program is chosen; its answer to the announcement decides.
TEST_F(Launcher, TheAnswerToTheAnnouncementStoresTheChoiceOrAsksAgain) {
    struct Case {
        const char* rule;
        bool stored;       // Trip.dat holds the value and the launcher ends
        bool messageLine;  // the message line shows string 129
    };
    const Case cases[] = {
        {"1", true, false}, {"2", false, true}, {"3", false, false}, {"0", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        NewFolder();
        heard_.clear();
        InstallStandIns({"Trip_Beta"});
        SetStandInAnswer(c.rule);
        auto launcher = Launch();
        ASSERT_TRUE(launcher->Initialise());
        Dialog& dialog = *launcher->GetDialog();
        dialog.Click(1031);  // "K5"
        debug_.Clear();
        dialog.Click(kConfirmButton);
        EXPECT_TRUE(WaitForStandInLog("2024 101")) << StandInLog();
        const std::string answer = std::string("WM_CARINFO_MSG wParam=") + c.rule + ",lParam=0\r\n";
        ASSERT_TRUE(PumpFor([&] { return debug_.Count(answer) == 1; })) << debug_.Text();
        PumpWhile(100);
        EXPECT_EQ(debug_.Lines()[0], "SelValue=101\r\n");
        EXPECT_EQ(debug_.Lines()[1], RunLine("Trip_Beta.exe"));
        EXPECT_EQ(launcher->Ended(), c.stored);
        EXPECT_EQ(TripDat(), c.stored ? std::string("\x65") : std::string());
        EXPECT_EQ(TripDatExists(), c.stored);
        EXPECT_EQ(dialog.IsShown(kMessageLine), c.messageLine);
        EXPECT_EQ(Utf16ToUtf8(dialog.Text(kMessageLine)), c.messageLine ? kRetryText : "");
        launcher.reset();
        CloseDisplayPrograms();
    }
}

TEST_F(Launcher, EveryConfirmStartsAndAnnouncesAgainUntilTheAnswerFits) {
    InstallStandIns({"Trip_Beta", "Trip_Gamma"});
    SetStandInAnswer("match 9");
    auto launcher = Launch();
    ASSERT_TRUE(launcher->Initialise());
    Dialog& dialog = *launcher->GetDialog();
    dialog.Click(1035);  // "알페온": 10, the board says otherwise
    dialog.Click(kConfirmButton);
    ASSERT_TRUE(PumpFor([&] { return dialog.IsShown(kMessageLine); })) << debug_.Text();
    CloseDisplayPrograms();
    dialog.Click(1034);  // "라세티 프리미어": 9
    dialog.Click(kConfirmButton);
    ASSERT_TRUE(PumpFor([&] { return launcher->Ended(); })) << debug_.Text();
    EXPECT_EQ(TripDat(), std::string("\x09"));
    std::vector<WParam> announced;
    for (const auto& h : Heard(kWmCarSelMsg)) announced.push_back(h.wParam);
    EXPECT_EQ(announced, (std::vector<WParam>{10, 9}));
    EXPECT_EQ(debug_.Count(RunLine("Trip_Gamma.exe")), 2u);
}

TEST_F(Launcher, NoTripStores255AndCancelStoresNothing) {
    for (int button : {kNoTripButton, kCancelButton}) {
        SCOPED_TRACE(button);
        NewFolder();
        auto launcher = Launch();
        ASSERT_TRUE(launcher->Initialise());
        launcher->GetDialog()->Click(1033);
        launcher->GetDialog()->Click(button);
        EXPECT_TRUE(launcher->Ended());
        EXPECT_EQ(TripDatExists(), button == kNoTripButton);
        if (button == kNoTripButton) {
            EXPECT_EQ(TripDat(), std::string("\xFF"));
        }
        EXPECT_TRUE(Heard(kWmCarSelMsg).empty());
    }
}

TEST_F(Launcher, AConfirmationBeforeAnyAnnouncementStoresNothing) {
    auto launcher = Launch();
    ASSERT_TRUE(launcher->Initialise());
    ASSERT_TRUE(Broadcast(kWmCarInfoMsg, kCarInfoModelMatches, 0));
    ASSERT_TRUE(PumpFor([&] { return debug_.Count("WM_CARINFO_MSG wParam=1,lParam=0\r\n") == 1; }));
    EXPECT_FALSE(launcher->Ended());
    EXPECT_FALSE(TripDatExists());
}

TEST_F(Launcher, TheKeyboardChoosesAndConfirms) {
    InstallStandIns({"Trip_Beta"});
    SetStandInAnswer("1");
    auto launcher = Launch();
    ASSERT_TRUE(launcher->Initialise());
    Dialog& dialog = *launcher->GetDialog();
    EXPECT_EQ(dialog.FocusedControl(), kFirstModelRadio);
    // Down from "아반떼 MD" walks the template's order: 투산 IX, YF 1CD, 제네시스, 그랜져 5G, K5.
    for (int i = 0; i < 5; ++i) dialog.KeyPress(DialogKey::Down);
    EXPECT_TRUE(dialog.IsChecked(1031));
    EXPECT_EQ(dialog.FocusedControl(), 1031);
    dialog.KeyPress(DialogKey::Tab);
    EXPECT_EQ(dialog.FocusedControl(), kConfirmButton);
    dialog.KeyPress(DialogKey::Tab);
    dialog.KeyPress(DialogKey::BackTab);
    dialog.KeyPress(DialogKey::BackTab);
    EXPECT_EQ(dialog.FocusedControl(), 1031) << "back into the group at its checked button";
    dialog.KeyPress(DialogKey::Enter);  // on a radio button: the default button, 확인
    ASSERT_TRUE(PumpFor([&] { return launcher->Ended(); })) << debug_.Text();
    EXPECT_EQ(TripDat(), std::string("\x65"));
}

// The real Dashview and a real (simulated) trip board answer the launcher.
TEST_F(Launcher, K7StartsDashviewAnnounces6ASecondLaterAndABoardOfModel6StoresIt) {
    auto board = StartBoard(6);
    InstallDashview();
    auto launcher = Launch();
    ASSERT_TRUE(launcher->Initialise());
    Dialog& dialog = *launcher->GetDialog();
    dialog.Click(1033);  // "K7"
    const auto pressed = std::chrono::steady_clock::now();
    dialog.Click(kConfirmButton);
    ASSERT_TRUE(PumpFor([&] { return launcher->Ended(); })) << debug_.Text();
    EXPECT_EQ(debug_.Count(RunLine("Dashview.exe")), 1u);
    std::vector<testing::HeardBroadcast> announced = Heard(kWmCarSelMsg);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].wParam, 6u);
    const auto after =
        std::chrono::duration_cast<std::chrono::milliseconds>(announced[0].at - pressed).count();
    EXPECT_GE(after, 1000) << "one second after the start";
    EXPECT_LT(after, 6000) << "and not much more (a loaded machine may be slow to deliver)";
    EXPECT_EQ(debug_.Count("WM_CARINFO_MSG wParam=1,lParam=0\r\n"), 1u) << debug_.Text();
    EXPECT_EQ(TripDat(), std::string("\x06"));
    EXPECT_TRUE(static_cast<bool>(FindWindow(u"TRIP"))) << "Dashview goes on";
}

TEST_F(Launcher, ABoardOfAnotherModelOrNoBoardAsksAgain) {
    for (bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "no board" : "board of model 4");
        NewFolder();
        debug_.Clear();
        std::unique_ptr<ChildProcess> board;
        std::unique_ptr<testing::PtyPair> line;
        if (silent) {
            line = SilentLine();
        } else {
            board = StartBoard(4);
        }
        InstallDashview();
        auto launcher = Launch();
        ASSERT_TRUE(launcher->Initialise());
        Dialog& dialog = *launcher->GetDialog();
        dialog.Click(1033);  // "K7"
        dialog.Click(kConfirmButton);
        ASSERT_TRUE(PumpFor([&] { return dialog.IsShown(kMessageLine); })) << debug_.Text();
        EXPECT_EQ(Utf16ToUtf8(dialog.Text(kMessageLine)), kRetryText);
        EXPECT_GE(debug_.Count("WM_CARINFO_MSG wParam=2,lParam=0\r\n"), 1u);
        // Dashview ends by itself (another model, or the board unreachable); the dialog stays.
        EXPECT_TRUE(PumpFor([] { return !FindWindow(u"TRIP"); })) << debug_.Text();
        EXPECT_FALSE(launcher->Ended());
        EXPECT_TRUE(dialog.GetWindow().IsVisible());
        EXPECT_FALSE(TripDatExists());
    }
}

// The real program: one copy only, and the command line handed on.
class BootpickProgram : public LauncherWorld {
  protected:
    std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& args,
                                        const std::string& log,
                                        const std::vector<std::string>& env = {}) {
        if (!std::filesystem::exists(Dir().File("Bootpick")))
            std::filesystem::copy_file(BOOTPICK, Dir().File("Bootpick"));
        std::vector<std::string> argv{Dir().File("Bootpick")};
        argv.insert(argv.end(), args.begin(), args.end());
        auto program = std::make_unique<ChildProcess>();
        EXPECT_TRUE(program->Start(argv, env, Dir().File(log)));
        return program;
    }
    // Bootpick as a service's main process: the manager's socket, and its watchdog naming
    // Bootpick's own pid (the shell's pid is the program's after exec).
    std::unique_ptr<ChildProcess> StartAsService(const NotifySocket& manager) {
        if (!std::filesystem::exists(Dir().File("Bootpick")))
            std::filesystem::copy_file(BOOTPICK, Dir().File("Bootpick"));
        auto program = std::make_unique<ChildProcess>();
        EXPECT_TRUE(program->Start(
            {"/bin/sh", "-c", "WATCHDOG_PID=$$; export WATCHDOG_PID; exec \"$0\"",
             Dir().File("Bootpick")},
            {manager.Environment(), "WATCHDOG_USEC=10000000"}, Dir().File("bootpick.log")));
        return program;
    }
};

// A process's file: its program (exe) or its environment (environ, NUL-separated).
std::string ProcFile(int pid, const char* what) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/" + what);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}
std::vector<std::string> Environment(int pid) {
    std::vector<std::string> entries;
    std::string all = ProcFile(pid, "environ");
    for (size_t at = 0; at < all.size();) {
        size_t end = all.find('\0', at);
        if (end == std::string::npos) end = all.size();
        entries.push_back(all.substr(at, end - at));
        at = end + 1;
    }
    return entries;
}

TEST_F(BootpickProgram, TheDisplayProgramStartedTakesOverTheServiceBeforeBootpickEnds) {
    NotifySocket manager(Dir().Path());
    ASSERT_TRUE(manager.Ok());
    manager.HoldBarriers(true);
    InstallStandIns({"Dashview"});
    WriteTripDat("\x06");
    auto bootpick = StartAsService(manager);

    NotifyMessage handOver;
    ASSERT_TRUE(manager.Receive(&handOver, kWait)) << bootpick->Output();
    EXPECT_EQ(handOver.pid, bootpick->Pid()) << "sent by Bootpick";
    ASSERT_EQ(handOver.text.rfind("MAINPID=", 0), 0u) << handOver.text;
    const int child = std::stoi(handOver.text.substr(8));
    // The pid is the display program's: the file beside Bootpick, running.
    std::error_code error;
    EXPECT_EQ(std::filesystem::read_symlink("/proc/" + std::to_string(child) + "/exe", error),
              std::filesystem::path(Dir().File("Dashview")));
    EXPECT_TRUE(WaitForStandInLog("started Dashview args=[]")) << StandInLog();
    // The watchdog is the display program's once it is the main process: the pid of Bootpick
    // is not handed on with it.
    const std::vector<std::string> env = Environment(child);
    EXPECT_NE(std::find(env.begin(), env.end(), "WATCHDOG_USEC=10000000"), env.end());
    EXPECT_EQ(std::find_if(env.begin(), env.end(),
                           [](const std::string& e) { return e.rfind("WATCHDOG_PID=", 0) == 0; }),
              env.end());
    EXPECT_NE(std::find(env.begin(), env.end(), manager.Environment()), env.end());

    // The barrier: Bootpick waits until the manager has taken the hand-over.
    NotifyMessage barrier;
    ASSERT_TRUE(manager.Receive(&barrier, kWait)) << bootpick->Output();
    EXPECT_TRUE(barrier.Has("BARRIER=1")) << barrier.text;
    ASSERT_EQ(barrier.fds.size(), 1u);
    EXPECT_TRUE(bootpick->Running()) << "ended before the manager took the hand-over";
    for (int fd : barrier.fds) close(fd);
    EXPECT_EQ(bootpick->Wait(kWait), 0) << bootpick->Output();
    NotifyMessage more;
    EXPECT_FALSE(manager.Receive(&more, 0)) << more.text;
    EXPECT_EQ(kill(child, 0), 0) << "the display program lives on";
}

TEST_F(BootpickProgram, WhenNothingIsStartedTheServiceIsReadyBeforeBootpickEnds) {
    struct Case {
        const char* name;
        std::string tripDat;
        std::vector<std::string> installed;
    };
    const Case cases[] = {
        {"255, no trip", std::string("\xFF"), {"Dashview"}},
        {"7, no program of its own", std::string("\x07"), {"Dashview"}},
        {"6, the program missing", std::string("\x06"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewFolder();
        NotifySocket manager(Dir().Path());
        ASSERT_TRUE(manager.Ok());
        manager.HoldBarriers(true);
        InstallStandIns(c.installed);
        WriteTripDat(c.tripDat);
        auto bootpick = StartAsService(manager);
        NotifyMessage ready, barrier;
        ASSERT_TRUE(manager.Receive(&ready, kWait)) << bootpick->Output();
        EXPECT_EQ(ready.text, "READY=1");
        EXPECT_EQ(ready.pid, bootpick->Pid());
        ASSERT_TRUE(manager.Receive(&barrier, kWait)) << bootpick->Output();
        EXPECT_TRUE(barrier.Has("BARRIER=1")) << barrier.text;
        EXPECT_TRUE(bootpick->Running()) << "ended before the manager took its end";
        for (int fd : barrier.fds) close(fd);
        EXPECT_EQ(bootpick->Wait(kWait), 0) << bootpick->Output();
        EXPECT_EQ(StandInLog(), "") << "nothing was started";
    }
}

// Trip.dat is read from the state folder when one is configured (the one beside the program
// is not looked at), and from beside the program in a build tree.
TEST_F(BootpickProgram, TripDatIsReadFromTheStateFolder) {
    struct Case {
        const char* name;
        std::vector<std::string> env;
        const char* started;
    };
    const Case cases[] = {
        {"own setting", {"DASHVIEW_STATE_DIR=@", "STATE_DIRECTORY="}, "Trip_Beta"},
        {"manager's list", {"DASHVIEW_STATE_DIR=", "STATE_DIRECTORY=@:/nonexistent"}, "Trip_Beta"},
        {"neither", {"DASHVIEW_STATE_DIR=", "STATE_DIRECTORY="}, "Trip_Gamma"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewFolder();
        TempDir state;
        InstallStandIns({"Trip_Beta", "Trip_Gamma"});
        WriteTripDat("\x0A");             // beside the program: 10, Trip_Gamma
        state.Write("Trip.dat", "\x67");  // in the state folder: 103, Trip_Beta
        std::vector<std::string> env;
        for (std::string entry : c.env) {
            if (size_t at = entry.find('@'); at != std::string::npos)
                entry.replace(at, 1, state.Path());
            env.push_back(entry);
        }
        auto bootpick = Start({}, "bootpick.log", env);
        EXPECT_EQ(bootpick->Wait(kWait), 0) << bootpick->Output();
        EXPECT_TRUE(WaitForStandInLog(std::string("started ") + c.started + " args=[]"))
            << StandInLog();
        EXPECT_EQ(TripDat(), "\x0A") << "the file beside the program is only read";
        EXPECT_EQ(state.Read("Trip.dat"), "\x67");
        CloseDisplayPrograms();
    }
}

TEST_F(BootpickProgram, WithoutAServiceManagerNothingIsSent) {
    NotifySocket manager(Dir().Path());
    ASSERT_TRUE(manager.Ok());
    InstallStandIns({"Dashview"});
    WriteTripDat("\x06");
    auto bootpick = Start({}, "bootpick.log", {"NOTIFY_SOCKET=", "WATCHDOG_USEC=10000000"});
    EXPECT_EQ(bootpick->Wait(kWait), 0) << bootpick->Output();
    EXPECT_TRUE(WaitForStandInLog("started Dashview args=[]")) << StandInLog();
    NotifyMessage m;
    EXPECT_FALSE(manager.Receive(&m, 0)) << m.text;
}

TEST_F(BootpickProgram, ASecondCopySaysTheFirstRunsAndEnds) {
    auto first = Start({}, "first.log");
    ASSERT_TRUE(PumpFor([] { return static_cast<bool>(FindWindow(u"BOOTPICK")); }))
        << first->Output();
    auto second = Start({}, "second.log");
    EXPECT_EQ(second->Wait(kWait), 0);
    const std::string out = second->Output();
    EXPECT_NE(out.find("TRIP is already executing...\r\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("File Path="), std::string::npos) << "it reads nothing";
    EXPECT_TRUE(first->Running());
    // The system closes the first one's dialog: it ends, storing nothing.
    FindWindow(u"BOOTPICK").PostMessage(kWmClose, 0, 0);
    EXPECT_EQ(first->Wait(kWait), 0) << first->Output();
    EXPECT_FALSE(TripDatExists());
}

TEST_F(BootpickProgram, ACommandLineBeginningWith2HandsOn2) {
    struct Case {
        std::vector<std::string> args;
        const char* passed;
    };
    const Case cases[] = {{{"2x"}, "2"}, {{"2"}, "2"}, {{}, ""}, {{"x2"}, ""}, {{"1", "2"}, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passed);
        NewFolder();
        InstallStandIns({"Trip_Beta"});
        WriteTripDat("\x67");  // 103
        auto program = Start(c.args, "bootpick.log");
        EXPECT_EQ(program->Wait(kWait), 0) << program->Output();
        EXPECT_TRUE(WaitForStandInLog(std::string("started Trip_Beta args=[") + c.passed + "]"))
            << StandInLog();
        const std::string out = program->Output();
        EXPECT_EQ(out.find("Argument 2 executing...\r\n") != std::string::npos, *c.passed != 0)
            << out;
        EXPECT_NE(out.find("Run Application=" + Dir().File("Trip_Beta.exe") + "\r\n"),
                  std::string::npos)
            << out;
        CloseDisplayPrograms();
    }
}

}  // namespace
}  // namespace dashview
