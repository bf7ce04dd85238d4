// The firmware update as a service technician works it, on a real X server (Xvfb) with real
// input events (xdotool): Dashview (the Qt backend on xcb) shows its test screen, the pointer
// holds the service area for two seconds of the program's clock, the wizard opens; a click on
// "Next >>", a click on "AGREE" (Space unticks and ticks it again), Tab to "Next >>" and Enter
// start the transfer to tripsim's loader; the result page is read from the screen and closed
// with "종료". The next hold, with the file gone, opens the audio configuration page, worked
// with the keyboard alone. A screenshot of every page is kept in the build folder
// (update-x-screens/). Xvfb picks a free display (-displayfd); the bus and XDG_RUNTIME_DIR are
// private to the test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QImage>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/font.h"
#include "support/process_harness.h"
#include "support/update_file_builder.h"
#include "update/update_dialog_template.h"

namespace dashview {
namespace {

using testing::ChildProcess;
using testing::PrivateBus;
using testing::TempDir;

constexpr uint32_t kWait = 30000;  // real ms; only reached when something is broken
constexpr const char* kTimeScale = "0.2";
constexpr int kServiceX = 395, kServiceY = 20;  // inside x 296..494, y 1..44

struct Point {
    int x, y;
};

class TechnicianAtTheScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("XDG_RUNTIME_DIR", dir_.Path().c_str(), 1);
        bus_ = std::make_unique<PrivateBus>(dir_.Path(), kWait);
        ASSERT_TRUE(bus_->Ok());
        ASSERT_TRUE(StartX());
        shots_ = std::string(std::getenv("DASHVIEW_BINARY_DIR") ? std::getenv("DASHVIEW_BINARY_DIR")
                                                                : dir_.Path().c_str()) +
                 "/update-x-screens";
        std::filesystem::remove_all(shots_);
        std::filesystem::create_directories(shots_);
        testing::CopyDashviewProgram(DASHVIEW_BIN_DIR, dir_.File("app"));
        std::filesystem::create_directories(dir_.File("card/TRIP"));
        dir_.Write("registry.reg",
                   testing::SerialPortRegistry("COM4:", dir_.File("ttyTRIP")) +
                       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTREL]\n\"Device\"=\"QX-4000\"\n"
                       "[HKEY_LOCAL_MACHINE\\Platform\\Storage]\n\"SDMMC\"=\"" +
                       dir_.File("card") + "\"\n");
    }
    void TearDown() override {
        for (ChildProcess* p : {dashview_.get(), board_.get(), x_.get()}) {
            if (p && p->Running()) {
                p->Kill();
                p->Wait(kWait);
            }
        }
    }

    // Xvfb on a display it chooses itself, written to a file through -displayfd.
    bool StartX() {
        x_ = std::make_unique<ChildProcess>();
        const std::string number = dir_.File("display");
        if (!x_->Start({"/bin/sh", "-c",
                        "exec Xvfb -displayfd 3 -screen 0 800x480x24 -nolisten tcp 3>" + number},
                       {}, dir_.File("xvfb.log")))
            return false;
        if (!testing::WaitUntil(
                kWait, [&] { return dir_.Read("display").find('\n') != std::string::npos; }))
            return false;
        display_ = ":" + dir_.Read("display").substr(0, dir_.Read("display").find('\n'));
        return true;
    }

    std::vector<std::string> Env() const {
        return {"DISPLAY=" + display_,
                "QT_QPA_PLATFORM=xcb",
                "DASHVIEW_MESSAGEBOX=log",
                std::string("DASHVIEW_TIME_SCALE=") + kTimeScale,
                "DASHVIEW_REGISTRY=" + dir_.File("registry.reg"),
                "DBUS_SESSION_BUS_ADDRESS=" + bus_->Address(),
                "XDG_RUNTIME_DIR=" + dir_.Path()};
    }

    // A tool run to its end; its output.
    std::string Run(const std::vector<std::string>& argv, int* status = nullptr) {
        ChildProcess tool;
        const std::string out = dir_.File("tool.out");
        std::filesystem::remove(out);  // the output is appended to
        EXPECT_TRUE(tool.Start(argv, Env(), out));
        int code = tool.Wait(kWait);
        if (status) *status = code;
        return tool.Output();
    }
    void Xdotool(std::vector<std::string> args) {
        args.insert(args.begin(), "/usr/bin/xdotool");
        int status = -1;
        std::string out = Run(args, &status);
        EXPECT_EQ(status, 0) << out;
    }

    // The window of that title (exact), shown; 0 when there is none.
    std::string VisibleWindow(const std::string& title) {
        std::string out =
            Run({"/usr/bin/xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"});
        std::istringstream lines(out);
        std::string id;
        lines >> id;
        return id;
    }
    bool WaitForWindow(const std::string& title, bool shown = true) {
        return testing::WaitUntil(kWait, [&] { return VisibleWindow(title).empty() != shown; });
    }
    Point Origin(const std::string& window) {
        std::string out = Run({"/usr/bin/xdotool", "getwindowgeometry", "--shell", window});
        Point p{0, 0};
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("X=", 0) == 0) p.x = std::stoi(line.substr(2));
            if (line.rfind("Y=", 0) == 0) p.y = std::stoi(line.substr(2));
        }
        return p;
    }

    // The screen now, as the file name given (PNG in the screenshot folder).
    QImage Shot(const std::string& name) {
        const std::string file = shots_ + "/" + name + ".png";
        Run({"/usr/bin/import", "-display", display_, "-window", "root", file});
        return QImage(QString::fromStdString(file));
    }
    // Screenshots until one differs from before at any of the points; kept as name.
    QImage ShotOnceChanged(const std::string& name, const QImage& before,
                           const std::vector<Point>& points) {
        QImage now;
        testing::WaitUntil(kWait, [&] {
            now = Shot(name);
            for (Point p : points)
                if (!now.isNull() && now.pixel(p.x, p.y) != before.pixel(p.x, p.y)) return true;
            return false;
        });
        return now;
    }

    // A point of the dialog given in its dialog units, on the screen.
    Point AtUnits(const Point& origin, int x, int y) {
        const DialogBaseUnits b = BaseUnitsOf(u"System", 10);
        return {origin.x + x * b.x / 4, origin.y + y * b.y / 4 / 2};
    }
    // The centre of a control of template 140 on the screen, from the dialog's origin and the
    // dialog units of its font, as the dialog lays them out.
    Point Centre(const Point& origin, int control) {
        for (const ControlTemplate& c : UpdateDialogTemplate().controls) {
            if (c.id == control) return AtUnits(origin, c.x + c.width / 2, c.y + c.height / 2);
        }
        ADD_FAILURE() << "no control " << control;
        return origin;
    }
    void Click(Point p) {
        Xdotool({"mousemove", std::to_string(p.x), std::to_string(p.y), "click", "1"});
    }
    void Key(const std::string& key) { Xdotool({"key", key}); }

    // The firmware test screen, as another program asks for it: the full display, 800 x 480.
    bool ShowTestScreen() {
        Run({"/usr/bin/dbus-send", "--session", "--type=method_call",
             "--dest=org.dashview.Window.TRIP", "/org/dashview/Window", "org.dashview.Window1.Post",
             "string:", "uint32:1106", "uint32:0", "int32:0"});
        return testing::WaitUntil(kWait, [&] {
            const std::string main = VisibleWindow("TRIP");
            return !main.empty() &&
                   Run({"/usr/bin/xdotool", "getwindowgeometry", main}).find("800x480") !=
                       std::string::npos;
        });
    }

    // The finger on the service area until a window of that title shows, then lifted.
    void HoldServiceArea(const std::string& title) {
        Xdotool(
            {"mousemove", std::to_string(kServiceX), std::to_string(kServiceY), "mousedown", "1"});
        if (!WaitForWindow(title)) {
            Shot("no-window");
            ADD_FAILURE() << "no window " << title << "\n"
                          << dashview_->Output()
                          << Run({"/usr/bin/xdotool", "search", "--name", "TRIP",
                                  "getwindowgeometry", "%@"})
                          << dir_.Read("board.log");
        }
        Xdotool({"mouseup", "1"});
    }

    TempDir dir_;
    std::unique_ptr<PrivateBus> bus_;
    std::unique_ptr<ChildProcess> x_, board_, dashview_;
    std::string display_, shots_;
};

