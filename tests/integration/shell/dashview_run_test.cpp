// The real Dashview program end to end (the parts in head_unit.h): start-up, the launcher's
// questions, the link checks, one instance, hard keys, the hide notice and the screens.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "integration/shell/head_unit.h"
#include "support/reference_screenshot.h"

namespace dashview::shell_test {
namespace {

TEST_F(HeadUnit, AnsweringBoardOfTheAnnouncedModel) {
    auto board = StartBoard(4);
    auto program = StartDashview();
    ASSERT_TRUE(PumpFor([&] { return TitleExists(u"TRIP"); })) << program->Output();
    ASSERT_TRUE(Broadcast(kWmCarSelMsg, 0x104, 0));  // the launcher: model 4 (low byte)
    ASSERT_TRUE(PumpFor([&] { return !Answers().empty(); })) << program->Output();
    PumpWhile(2000);  // past the link check: no re-open, no other answer
    for (WParam answer : Answers()) EXPECT_EQ(answer, kCarInfoModelMatches);
    std::string out = program->Output();
    EXPECT_EQ(Count(out, "+++Execute Dashview.exe+++\r\n"), 1u) << out;
    EXPECT_EQ(Count(out, "Trip.exe(COM=COM4: ,Model=)\r\n"), 1u) << out;
    EXPECT_EQ(Count(out, "threadWatchCnt="), 1u) << out;
    EXPECT_TRUE(program->Running());

    // The system closes the window: a normal end.
    ASSERT_TRUE(FindWindow(u"TRIP").PostMessage(kWmClose, 0, 0));
    EXPECT_EQ(program->Wait(kWait), 0) << program->Output();
}

TEST_F(HeadUnit, EveryPresentIsASnapshotAndTheTestScreenIsOne) {
    auto board = StartBoard(8);
    std::filesystem::create_directory(dir_.File("shots"));
    auto program = StartDashview("dashview.log", {"DASHVIEW_SNAPSHOTS=" + dir_.File("shots")});
    ASSERT_TRUE(PumpFor([&] { return TitleExists(u"TRIP"); })) << program->Output();
    auto shots = [&] {
        size_t n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.File("shots")))
            n += entry.path().extension() == ".png";
        return n;
    };
    size_t before = shots();
    ASSERT_TRUE(FindWindow(u"TRIP").PostMessage(kWmTripTestNumber, 0, 0));
    EXPECT_TRUE(PumpFor([&] { return shots() > before; })) << program->Output();
    EXPECT_TRUE(program->Running());
    FindWindow(u"TRIP").PostMessage(kWmClose, 0, 0);
    EXPECT_EQ(program->Wait(kWait), 0);
}

TEST_F(HeadUnit, TraceWritesEveryDrawOfTheBackBufferAndEveryPlacement) {
    auto board = StartBoard(8);
    auto program = StartDashview("dashview.log", {}, {"--trace"});
    ASSERT_TRUE(PumpFor([&] { return TitleExists(u"TRIP"); })) << program->Output();
    EXPECT_TRUE(program->WaitForOutput("window hidden\n", kWait)) << program->Output();
    ASSERT_TRUE(FindWindow(u"TRIP").PostMessage(kWmTripTestNumber, 0, 0));
    EXPECT_TRUE(program->WaitForOutput("window 0,0 800x480 shown\n", kWait)) << program->Output();
    EXPECT_TRUE(program->WaitForOutput("bitmap ", kWait)) << program->Output();
    EXPECT_TRUE(program->WaitForOutput(" at 0,0 ", kWait)) << program->Output();
    FindWindow(u"TRIP").PostMessage(kWmClose, 0, 0);
    EXPECT_EQ(program->Wait(kWait), 0);
}

