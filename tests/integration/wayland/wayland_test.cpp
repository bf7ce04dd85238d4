// Dashview and Bootpick as a head unit with a Wayland compositor shows them: the real programs
// as X clients of Xwayland under weston (headless), the trip board (tripsim) on a pty, a private
// bus. The windows must lie where the programs place them, on the compositor's output as well
// as on the X server (a compositor's shell places X windows as it likes unless told), and real
// pointer events (xdotool) on Xwayland must reach them. The compositor's screenshots are kept
// in the build folder (screenshots/wayland_*.png) for a person to look at.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <QImage>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "launcher/selection_template.h"
#include "platform/dialog.h"
#include "platform/window_system.h"
#include "support/process_harness.h"
#include "wayland/weston_session.h"

namespace dashview {
namespace {

using testing::ChildProcess;
using testing::PrivateBus;
using testing::TempDir;
using testing::WaitUntil;
using testing::WestonSession;

constexpr uint32_t kWait = 30000;  // real ms; only reached when something is broken

struct Placement {
    bool viewable = false;
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Placement&, const Placement&) = default;
};

std::ostream& operator<<(std::ostream& out, const Placement& p) {
    if (!p.viewable) return out << "hidden";
    return out << p.width << " x " << p.height << " at (" << p.x << ", " << p.y << ")";
}

constexpr Placement kFullScreen{true, 0, 0, 800, 480};
// Model 8's strips: 800 x 66, at the foot (view half '1') or at the top ('0').
constexpr Placement kLowerStrip{true, 0, 414, 800, 66};
constexpr Placement kUpperStrip{true, 0, 0, 800, 66};

int FieldAfter(const std::string& text, const std::string& key) {
    const size_t at = text.find(key);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + key.size());
}

// The viewable window of that exact title on Xwayland, as xwininfo gives it.
Placement WindowPlacement(const WestonSession& weston, const std::string& title) {
    std::string ids;
    weston.RunX({"xdotool", "search", "--name", "^" + title + "$"}, &ids);
    std::istringstream lines(ids);
    for (std::string id; std::getline(lines, id);) {
        std::string info;
        if (id.empty() || weston.RunX({"xwininfo", "-id", id}, &info) != 0) continue;
        if (info.find("Map State: IsViewable") == std::string::npos) continue;
        return {true, FieldAfter(info, "Absolute upper-left X:"),
                FieldAfter(info, "Absolute upper-left Y:"), FieldAfter(info, "Width:"),
                FieldAfter(info, "Height:")};
    }
    return {};
}

Placement WaitForPlacement(const WestonSession& weston, const std::string& title,
                           const Placement& want) {
    Placement last;
    WaitUntil(kWait, [&] {
        last = WindowPlacement(weston, title);
        return last == want;
    });
    return last;
}

// Pixels of the compositor's background inside the window's rectangle, and the box around
// every pixel of anything else outside it. The output shows exactly that window there when the
// first is 0 and the box is at most the pointer's picture (weston draws its cursor, 32 x 32 at
// most, wherever its pointer is).
struct Coverage {
    int backgroundInside = 0;
    QRect otherOutside;
    bool Exact() const {
        return backgroundInside == 0 && otherOutside.width() <= 32 && otherOutside.height() <= 32;
    }
};

Coverage CoverageOf(const QImage& shot, const Placement& p) {
    Coverage c;
    const QRect window(p.x, p.y, p.width, p.height);
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const bool background = shot.pixel(x, y) == testing::kWestonBackground;
            if (window.contains(x, y))
                c.backgroundInside += background;
            else if (!background)
                c.otherOutside |= QRect(x, y, 1, 1);
        }
    return c;
}

