#include "launcher_fixture.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/clock.h"
#include "platform/wide_format.h"
#include "platform/window_system.h"

namespace dashview::testing {

TempDir* LauncherWorld::suiteDir_ = nullptr;
PrivateBus* LauncherWorld::bus_ = nullptr;
std::string LauncherWorld::line_;
bool LauncherWorld::running_ = false;

void LauncherWorld::SetUpTestSuite() {
    suiteDir_ = new TempDir();
    chmod(suiteDir_->Path().c_str(), 0700);
    // Everything this process and the programs it starts see: the named mutexes in a folder of
    // their own, boxes as debug lines, the board's line on COM4:, the display programs' time
    // scaled.
    setenv("XDG_RUNTIME_DIR", suiteDir_->Path().c_str(), 1);
    setenv("DASHVIEW_MESSAGEBOX", "log", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("DASHVIEW_TIME_SCALE", "0.2", 1);
    line_ = suiteDir_->File("ttyTRIP");
    UseRegistryFile(*suiteDir_, SerialPortRegistry("COM4:", line_));
    Clock::Get().SetReal();
    bus_ = new PrivateBus(suiteDir_->Path(), kWait);
    bus_->UseAsSessionBus();
    running_ = bus_->Ok() && StartWindowSystem(WindowBackend::Qt);
}

void LauncherWorld::TearDownTestSuite() {
    StopWindowSystem();
    delete bus_;
    delete suiteDir_;
}

void LauncherWorld::SetUp() {
    ASSERT_TRUE(running_);
    ASSERT_TRUE(MessageBusConnected());
    listener_ = Window::Create(
        WindowOptions{u"LISTENER"}, [this](Window&, const WindowMessage& m, int32_t&) {
            if (m.message == kWmCarSelMsg || m.message == kWmCarInfoMsg)
                heard_.push_back({m.message, m.wParam, std::chrono::steady_clock::now()});
            return true;
        });
    ASSERT_TRUE(listener_);
}

void LauncherWorld::TearDown() {
    CloseDisplayPrograms();
    listener_.reset();
}

void LauncherWorld::InstallStandIns(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        std::filesystem::copy_file(STAND_IN, Dir().File(name),
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

void LauncherWorld::InstallDashview() {
    const std::filesystem::path bin(DASHVIEW_BIN_DIR);
    for (const auto& entry : std::filesystem::directory_iterator(bin)) {
        const std::string name = entry.path().filename().string();
        if (name == "Dashview" || (name.rfind("dll_", 0) == 0 && entry.path().extension() == ".so"))
            std::filesystem::copy_file(entry.path(), Dir().File(name));
    }
}

void LauncherWorld::SetStandInAnswer(const std::string& rule) {
    Dir().Write("stand_in.answer", rule + "\n");
}

std::string LauncherWorld::StandInLog() const {
    return Dir().Read("stand_in.log");
}

bool LauncherWorld::WaitForStandInLog(const std::string& line, uint32_t ms) const {
    return WaitUntil(ms, [&] { return StandInLog().find(line + "\n") != std::string::npos; });
}

bool LauncherWorld::TripDatExists() const {
    struct stat info {};
    return stat(Dir().File("Trip.dat").c_str(), &info) == 0;
}

std::u16string LauncherWorld::LauncherPath() const {
    return Utf8ToUtf16(Dir().File("Bootpick"));
}

std::unique_ptr<ChildProcess> LauncherWorld::StartBoard(int model) {
    auto board = std::make_unique<ChildProcess>();
    EXPECT_TRUE(board->Start(
        {TRIPSIM, "--pty", line_, "--model", std::to_string(model), "--board-version", "1.00A"}, {},
        Dir().File("board.log")));
    EXPECT_TRUE(WaitUntil(kWait, [&] {
        struct stat info {};
        return lstat(line_.c_str(), &info) == 0;
    }));
    return board;
}

std::unique_ptr<PtyPair> LauncherWorld::SilentLine() {
    auto line = std::make_unique<PtyPair>(line_);
    EXPECT_TRUE(line->Ok());
    return line;
}

bool LauncherWorld::PumpFor(const std::function<bool()>& cond, uint32_t ms) {
    return PumpUntil(cond, ms);
}

void LauncherWorld::PumpWhile(uint32_t ms) {
    PumpUntil([] { return false; }, ms);
}

std::vector<HeardBroadcast> LauncherWorld::Heard(MessageId message) const {
    std::vector<HeardBroadcast> found;
    for (const HeardBroadcast& h : heard_)
        if (h.message == message) found.push_back(h);
    return found;
}

void LauncherWorld::CloseDisplayPrograms() {
    for (const char16_t* title : {u"TRIP_KES", u"TRIP"}) {
        // Until none is left: a second one takes the title once the first has gone.
        for (int round = 0; round < 5; ++round) {
            WindowRef window = FindWindow(title);
            if (!window) break;
            window.PostMessage(kWmClose, 0, 0);
            EXPECT_TRUE(PumpFor([&] { return !FindWindow(title); })) << Utf16ToUtf8(title);
            PumpWhile(50);
        }
    }
}

}  // namespace dashview::testing