// The launcher may hand on "2"; it is no usage error and changes nothing.
TEST_F(HeadUnit, TheLaunchersArgument2IsTaken) {
    auto board = StartBoard(4);
    auto program = StartDashview("dashview.log", {}, {"2"});
    ASSERT_TRUE(PumpFor([&] { return TitleExists(u"TRIP"); })) << program->Output();
    EXPECT_EQ(program->Output().find("usage:"), std::string::npos);
    ASSERT_TRUE(FindWindow(u"TRIP").PostMessage(kWmClose, 0, 0));
    EXPECT_EQ(program->Wait(kWait), 0) << program->Output();
}

TEST_F(HeadUnit, AnUnknownArgumentIsAUsageError) {
    auto program = StartDashview("dashview.log", {}, {"--colour"});
    EXPECT_EQ(program->Wait(kWait), 64);
    EXPECT_NE(program->Output().find("usage: Dashview [--trace]"), std::string::npos);
}

TEST_F(HeadUnit, AStopOfTheServiceEndsLikeAClose) {
    auto board = StartBoard(6);
    auto program = StartDashview();
    ASSERT_TRUE(PumpFor([&] { return TitleExists(u"TRIP"); })) << program->Output();
    ASSERT_TRUE(program->WaitForOutput("threadWatchCnt=1\r\n", kWait));
    program->Kill(SIGTERM);
    EXPECT_EQ(program->Wait(kWait), 0) << program->Output();
    EXPECT_TRUE(PumpFor([&] { return !TitleExists(u"TRIP"); }));
}

TEST_F(HeadUnit, AnsweringBoardOfAnotherModelEndsTheProgram) {
    auto board = StartBoard(6);
    auto program = StartDashview();
    ASSERT_TRUE(PumpFor([&] { return TitleExists(u"TRIP"); })) << program->Output();
    ASSERT_TRUE(Broadcast(kWmCarSelMsg, 4, 0));
    EXPECT_EQ(program->Wait(kWait), 0) << program->Output();
    PumpWhile(200);
    ASSERT_FALSE(Answers().empty());
    for (WParam answer : Answers()) EXPECT_EQ(answer, kCarInfoModelDiffers);
    EXPECT_EQ(Count(program->Output(), "threadWatchCnt="), 1u);
}

TEST_F(HeadUnit, SilentBoardIsReopenedThreeTimesThenReported) {
    PtyPair silent(line_);
    ASSERT_TRUE(silent.Ok());
    auto start = std::chrono::steady_clock::now();
    auto program = StartDashview();
    ASSERT_TRUE(PumpFor([&] { return TitleExists(u"TRIP"); })) << program->Output();
    ASSERT_TRUE(Broadcast(kWmCarSelMsg, 4, 0));
    // When each start of the watch thread shows in the output, in seconds of program time.
    std::vector<double> opened;
    auto programSeconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
               0.2;
    };
    ASSERT_TRUE(PumpFor([&] {
        if (program->Output().find("threadWatchCnt=" + std::to_string(opened.size() + 1)) !=
            std::string::npos)
            opened.push_back(programSeconds());
        return !program->Running();
    })) << program->Output();
    double seconds = programSeconds() * 0.2;
    EXPECT_EQ(program->Wait(kWait), 2);
    // The link opens after the 2 s of the start-up; each re-open follows a link check, one
    // every 3 s (the 0.8 s pause before each re-open does not move the checks).
    ASSERT_GE(opened.size(), 3u);
    EXPECT_GE(opened[0], 2.0) << "the start-up waits 2 s (process start not counted)";
    EXPECT_NEAR(opened[1] - opened[0], 3.8, 1.5);
    EXPECT_NEAR(opened[2] - opened[1], 3.0, 1.5);
    std::string out = program->Output();
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(Count(out, "threadWatchCnt=" + std::to_string(n) + "\r\n"), 1u) << out;
    // The third re-open succeeds and is closed at once: its watch thread either got as far
    // as its count or found the port closed already.
    EXPECT_EQ(
        Count(out, "threadWatchCnt=4\r\n") + Count(out, "Error while creating ThreadWatchComm\r\n"),
        1u)
        << out;
    EXPECT_EQ(Count(out, "threadWatchCnt=5"), 0u);
    EXPECT_EQ(Count(out, "CreateFile is failed"), 0u);
    EXPECT_EQ(Count(out, "MessageBox \"ERROR\": Trip Board(CAN) 가\\n연동되지 않았습니다.\r\n"), 1u)
        << out;
    EXPECT_EQ(Count(out, "ERROR"), 1u) << out;
    EXPECT_EQ(Count(out, "컴포터가"), 0u);
    // 2 s before the link opens, then three periods of 3 s (and the 0.8 s pauses), scaled.
    EXPECT_GE(seconds, (2.0 + 9.0) * 0.2);
    PumpWhile(200);
    EXPECT_EQ(Answers(), std::vector<WParam>{kCarInfoModelDiffers});
}