std::string ScreenshotFolder(const TempDir& dir) {
    const char* build = getenv("DASHVIEW_BINARY_DIR");
    const std::string folder = (build ? std::string(build) : dir.Path()) + "/screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

// Takes screenshots until the output shows just the window at p (the compositor repaints a
// moment after the X server has the window); saves the last as NAME.png.
::testing::AssertionResult OutputShowsOnly(const WestonSession& weston, const Placement& p,
                                           const std::string& path) {
    QImage shot;
    Coverage c{-1, {}};
    WaitUntil(kWait, [&] {
        shot = weston.Screenshot();
        if (shot.width() != 800 || shot.height() != 480) return false;
        c = CoverageOf(shot, p);
        return c.Exact();
    });
    if (!shot.isNull()) shot.save(QString::fromStdString(path));
    if (shot.width() != 800 || shot.height() != 480)
        return ::testing::AssertionFailure() << "no screenshot of 800 x 480 from the compositor";
    if (c.Exact()) return ::testing::AssertionSuccess();
    const QRect& o = c.otherOutside;
    return ::testing::AssertionFailure()
           << path << ": " << c.backgroundInside << " background pixels inside " << p
           << "; outside it, something drawn within " << o.width() << " x " << o.height() << " at ("
           << o.x() << ", " << o.y() << ")";
}

bool BoardLogHas(const TempDir& dir, const std::string& text) {
    return dir.Read("board.log").find(text) != std::string::npos;
}

class UnderWeston : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!testing::WestonAvailable())
            GTEST_SKIP() << "weston with Xwayland is not installed (Debian packages weston and "
                            "xwayland): nothing shown under a Wayland compositor was checked";
        chmod(dir_.Path().c_str(), 0700);
        // The named mutexes, weston's socket and Xwayland's lock live here: ours alone.
        setenv("XDG_RUNTIME_DIR", dir_.Path().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("DASHVIEW_BUS");
        bus_ = std::make_unique<PrivateBus>(dir_.Path());
        ASSERT_TRUE(bus_->Ok());
        bus_->UseAsSessionBus();
        weston_ = std::make_unique<WestonSession>(dir_.Path());
        ASSERT_TRUE(weston_->Ok()) << weston_->Log();
        std::filesystem::create_directory(dir_.File("app"));
        testing::CopyDashviewProgram(DASHVIEW_BIN_DIR, dir_.File("app"));
        dir_.Write("registry.reg", testing::SerialPortRegistry("COM4:", dir_.File("ttyTRIP")));
    }

    // tripsim of that model playing script on the line of the registry file.
    ::testing::AssertionResult StartBoard(int model, const std::string& script) {
        dir_.Write("board.tsim", script);
        if (!board_.Start({TRIPSIM, "--pty", dir_.File("ttyTRIP"), "--model", std::to_string(model),
                           "--script", dir_.File("board.tsim"), "--log", dir_.File("board.log")},
                          {}, dir_.File("board.out")))
            return ::testing::AssertionFailure() << "tripsim did not start";
        if (!WaitUntil(kWait, [&] {
                struct stat info {};
                return lstat(dir_.File("ttyTRIP").c_str(), &info) == 0;
            }))
            return ::testing::AssertionFailure() << "tripsim did not open its line\n"
                                                 << board_.Output();
        return ::testing::AssertionSuccess();
    }

    std::vector<std::string> XEnvironment() const {
        return {"DISPLAY=" + weston_->Display(), "QT_QPA_PLATFORM=xcb", "DASHVIEW_MESSAGEBOX=log",
                "DASHVIEW_REGISTRY=" + dir_.File("registry.reg")};
    }

    std::string Logs() const {
        std::string all;
        for (const char* name : {"board.log", "board.out", "program.log"})
            all += std::string("== ") + name + "\n" + dir_.Read(name) + "\n";
        return all + "== weston\n" + weston_->Log();
    }

    TempDir dir_;
    std::unique_ptr<PrivateBus> bus_;
    std::unique_ptr<WestonSession> weston_;
    ChildProcess board_;
};