TEST_F(TechnicianAtTheScreen, UpdatesTheBoardThroughTheWizardThenSetsTheAudioOption) {
    const std::string payload = testing::FirmwareText(60, 16);
    dir_.Write("card/TRIP/VELO_PRJ.bin", testing::UpdateFileOf(payload));
    board_ = std::make_unique<ChildProcess>();
    ASSERT_TRUE(
        board_->Start({TRIPSIM, "--pty", dir_.File("ttyTRIP"), "--model", "8", "--stay",
                       "--loader-out", dir_.File("received.s19"), "--log", dir_.File("board.log")},
                      Env(), dir_.File("board.out")));
    ASSERT_TRUE(
        testing::WaitUntil(kWait, [&] { return std::filesystem::exists(dir_.File("ttyTRIP")); }));
    // TRIP.ini: hide mode 4, so that the test screen stays while the technician works.
    dir_.Write("app/TRIP.ini", std::string("\x04\x20\x31\x00", 4));
    dashview_ = std::make_unique<ChildProcess>();
    ASSERT_TRUE(dashview_->Start({dir_.File("app/Dashview")}, Env(), dir_.File("dashview.log")));
    ASSERT_TRUE(dashview_->WaitForOutput("threadWatchCnt=", kWait)) << dashview_->Output();
    // The board's identity is acknowledged after it was posted to the window: asked for from
    // here on, the test screen comes after the identity's screen, not before it.
    ASSERT_TRUE(testing::WaitUntil(kWait, [&] {
        return dir_.Read("board.log").find("ack A0 accepted") != std::string::npos;
    })) << dir_.Read("board.log");

    ASSERT_TRUE(ShowTestScreen()) << dashview_->Output();
    const QImage page0 = Shot("0-full-display");

    HoldServiceArea("Updater Manager V1.0");
    const std::string wizard = VisibleWindow("Updater Manager V1.0");
    ASSERT_FALSE(wizard.empty());
    const Point origin = Origin(wizard);
    const Point next = Centre(origin, kUpdateNext), exit = Centre(origin, kUpdateExit);
    const Point agree = Centre(origin, kUpdateAgree);
    // Inside "Next >>", clear of its caption: the button's face, or what lies behind it.
    const Point nextFace{next.x - 40, next.y};
    QImage page1;
    ASSERT_TRUE(testing::WaitUntil(kWait,
                                   [&] {
                                       page1 = Shot("1-file");
                                       return !page1.isNull() &&
                                              page1.pixel(nextFace.x, nextFace.y) !=
                                                  page0.pixel(nextFace.x, nextFace.y);
                                   }))
        << "no wizard at " << next.x << "," << next.y;

    Click(next);
    QImage page2 = ShotOnceChanged("2-warnings", page1, {agree});

    Click(agree);  // ticked: "Next >>" enabled
    Key("space");  // the focused check box unticked
    Key("space");  // and ticked again
    QImage agreed = ShotOnceChanged("2-warnings-agreed", page2, {agree, next});
    Key("Tab");     // from "AGREE" on in the template's order: "Next >>"
    Key("Return");  // pressed: the transfer

    // The transfer page, then the result page: the progress bar's place is the result text's
    // face (0xEFF3F7), "Next >>" is gone.
    ShotOnceChanged("3-transfer", agreed, {agree});
    const Point barEnd = AtUnits(origin, 178, 73);  // inside the bar, right of any text
    const QRgb face = qRgb(0xF7, 0xF3, 0xEF);
    QImage page4;
    ASSERT_TRUE(testing::WaitUntil(kWait, [&] {
        page4 = Shot("4-result");
        return !page4.isNull() && page4.pixel(barEnd.x, barEnd.y) == face;
    })) << dashview_->Output();
    EXPECT_NE(page4.pixel(nextFace.x, nextFace.y), page1.pixel(nextFace.x, nextFace.y));
    Click(exit);
    ASSERT_TRUE(WaitForWindow("Updater Manager V1.0", false)) << dashview_->Output();

    EXPECT_FALSE(std::filesystem::exists(dir_.File("card/TRIP/VELO_PRJ.bin")));
    ASSERT_TRUE(testing::WaitUntil(kWait, [&] {
        return dir_.Read("board.log").find("update end: 62 records written") != std::string::npos;
    })) << dir_.Read("board.log");
    EXPECT_EQ(dir_.Read("received.s19"), payload);
    const std::string out = dashview_->Output();
    EXPECT_NE(out.find("\r\n61\r\n"), std::string::npos) << out;  // the last of 62 records
    EXPECT_EQ(out.find("WAIT_TIMEOUT"), std::string::npos) << out;

    // The file is gone: the same hold opens the audio configuration page. TRIP.ini holds 0.
    EXPECT_EQ(dir_.Read("app/TRIP.ini").substr(3), std::string(1, '\0'));
    // The reply to the update end is a record like any other, and the screen it brings is
    // the strip: the technician asks for the test screen again.
    ASSERT_TRUE(ShowTestScreen()) << dashview_->Output();
    HoldServiceArea("Audio Configuration");
    const std::string audio = VisibleWindow("Audio Configuration");
    ASSERT_FALSE(audio.empty());
    const Point audioOrigin = Origin(audio);
    Xdotool({"mousemove", std::to_string(audioOrigin.x + 170), std::to_string(audioOrigin.y + 60)});
    const QImage audioPage = Shot("5-audio");
    // The keyboard alone: the focus starts on "종료"; Tab to the radio group (its checked "NO"),
    // Down checks "YES", Tab back to "종료", Enter presses it.
    Key("Tab");
    Key("Down");
    // The radio buttons' marks, at the left of their 70 x 70 places (20, 80) and (130, 80).
    ShotOnceChanged(
        "5-audio-yes", audioPage,
        {{audioOrigin.x + 27, audioOrigin.y + 115}, {audioOrigin.x + 137, audioOrigin.y + 115}});
    Key("Tab");
    Key("Return");
    ASSERT_TRUE(WaitForWindow("Audio Configuration", false)) << dashview_->Output();
    EXPECT_EQ(dir_.Read("app/TRIP.ini").substr(3), std::string(1, '\1'));  // the audio option
}

}  // namespace
}  // namespace dashview