TEST_F(HeadUnit, SilentBoardWithoutTheLauncherSendsNoAnswer) {
    PtyPair silent(line_);
    auto program = StartDashview();
    EXPECT_EQ(program->Wait(kWait), 2) << program->Output();
    PumpWhile(200);
    EXPECT_TRUE(Answers().empty());
}

TEST_F(HeadUnit, PortThatCannotBeOpenedAgainIsReported) {
    auto silent = std::make_unique<PtyPair>(line_);
    auto program = StartDashview();
    ASSERT_TRUE(program->WaitForOutput("threadWatchCnt=1\r\n", kWait)) << program->Output();
    ASSERT_TRUE(PumpFor([&] { return TitleExists(u"TRIP"); }));
    ASSERT_TRUE(Broadcast(kWmCarSelMsg, 4, 0));
    PumpWhile(100);
    silent.reset();  // the device goes away
    EXPECT_EQ(program->Wait(kWait), 2) << program->Output();
    std::string out = program->Output();
    EXPECT_EQ(Count(out, "MessageBox \"ERROR\": 네비 단말기\\n컴포터가 이상합니다.\r\n"), 1u)
        << out;
    EXPECT_EQ(Count(out, "연동되지"), 0u);
    PumpWhile(200);
    EXPECT_TRUE(Answers().empty()) << "no answer when the port is gone";
}

TEST_F(HeadUnit, APulledAdapterIsFoundAgainAndItsRecordsAreTaken) {
    std::string script =
        "expect request within 10000ms\nvolume 3\nexpect ack\nunplug 2s\n"
        "expect request within 10s\n";
    for (int i = 1; i <= 5; ++i) script += "volume " + std::to_string(10 + i) + "\nexpect ack\n";
    script += "nav start\nexpect ack\n";
    auto board = StartBoard(4, script);
    auto program = StartDashview();
    ASSERT_TRUE(board->WaitForOutput("nav start", kWait)) << program->Output() << board->Output();
    ASSERT_TRUE(PumpFor([&] { return Count(board->Output(), "ack AD accepted") == 1; }))
        << board->Output();
    EXPECT_EQ(Count(board->Output(), "EXPECTATION FAILED"), 0u) << board->Output();
    EXPECT_EQ(Count(board->Output(), "ack A3 accepted"), 6u) << board->Output();
    std::string out = program->Output();
    EXPECT_EQ(Count(out, "threadWatchCnt=1\r\n"), 1u) << out;
    EXPECT_EQ(Count(out, "threadWatchCnt=2\r\n"), 1u) << out;
    EXPECT_EQ(Count(out, " hung up\r\n"), 1u) << out;
    EXPECT_TRUE(program->Running());
    FindWindow(u"TRIP").PostMessage(kWmClose, 0, 0);
    EXPECT_EQ(program->Wait(kWait), 0) << program->Output();
}