TEST_F(UnderWeston, DashviewShowsTheStripAndTheFullDisplayWherePlacedAndTakesATouch) {
    // Model 8 with view half '1' (strips at the foot), as Dashview writes it at first.
    ASSERT_TRUE(StartBoard(8, R"(expect request within 30s
wait 500ms
clock 8:30
flags 0x00 0x01 0x00
source fm2
climate driver 22.0 passenger 22.0 fan 3 flow 2 outside 18 auto
wait 6s
menu page 0 item 0 select 3
wait 120s
)"));
    // Hide mode 4: the popups stay until the next one, so that a screenshot or the touch on a
    // busy machine never meets a window that its hide timer has taken away meanwhile.
    dir_.Write("app/TRIP.ini", std::string("\x04\x21\x31\x00", 4));
    ChildProcess dashview;
    ASSERT_TRUE(
        dashview.Start({dir_.File("app/Dashview")}, XEnvironment(), dir_.File("program.log")));
    const std::string shots = ScreenshotFolder(dir_);

    // The climate record pops the strip at the foot of the screen.
    ASSERT_TRUE(WaitUntil(kWait, [&] { return BoardLogHas(dir_, "<- ack AA accepted"); }))
        << Logs();
    EXPECT_EQ(WaitForPlacement(*weston_, "TRIP", kLowerStrip), kLowerStrip) << Logs();
    EXPECT_TRUE(OutputShowsOnly(*weston_, kLowerStrip, shots + "/wayland_lower_strip.png"));

    // The menu brings up the full display over the whole output.
    ASSERT_TRUE(WaitUntil(kWait, [&] { return BoardLogHas(dir_, "<- ack A7 accepted"); }))
        << Logs();
    EXPECT_EQ(WaitForPlacement(*weston_, "TRIP", kFullScreen), kFullScreen) << Logs();
    EXPECT_TRUE(OutputShowsOnly(*weston_, kFullScreen, shots + "/wayland_full_display.png"));

    // A real touch on the upper half: the strip at the top, the half saved in TRIP.ini.
    ASSERT_EQ(weston_->RunX({"xdotool", "mousemove", "--sync", "400", "120", "mousedown", "1"}), 0);
    ASSERT_EQ(weston_->RunX({"xdotool", "mousemove", "400", "120", "mouseup", "1"}), 0);
    EXPECT_EQ(WaitForPlacement(*weston_, "TRIP", kUpperStrip), kUpperStrip) << Logs();
    EXPECT_TRUE(OutputShowsOnly(*weston_, kUpperStrip, shots + "/wayland_upper_strip.png"));
    EXPECT_TRUE(WaitUntil(kWait,
                          [&] {
                              const std::string settings = dir_.Read("app/TRIP.ini");
                              return settings.size() == 4 && settings[2] == '0';
                          }))
        << "TRIP.ini: " << dir_.Read("app/TRIP.ini");

    // A stop ends it through its teardown.
    dashview.Kill(SIGTERM);
    EXPECT_EQ(dashview.Wait(kWait), 0) << Logs();
}

TEST_F(UnderWeston, BootpicksDialogFillsTheScreenAndTakesAClick) {
    std::filesystem::copy_file(BOOTPICK, dir_.File("app/Bootpick"));
    ASSERT_TRUE(StartWindowSystem(WindowBackend::Qt));
    // Where the buttons are: the same template and fonts, laid out here.
    auto layout = Dialog::Create(SelectionDialogTemplate());
    ASSERT_TRUE(layout);
    const Rect noTrip = layout->ControlRect(kNoTripButton);
    layout.reset();
    StopWindowSystem();

    // No Trip.dat: the dialog asks for the vehicle model, full screen.
    ChildProcess bootpick;
    ASSERT_TRUE(
        bootpick.Start({dir_.File("app/Bootpick")}, XEnvironment(), dir_.File("program.log")));
    EXPECT_EQ(WaitForPlacement(*weston_, "BOOTPICK", kFullScreen), kFullScreen) << Logs();
    EXPECT_TRUE(
        OutputShowsOnly(*weston_, kFullScreen, ScreenshotFolder(dir_) + "/wayland_bootpick.png"));

    // A real click on "트립사용안함": 255 stored, the launcher ends.
    ASSERT_EQ(weston_->RunX({"xdotool", "mousemove", "--sync",
                             std::to_string((noTrip.left + noTrip.right) / 2),
                             std::to_string((noTrip.top + noTrip.bottom) / 2), "click", "1"}),
              0);
    EXPECT_EQ(bootpick.Wait(kWait), 0) << Logs();
    EXPECT_EQ(dir_.Read("app/Trip.dat"), std::string("\xFF"));
}

}  // namespace
}  // namespace dashview
