#include "e2e/demo_run.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>

#include "display/model_library.h"
#include "platform/dc.h"
#include "platform/wide_format.h"
#include "support/forced_overlaps.h"
#include "support/reference_screenshot.h"
#include "support/screen_checks.h"
#include "support/trace_lines.h"

namespace dashview::e2e {
namespace {

using testing::FindOnPath;
using testing::WaitUntil;

// Real milliseconds; only reached when something is broken.
constexpr uint32_t kStartWait = 30000;
constexpr uint32_t kRecordWait = 30000;
// How long a screen may take to come to its reference: well within a strip's life (4 s of
// scaled time).
constexpr uint32_t kScreenWait = 1200;
// The time scale of the board and of Dashview: 4 s of a strip's life are 1.4 s.
constexpr const char* kTimeScale = "0.35";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The value after "key:" in a line of xwininfo's output.
bool FieldAfter(const std::string& line, const std::string& key, int* value) {
    const size_t at = line.find(key);
    if (at == std::string::npos) return false;
    *value = std::atoi(line.c_str() + at + key.size());
    return true;
}

// The second byte of the frame in a log line ("[C0 A9 00 ..."): the record's type in hex.
std::string FrameType(const std::string& line) {
    const size_t at = line.find("[C0 ");
    return at == std::string::npos ? std::string() : line.substr(at + 4, 2);
}

void PaintMasks(Bitmap& bitmap, const std::vector<Rect>& masks) {
    if (masks.empty() || bitmap.IsNull()) return;
    std::unique_ptr<Dc> dc = Dc::CreateCompatible(nullptr);
    dc->SelectBitmap(bitmap);
    for (const Rect& r : masks) dc->FillRect(r, 0);
}

bool SamePixels(const Bitmap& a, const Bitmap& b) {
    return testing::WithinTolerance(a, b, {.channel = 0, .differing = 0});
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Broadcast& b) {
    return out << "\"" << b.name << "\" " << b.number << " (" << b.wParam << ", " << b.lParam
               << ")";
}

Broadcast Popup(uint32_t full, int32_t shown) {
    return {"WM_TRIP_POPUP", 0, full, shown};
}

Broadcast Named(const std::string& name, uint32_t wParam) {
    return {name, 0, wParam, 0};
}

std::vector<Broadcast> StripsShownAndHidden(int n) {
    std::vector<Broadcast> popups;
    for (int strip = 0; strip < n; ++strip) {
        popups.push_back(Popup(0, 1));
        popups.push_back(Popup(0, 0));
    }
    return popups;
}

std::ostream& operator<<(std::ostream& out, const Placement& p) {
    if (!p.viewable) return out << "hidden";
    return out << p.width << " x " << p.height << " at (" << p.x << ", " << p.y << ")";
}

Placement Shown(int x, int y, int width, int height) {
    return {true, x, y, width, height};
}

Placement Hidden() {
    return {};
}

DemoRun::DemoRun(int model, const std::string& settings)
    : model_(model), bus_(dir_.Path()), x_(800, 480, dir_.File("xvfb.log")) {
    chmod(dir_.Path().c_str(), 0700);
    // The named mutexes live in XDG_RUNTIME_DIR: ours, apart from other tests' Dashviews.
    setenv("XDG_RUNTIME_DIR", dir_.Path().c_str(), 1);
    unsetenv("DASHVIEW_BUS");
    unsetenv("WAYLAND_DISPLAY");
    bus_.UseAsSessionBus();
    std::filesystem::create_directory(dir_.File("app"));
    testing::CopyDashviewProgram(DASHVIEW_BIN_DIR, dir_.File("app"));
    if (!settings.empty()) dir_.Write("app/TRIP.ini", settings);
    dir_.Write("registry.reg", testing::SerialPortRegistry("COM4:", dir_.File("ttyTRIP")));
}

DemoRun::~DemoRun() {
    dashview_.Kill();
    board_.Kill();
    pilo_.Kill();
    monitor_.Kill();
}

::testing::AssertionResult DemoRun::Start() {
    if (!bus_.Ok()) return ::testing::AssertionFailure() << "no private bus";
    if (!x_.Ok()) return ::testing::AssertionFailure() << "no X server: " << dir_.Read("xvfb.log");
    const std::string display = "DISPLAY=" + x_.Display();

    // The broadcasts, from before anything can send one.
    if (!monitor_.Start({FindOnPath("dbus-monitor"), "--address", bus_.Address(),
                         "type='signal',interface='org.dashview.Broadcast1'"},
                        {}, dir_.File("monitor.log")))
        return ::testing::AssertionFailure() << "dbus-monitor did not start";
    // It writes its own NameAcquired once its match rules are in place.
    WaitUntil(kStartWait, [&] { return !monitor_.Output().empty(); });

    if (!pilo_.Start({PILO}, {display, "QT_QPA_PLATFORM=xcb"}, dir_.File("pilo.log")) ||
        !WaitUntil(kStartWait, [&] {
            return Run({"xdotool", "search", "--onlyvisible", "--name", "^Pilo$"});
        }))
        return ::testing::AssertionFailure() << "pilo's window did not show\n" << Logs();

    const std::string scenario =
        std::string(SCENARIO_DIR) + "/model" + std::to_string(model_) + "_demo.tsim";
    const std::string scale = std::string("DASHVIEW_TIME_SCALE=") + kTimeScale;
    if (!board_.Start({TRIPSIM, "--pty", dir_.File("ttyTRIP"), "--model", std::to_string(model_),
                       "--script", scenario, "--log", dir_.File("board.log")},
                      {scale}, dir_.File("board.out")) ||
        !WaitUntil(kStartWait, [&] {
            struct stat info {};
            return lstat(dir_.File("ttyTRIP").c_str(), &info) == 0;
        }))
        return ::testing::AssertionFailure() << "tripsim did not open its line\n" << Logs();

    if (!dashview_.Start({dir_.File("app/Dashview"), "--trace"},
                         {display, "QT_QPA_PLATFORM=xcb", "DASHVIEW_MESSAGEBOX=log", scale,
                          "DASHVIEW_REGISTRY=" + dir_.File("registry.reg")},
                         dir_.File("dashview.log")) ||
        !WaitUntil(kStartWait, [&] {
            return dir_.Read("board.log").find("<- ack A0 accepted") != std::string::npos;
        }))
        return ::testing::AssertionFailure() << "Dashview did not link to the board\n" << Logs();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult DemoRun::WaitForRecord(const std::string& record) {
    const std::string sent = " ms -> " + record + " [";
    bool found = false;
    WaitUntil(kRecordWait, [&] {
        const std::vector<std::string> lines = Lines(dir_.Read("board.log"));
        for (size_t i = boardCursor_; i < lines.size(); ++i) {
            if (lines[i].find(sent) == std::string::npos) continue;
            const std::string ack = "<- ack " + FrameType(lines[i]) + " accepted";
            for (size_t j = i + 1; j < lines.size(); ++j) {
                if (lines[j].find(ack) == std::string::npos) continue;
                boardCursor_ = j + 1;
                found = true;
                return true;
            }
            return false;
        }
        return false;
    });
    if (found) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the board did not send \"" << record << "\" with its acknowledgement\n"
           << Logs();
}

Bitmap DemoRun::Screenshot() const {
    const std::string path = dir_.File("screen.png");
    std::filesystem::remove(path);
    if (!Run({"import", "-window", "root", "png:" + path})) return {};
    return testing::LoadPng(path);
}

void DemoRun::ExpectScreen(const std::string& name, const std::vector<Rect>& masks) {
    const std::string reference = "tests/integration/e2e/references/" + name + ".png";
    const char* update = std::getenv("DASHVIEW_UPDATE_REFERENCES");
    const bool updating = update != nullptr && std::string(update) == "1";
    const Bitmap want = testing::LoadPng(testing::SourcePath(reference));
    const auto start = std::chrono::steady_clock::now();
    Bitmap last, before, closest;
    double closestShare = 2.0;
    WaitUntil(kScreenWait, [&] {
        before = last;
        last = Screenshot();
        PaintMasks(last, masks);
        if (!updating) {
            const double share = testing::DifferingShare(last, want);
            if (share < closestShare) {
                closestShare = share;
                closest = last;
            }
            return testing::WithinTolerance(last, want);
        }
        // A new reference: the screen has stopped changing, a while after the record.
        const auto since = std::chrono::steady_clock::now() - start;
        closest = last;
        return since > std::chrono::milliseconds(400) && SamePixels(last, before);
    });
    SCOPED_TRACE("screen " + name);
    // On a mismatch the got image is the closest of the screens seen.
    testing::ExpectMatchesReference(closest, reference);
}

void DemoRun::ExpectMoments(const std::vector<Moment>& moments) {
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.record);
        ASSERT_TRUE(WaitForRecord(m.record));
        EXPECT_EQ(WaitForPlacement(m.placement), m.placement);
        if (m.reference != nullptr) ExpectScreen(m.reference, m.masks);
    }
}

Placement DemoRun::WindowPlacement() const {
    std::string ids;
    Run({"xdotool", "search", "--name", "^TRIP$"}, &ids);
    Placement seen;
    for (const std::string& id : Lines(ids)) {
        std::string info;
        if (id.empty() || !Run({"xwininfo", "-id", id}, &info)) continue;
        Placement p;
        for (const std::string& line : Lines(info)) {
            FieldAfter(line, "Absolute upper-left X:", &p.x);
            FieldAfter(line, "Absolute upper-left Y:", &p.y);
            FieldAfter(line, "Width:", &p.width);
            FieldAfter(line, "Height:", &p.height);
            if (line.find("Map State: IsViewable") != std::string::npos) p.viewable = true;
        }
        if (p.viewable) return p;
    }
    return seen;
}

Placement DemoRun::WaitForPlacement(const Placement& want) const {
    Placement last;
    WaitUntil(kScreenWait, [&] {
        last = WindowPlacement();
        return last == want;
    });
    return last;
}

bool DemoRun::Press(int x, int y) const {
    return Run(
        {"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "mousedown", "1"});
}

bool DemoRun::Release(int x, int y) const {
    return Run({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "mouseup", "1"});
}

::testing::AssertionResult DemoRun::Finish() {
    const int boardStatus = board_.Wait(kRecordWait * 4);
    if (boardStatus != 0)
        return ::testing::AssertionFailure()
               << "the scenario ended with status " << boardStatus << "\n"
               << Logs();
    // WM_CLOSE, as the system closes the window.
    Run({"dbus-send", "--bus=" + bus_.Address(), "--type=method_call",
         "--dest=org.dashview.Window.TRIP", "/org/dashview/Window", "org.dashview.Window1.Post",
         "string:", "uint32:16", "uint32:0", "int32:0"});
    const int status = dashview_.Wait(kStartWait);
    if (status != 0)
        return ::testing::AssertionFailure() << "Dashview ended with status " << status << "\n"
                                             << Logs();
    return ::testing::AssertionSuccess();
}

void DemoRun::ExpectScreensChecked() const {
    const char* library = model_ == 4 ? "dll_osprey" : model_ == 6 ? "dll_kite" : "dll_harrier";
    ModelLibrary pictures;
    ASSERT_TRUE(
        pictures.Load(Utf8ToUtf16(dir_.File("app/" + std::string(library) + ".dll")).c_str()));
    const std::vector<DrawTraceEntry> entries = testing::ParseTrace(dir_.Read("dashview.log"));
    ASSERT_FALSE(entries.empty()) << "no draw trace in Dashview's output";
    const testing::ForcedCases forced = testing::ForcedCasesFor(model_);
    testing::ExpectScreenChecks(entries, pictures, 800, 480, forced);
}

std::vector<Broadcast> DemoRun::Broadcasts() const {
    // signal ... interface=org.dashview.Broadcast1; member=Message
    //    string "WM_TRIP_POPUP"
    //    uint32 0
    //    uint32 1
    //    int32 1
    std::vector<Broadcast> seen;
    const std::vector<std::string> lines = Lines(monitor_.Output());
    for (size_t i = 0; i + 4 < lines.size(); ++i) {
        if (lines[i].rfind("signal ", 0) != 0 ||
            lines[i].find("member=Message") == std::string::npos)
            continue;
        Broadcast b;
        const std::string& name = lines[i + 1];
        const size_t open = name.find('"');
        const size_t close = name.rfind('"');
        if (open == std::string::npos || close <= open) continue;
        b.name = name.substr(open + 1, close - open - 1);
        int value = 0;
        FieldAfter(lines[i + 2], "uint32 ", &value);
        b.number = static_cast<uint32_t>(value);
        FieldAfter(lines[i + 3], "uint32 ", &value);
        b.wParam = static_cast<uint32_t>(value);
        FieldAfter(lines[i + 4], "int32 ", &value);
        b.lParam = value;
        seen.push_back(b);
    }
    return seen;
}

std::vector<std::string> DemoRun::KeysReceived() const {
    std::vector<std::string> keys;
    for (const std::string& line : Lines(dir_.Read("board.log"))) {
        const size_t at = line.find(" ms <- key ");
        if (at == std::string::npos) continue;
        const size_t end = line.find(" [", at);
        keys.push_back(line.substr(at + 7, end == std::string::npos ? end : end - at - 7));
    }
    return keys;
}

size_t DemoRun::HideNotices() const {
    size_t count = 0;
    for (const std::string& line : Lines(pilo_.Output()))
        count += line.find(": copydata 1325 ") != std::string::npos;
    return count;
}

std::string DemoRun::Settings() const {
    return dir_.Read("app/TRIP.ini");
}

std::string DemoRun::Logs() const {
    std::string all;
    for (const char* name : {"board.log", "board.out", "dashview.log", "pilo.log", "monitor.log"})
        all += std::string("== ") + name + "\n" + dir_.Read(name) + "\n";
    return all;
}

bool DemoRun::Run(const std::vector<std::string>& argv, std::string* output) const {
    return x_.Run(argv, output) == 0;
}

}  // namespace dashview::e2e