TEST_F(HeadUnit, AFifoAsTheRegistryFileIsRefusedAndTheStartGoesOn) {
    std::remove(dir_.File("registry.reg").c_str());
    ASSERT_EQ(mkfifo(dir_.File("registry.reg").c_str(), 0600), 0);
    // Without its file the port is COM4:, /dev/ttyS3, which is no line here: the start ends
    // with the port's box instead of waiting for a writer of the FIFO for ever.
    auto program = StartDashview();
    EXPECT_EQ(program->Wait(kWait), 2) << program->Output();
    std::string out = program->Output();
    EXPECT_EQ(Count(out, "RegOpenKeyEx is failed(ErrorCode=22).\r\n"), 4u) << out;
    EXPECT_EQ(Count(out, "Trip.exe(COM=COM4: ,Model=)\r\n"), 1u) << out;
}

TEST_F(HeadUnit, AFifoAsTripIniIsRefusedAndTheDefaultsAreUsed) {
    ASSERT_EQ(mkfifo(dir_.File("app/TRIP.ini").c_str(), 0600), 0);
    auto board = StartBoard(4);
    auto program = StartDashview();
    ASSERT_TRUE(program->WaitForOutput("CreateFile is failed.\r\n", kWait)) << program->Output();
    ASSERT_TRUE(PumpFor([&] { return TitleExists(u"TRIP"); })) << program->Output();
    program->Kill(SIGTERM);
    EXPECT_EQ(program->Wait(kWait), 0) << program->Output();
}

TEST_F(HeadUnit, JunkInTheRegistryFileIsReadOnceAndReportedInNineLines) {
    std::string junk;
    for (int i = 0; i < 200000; ++i) junk += "junk\n";
    Registry(junk);
    auto board = StartBoard(4);
    auto program = StartDashview();
    ASSERT_TRUE(program->WaitForOutput("threadWatchCnt=1\r\n", kWait)) << program->Output();
    std::string out = program->Output();
    EXPECT_EQ(Count(out, " skipped\r\n"), 8u);
    EXPECT_EQ(Count(out, ": 200000 lines skipped in all, 199992 more not shown\r\n"), 1u);
    program->Kill(SIGTERM);
    EXPECT_EQ(program->Wait(kWait), 0) << program->Output();
}

TEST_F(HeadUnit, FileNamesThatDoNotFitBesideTheProgramAreNotUsedBare) {
    // A folder of 252 units: the program's own path still fits 260, "TRIP.ini" and the model
    // library beside it do not.
    std::string deep = std::filesystem::canonical(dir_.Path()).string();
    while (deep.size() < 252)
        deep += "/" + std::string(std::min<size_t>(60, 252 - deep.size() - 1), 'd');
    ASSERT_EQ(deep.size(), 252u);
    std::filesystem::create_directories(deep);
    for (const auto& entry : std::filesystem::directory_iterator(dir_.File("app")))
        std::filesystem::copy_file(entry.path(), deep + "/" + entry.path().filename().string());
    program_ = deep + "/Dashview";
    // The program's current folder, where a bare "TRIP.ini" would land.
    std::filesystem::create_directory(dir_.File("cwd"));
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(dir_.File("cwd"));
    auto board = StartBoard(8);
    auto program = StartDashview();
    std::filesystem::current_path(here);
    const std::string library =
        "MakeModulePath: dll_harrier.dll does not fit 260 units beside the program\r\n";
    ASSERT_TRUE(program->WaitForOutput(library, kWait)) << program->Output();
    ASSERT_TRUE(PumpFor([&] { return TitleExists(u"TRIP"); })) << program->Output();
    ASSERT_TRUE(FindWindow(u"TRIP").PostMessage(kWmTripTestNumber, 0, 0));
    ASSERT_TRUE(PumpFor([&] { return Count(program->Output(), library) == 2; }))
        << program->Output();
    FindWindow(u"TRIP").PostMessage(kWmClose, 0, 0);
    EXPECT_EQ(program->Wait(kWait), 0) << program->Output();
    std::string out = program->Output();
    EXPECT_EQ(Count(out, "MakeModulePath: TRIP.ini does not fit 260 units beside the program\r\n"),
              1u)
        << out;
    EXPECT_EQ(Count(out, "CreateFile is failed.\r\n"), 1u) << "the defaults hold";
    EXPECT_TRUE(std::filesystem::is_empty(dir_.File("cwd"))) << "nothing in the current folder";
}

TEST_F(HeadUnit, APortNumberOutOfRangeLeavesNoPortToOpen) {
    Registry("[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTREL]\n\"TP_PT\"=dword:00000007\n");
    auto board = StartBoard(4);
    auto program = StartDashview();
    EXPECT_EQ(program->Wait(kWait), 2) << program->Output();
    std::string out = program->Output();
    EXPECT_EQ(Count(out, "Trip.exe(COM= ,Model=)\r\n"), 1u) << out;
    EXPECT_EQ(Count(out, "CreateFile is failed\r\n"), 2u) << "at start and at the re-open";
    EXPECT_EQ(Count(out, "MessageBox \"ERROR\": 네비 단말기\\n컴포터가 이상합니다.\r\n"), 1u);
    EXPECT_EQ(Count(out, "threadWatchCnt="), 0u);
}

TEST_F(HeadUnit, SecondStartBringsTheFirstToTheFront) {
    auto board = StartBoard(4);
    auto first = StartDashview("first.log");
    ASSERT_TRUE(PumpFor([&] { return TitleExists(u"TRIP"); })) << first->Output();
    ChildProcess monitor;
    ASSERT_TRUE(monitor.Start(
        {"/usr/bin/dbus-monitor", "--address", address_, "type='method_call',member='Activate'"},
        {}, dir_.File("monitor.log")));
    ASSERT_TRUE(monitor.WaitForOutput("NameAcquired", kWait) ||
                monitor.WaitForOutput("member=", kWait));
    auto second = StartDashview("second.log");
    EXPECT_EQ(second->Wait(kWait), 0) << second->Output();
    EXPECT_EQ(Count(second->Output(), "TRIP is already executing...\r\n"), 1u);
    EXPECT_EQ(Count(second->Output(), "+++Execute"), 0u);
    EXPECT_TRUE(monitor.WaitForOutput("org.dashview.Window.TRIP", kWait)) << monitor.Output();
    EXPECT_TRUE(first->Running());
    FindWindow(u"TRIP").PostMessage(kWmClose, 0, 0);
    EXPECT_EQ(first->Wait(kWait), 0);
}

TEST_F(HeadUnit, SecondStartOnAMobileDeviceSimplyEnds) {
    Registry("[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTREL]\n\"Device\"=\"MOBILE-7\"\n");
    auto board = StartBoard(4);
    auto first = StartDashview("first.log");
    ASSERT_TRUE(PumpFor([&] { return TitleExists(u"TRIP_KES"); })) << first->Output();
    EXPECT_FALSE(TitleExists(u"TRIP"));
    ChildProcess monitor;
    ASSERT_TRUE(monitor.Start(
        {"/usr/bin/dbus-monitor", "--address", address_, "type='method_call',member='Activate'"},
        {}, dir_.File("monitor.log")));
    auto second = StartDashview("second.log");
    EXPECT_EQ(second->Wait(kWait), 0) << second->Output();
    EXPECT_EQ(Count(second->Output(), "TRIP is already executing...\r\n"), 1u);
    PumpWhile(300);
    EXPECT_EQ(Count(monitor.Output(), "member=Activate"), 0u) << monitor.Output();
    FindWindow(u"TRIP_KES").PostMessage(kWmClose, 0, 0);
    EXPECT_EQ(first->Wait(kWait), 0);
}

TEST_F(HeadUnit, HardKeysReachTheOtherProgramsByName) {
    auto board = StartBoard(4,
                            "expect request within 10000ms\n"
                            "wait 300ms\n"
                            "key 1\nkey 7\nkey 4\nkey 8\nraw AB 09\n");
    auto program = StartDashview();
    auto count = [&] {
        size_t n = 0;
        for (const Received& r : seen_) n += r.message >= kFirstRegisteredMessage;
        return n;
    };
    ASSERT_TRUE(PumpFor([&] { return count() >= 6; })) << program->Output();
    PumpWhile(300);
    std::vector<std::pair<MessageId, WParam>> got;
    for (const Received& r : seen_)
        if (r.message >= kFirstRegisteredMessage) got.emplace_back(r.message, r.wParam);
    std::vector<std::pair<MessageId, WParam>> want{
        {ids_.volumeUp, 0}, {ids_.hardKeyStart, 0}, {ids_.speakerOnOff, 0},
        {ids_.seekUp, 0},   {ids_.speakerOnOff, 1}, {ids_.hardKeyEnd, 0},
    };
    EXPECT_EQ(got, want);
    EXPECT_TRUE(program->WaitForOutput("Handle KEY is not defined=0x9.\r\n", kWait))
        << program->Output();
    FindWindow(u"TRIP").PostMessage(kWmClose, 0, 0);
    EXPECT_EQ(program->Wait(kWait), 0);
}

TEST_F(HeadUnit, TripShowZeroHidesAndNotifiesWithoutPopupBroadcast) {
    auto board = StartBoard(4);
    auto program = StartDashview();
    ASSERT_TRUE(PumpFor([&] { return TitleExists(u"TRIP"); })) << program->Output();
    ASSERT_TRUE(Broadcast(ids_.tripShow, 0, 0));
    ASSERT_TRUE(PumpFor([&] { return !notices_.empty(); })) << program->Output();
    PumpWhile(300);
    EXPECT_EQ(notices_, std::vector<uint64_t>{1325});
    for (const Received& r : seen_) EXPECT_NE(r.message, ids_.tripPopup);
    FindWindow(u"TRIP").PostMessage(kWmClose, 0, 0);
    EXPECT_EQ(program->Wait(kWait), 0);
}

// The driver turns the volume knob: the strip pops up with the number, and after four ticks of
// the hide timer it goes again, with the broadcasts and the hide notice to "Pilo". Model 6's
// strip is 800 x 71 at the top; model 8's 800 x 66, at the top with viewHalf '0'.
TEST_F(HeadUnit, AVolumeChangePopsUpTheStripWhichHidesAfterFourSeconds) {
    struct Case {
        int model;
        int height;
        const char* number;  // the trace line of the volume's label
        Rect numberBox;
    };
    const Case cases[] = {
        {6,
         71,
         "text \"12\" in 754,40,794,68 font 6 colour 0x00FFFFFF format 1",
         {754, 40, 794, 68}},
        {8,
         66,
         "text \"12\" in 769,38,799,66 font 6 colour 0x00FFFFFF format 0",
         {769, 38, 799, 66}},
    };
    dir_.Write("app/TRIP.ini", std::string("\x01!0\x00", 4));  // hideMode 1, the strip, top
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        seen_.clear();
        notices_.clear();
        const std::string shots = dir_.File("shots" + std::to_string(c.model));
        std::filesystem::create_directory(shots);
        auto board = StartBoard(c.model,
                                "expect request within 10000ms\n"
                                "wait 300ms\n"
                                // A record that pops nothing up brings changedFlags past
                                // 0x426, so that the screens draw from the next record on.
                                "touchkey 0x52\n"
                                "wait 300ms\n"
                                "volume 12\n");
        auto program = StartDashview("dashview.log", {"DASHVIEW_SNAPSHOTS=" + shots}, {"--trace"});
        auto popups = [&] {
            std::vector<std::pair<WParam, LParam>> got;
            for (const Received& r : seen_)
                if (r.message == ids_.tripPopup) got.emplace_back(r.wParam, r.lParam);
            return got;
        };
        ASSERT_TRUE(PumpFor([&] { return !popups().empty(); })) << program->Output();
        EXPECT_EQ(popups(), (std::vector<std::pair<WParam, LParam>>{{0, 1}}));
        EXPECT_TRUE(notices_.empty());
        EXPECT_TRUE(PumpFor([&] { return program->Output().find(c.number) != std::string::npos; }))
            << program->Output();

        ASSERT_TRUE(PumpFor([&] { return popups().size() == 2 && !notices_.empty(); }))
            << program->Output();
        EXPECT_EQ(popups(), (std::vector<std::pair<WParam, LParam>>{{0, 1}, {0, 0}}));
        EXPECT_EQ(notices_, std::vector<uint64_t>{1325});
        // Hidden at the fourth tick of 1000 ms: at the time scale 0.2, 0.8 s after the strip
        // came (the second tick would be at 0.4 s).
        std::vector<std::chrono::steady_clock::time_point> at;
        for (const Received& r : seen_)
            if (r.message == ids_.tripPopup) at.push_back(r.at);
        EXPECT_GT(at[1] - at[0], std::chrono::milliseconds(500));

        // The last snapshot is the strip, with the number in white.
        std::filesystem::path last;
        for (const auto& entry : std::filesystem::directory_iterator(shots))
            if (entry.path().extension() == ".png" && entry.path() > last) last = entry.path();
        ASSERT_FALSE(last.empty());
        const Bitmap strip = testing::LoadPng(last.string());
        ASSERT_EQ(strip.Width(), 800) << last;
        ASSERT_EQ(strip.Height(), c.height) << last;
        int white = 0;
        for (int y = c.numberBox.top; y < c.numberBox.bottom; ++y)
            for (int x = c.numberBox.left; x < c.numberBox.right; ++x)
                white += strip.PixelAt(x, y) == 0x00FFFFFF;
        EXPECT_GT(white, 20) << "the volume number in " << last;

        FindWindow(u"TRIP").PostMessage(kWmClose, 0, 0);
        EXPECT_EQ(program->Wait(kWait), 0);
    }
}

// Model 8 with the lower half chosen in TRIP.ini: a climate record places the 66-pixel strip
// at y 414, draws the climate readings there and hides the strip after four seconds; the
// placements are in the trace beside the draws.
TEST_F(HeadUnit, AClimateChangeOfModel8PopsUpTheLowerStrip) {
    dir_.Write("app/TRIP.ini", std::string("\x01\x22"
                                           "1\x00",
                                           4));  // hideMode 1, kind 34, '1'
    auto board = StartBoard(8,
                            "expect request within 10000ms\n"
                            "wait 300ms\n"
                            "touchkey 0x52\n"  // changedFlags past 0x426, nothing pops up
                            "wait 300ms\n"
                            "climate driver 22.5 passenger HIGH fan 7 flow 2 outside -5 ac\n");
    auto program = StartDashview("dashview.log", {}, {"--trace"});
    auto popups = [&] {
        std::vector<std::pair<WParam, LParam>> got;
        for (const Received& r : seen_)
            if (r.message == ids_.tripPopup) got.emplace_back(r.wParam, r.lParam);
        return got;
    };
    ASSERT_TRUE(PumpFor([&] { return !popups().empty(); })) << program->Output();
    EXPECT_EQ(popups(), (std::vector<std::pair<WParam, LParam>>{{0, 1}}));
    for (const char* line : {"window 0,414 800x66 shown\n",
                             "text \"22.5\" in 35,28,90,58 font 8 colour 0x00FFFFFF format 0\n",
                             "text \"HIGH\" in 698,28,778,58 font 8 colour 0x00CEB60D format 0\n",
                             " at 313,39 from 3,0 70x25",
                             "text \"5\" in 208,28,234,58 font 8 colour 0x00FFFFFF format 2\n"})
        EXPECT_TRUE(program->WaitForOutput(line, kWait)) << line << "\n" << program->Output();

    ASSERT_TRUE(PumpFor([&] { return popups().size() == 2; })) << program->Output();
    EXPECT_EQ(popups(), (std::vector<std::pair<WParam, LParam>>{{0, 1}, {0, 0}}));
    FindWindow(u"TRIP").PostMessage(kWmClose, 0, 0);
    EXPECT_EQ(program->Wait(kWait), 0);
}

}  // namespace
}  // namespace dashview::shell_test
