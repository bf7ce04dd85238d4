// The launcher as a user meets it: the real Bootpick on a real X server of its own (Xvfb, the qt
// backend), chosen with real key presses and a real mouse click (xdotool), with the real
// Dashview and a trip board of model 6 (tripsim) behind it, on a private bus. The screenshot of
// the dialog is kept in the build folder (screenshots/bootpick_selection.png) for a person to
// look at; the test checks the picture in it and that the choice shows.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <QApplication>
#include <QImage>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "launcher/selection_template.h"
#include "platform/dialog.h"
#include "platform/module.h"
#include "platform/window.h"
#include "platform/window_system.h"
#include "support/process_harness.h"
#include "support/x_server.h"

namespace dashview {
namespace {

using testing::ChildProcess;
using testing::PrivateBus;
using testing::TempDir;
using testing::WaitUntil;
using testing::XServer;

constexpr uint32_t kWait = 20000;  // real ms; only reached when something is broken

// Takes a screenshot of the whole screen until accept() likes it; the last one taken.
QImage ScreenshotUntil(const XServer& x, const std::string& path,
                       const std::function<bool(const QImage&)>& accept) {
    QImage shot;
    WaitUntil(kWait, [&] {
        if (x.Run({"import", "-window", "root", path}) != 0) return false;
        shot = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
        return !shot.isNull() && accept(shot);
    });
    return shot;
}

bool SameRegion(const QImage& a, const QImage& b, const Rect& r) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

TEST(LauncherOnAnXServer, TheUserChoosesK7WithRealInputAndABoardOfModel6ConfirmsIt) {
    TempDir dir;
    chmod(dir.Path().c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", dir.Path().c_str(), 1);
    PrivateBus bus(dir.Path(), kWait);
    ASSERT_TRUE(bus.Ok());
    bus.UseAsSessionBus();
    ASSERT_TRUE(StartWindowSystem(WindowBackend::Qt));
    XServer x(800, 480, dir.File("xvfb.log"));
    ASSERT_TRUE(x.Ok()) << dir.Read("xvfb.log");

    // The launcher beside Dashview and its libraries; the board of model 6 on COM4:.
    std::filesystem::create_directory(dir.File("app"));
    std::filesystem::copy_file(BOOTPICK, dir.File("app/Bootpick"));
    for (const auto& entry : std::filesystem::directory_iterator(DASHVIEW_BIN_DIR)) {
        const std::string name = entry.path().filename().string();
        if (name == "Dashview" || (name.rfind("dll_", 0) == 0 && entry.path().extension() == ".so"))
            std::filesystem::copy_file(entry.path(), dir.File("app/" + name));
    }
    const std::string line = dir.File("ttyTRIP");
    dir.Write("registry.reg", testing::SerialPortRegistry("COM4:", line));
    ChildProcess board;
    ASSERT_TRUE(board.Start({TRIPSIM, "--pty", line, "--model", "6", "--board-version", "1.00A"},
                            {}, dir.File("board.log")));
    ASSERT_TRUE(WaitUntil(kWait, [&] {
        struct stat info {};
        return lstat(line.c_str(), &info) == 0;
    }));

    std::vector<std::pair<MessageId, WParam>> heard;
    auto listener =
        Window::Create(WindowOptions{u"LISTENER"}, [&](Window&, const WindowMessage& m, int32_t&) {
            if (m.message == kWmCarSelMsg || m.message == kWmCarInfoMsg)
                heard.emplace_back(m.message, m.wParam);
            return true;
        });
    ASSERT_TRUE(listener);

    ChildProcess bootpick;
    ASSERT_TRUE(
        bootpick.Start({dir.File("app/Bootpick")},
                       {"DISPLAY=" + x.Display(), "QT_QPA_PLATFORM=xcb", "DASHVIEW_MESSAGEBOX=log",
                        "DASHVIEW_TIME_SCALE=0.5", "DASHVIEW_REGISTRY=" + dir.File("registry.reg")},
                       dir.File("bootpick.log")));
    std::string window;
    ASSERT_TRUE(WaitUntil(kWait, [&] {
        return x.Run({"xdotool", "search", "--onlyvisible", "--name", "^BOOTPICK$"}, &window) == 0;
    })) << bootpick.Output();
    window = window.substr(0, window.find('\n'));

    // Where the controls are: the same template and fonts, laid out here.
    auto layout = Dialog::Create(SelectionDialogTemplate());
    ASSERT_TRUE(layout);
    const Rect k7 = layout->ControlRect(1033);
    const Rect confirm = layout->ControlRect(kConfirmButton);
    const Rect prompt = layout->ControlRect(kPromptText);
    Bitmap picture = Module::ForProgram().LoadBitmap(kPictureBitmapId);
    ASSERT_FALSE(picture.IsNull());

    const std::string shotDir =
        std::string(getenv("DASHVIEW_BINARY_DIR") ? getenv("DASHVIEW_BINARY_DIR") : dir.Path()) +
        "/screenshots";
    std::filesystem::create_directories(shotDir);
    // The dialog on screen: full screen, bitmap 130 at (40, 20) exactly.
    QImage before = ScreenshotUntil(x, dir.File("before.png"), [&](const QImage& shot) {
        if (shot.width() != 800 || shot.height() != 480) return false;
        for (int py = 0; py < 38; ++py)
            for (int px = 0; px < 100; ++px) {
                const ColorRef c = picture.PixelAt(px, py);
                const QRgb s = shot.pixel(kPicturePlace.left + px, kPicturePlace.top + py);
                if (qRed(s) != RedOf(c) || qGreen(s) != GreenOf(c) || qBlue(s) != BlueOf(c))
                    return false;
            }
        return true;
    });
    ASSERT_FALSE(before.isNull());
    ASSERT_EQ(before.width(), 800) << bootpick.Output();

    // The captions are drawn: dark text on the light face within the prompt's rectangle.
    int dark = 0;
    for (int py = prompt.top; py < prompt.bottom; ++py)
        for (int px = prompt.left; px < prompt.right; ++px)
            dark += qGray(before.pixel(px, py)) < 96;
    EXPECT_GT(dark, 100) << "the prompt \"트립 차종을 선택해주세요!\" is on screen";

    // The keyboard: the focus starts at "아반떼 MD"; seven steps down is "K7".
    ASSERT_EQ(x.Run({"xdotool", "windowfocus", "--sync", window}), 0);
    ASSERT_EQ(x.Run({"xdotool", "key", "--delay", "40", "Down", "Down", "Down", "Down", "Down",
                     "Down", "Down"}),
              0);
    QImage chosen =
        ScreenshotUntil(x, shotDir + "/bootpick_selection.png",
                        [&](const QImage& shot) { return !SameRegion(shot, before, k7); });
    ASSERT_FALSE(SameRegion(chosen, before, k7)) << "K7 shows checked";

    // The mouse: "확인".
    ASSERT_EQ(x.Run({"xdotool", "mousemove", std::to_string((confirm.left + confirm.right) / 2),
                     std::to_string((confirm.top + confirm.bottom) / 2), "click", "1"}),
              0);
    EXPECT_EQ(bootpick.Wait(kWait), 0) << bootpick.Output();
    const std::string out = bootpick.Output();
    EXPECT_NE(out.find("SelValue=6\r\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Run Application=" + dir.File("app/Dashview.exe") + "\r\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("WM_CARINFO_MSG wParam=1,lParam=0\r\n"), std::string::npos) << out;
    EXPECT_EQ(dir.Read("app/Trip.dat"), std::string("\x06"));
    PumpUntil([&] { return !heard.empty() && heard.back().first == kWmCarInfoMsg; }, kWait);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), std::make_pair(kWmCarSelMsg, WParam{6}));

    // Dashview goes on until the system closes it.
    if (WindowRef dashview = FindWindow(u"TRIP")) dashview.PostMessage(kWmClose, 0, 0);
    EXPECT_TRUE(PumpUntil([] { return !FindWindow(u"TRIP"); }, kWait));
    layout.reset();
    listener.reset();
    StopWindowSystem();
}

// --- a finger's touch targets -------------------------------------------------------------

// Bootpick runs on an 800 x 480 touch screen. A finger needs a target of at least 48 x 48
// pixels (the size the touch platforms' guidelines ask of every control) and an indicator it can
// see (20 pixels, the radio mark those guidelines draw inside such a target).
constexpr int kTouchTarget = 48;
constexpr int kIndicator = 20;

struct Target {
    int id;
    int selValue;  // the model value a radio button stands for; 0 for a push button
};

std::vector<Target> Targets() {
    std::vector<Target> targets;
    for (const ModelChoice& choice : kModelChoices)
        targets.push_back({choice.radioId, choice.selValue});
    for (int id : {kConfirmButton, kCancelButton, kNoTripButton}) targets.push_back({id, 0});
    return targets;
}

// A point 3 pixels inside one corner of r, the corner chosen by n.
std::pair<int, int> NearCorner(const Rect& r, size_t n) {
    const int x = n % 2 == 0 ? r.left + 3 : r.right - 4;
    const int y = (n / 2) % 2 == 0 ? r.top + 3 : r.bottom - 4;
    return {x, y};
}

TEST(LauncherOnAnXServer, EveryChoiceAndButtonIsAFingersTargetWithAVisibleMark) {
    ASSERT_TRUE(StartWindowSystem(WindowBackend::Qt));
    auto dialog = Dialog::Create(SelectionDialogTemplate());
    ASSERT_TRUE(dialog);
    // The controls lie within the template's 250 x 153 units, and so on the 800 x 480 screen
    // that the dialog fills.
    const Rect client = dialog->ToPixels(0, 0, 250, 153);
    EXPECT_LE(client.right, 800);
    EXPECT_LE(client.bottom, 480);
    for (const Target& target : Targets()) {
        SCOPED_TRACE("control " + std::to_string(target.id));
        QWidget* widget = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QString::number(target.id)) widget = w;
        ASSERT_NE(widget, nullptr);
        widget->ensurePolished();
        EXPECT_GE(widget->width(), kTouchTarget);
        EXPECT_GE(widget->height(), kTouchTarget);
        EXPECT_GE(widget->geometry().left(), 0);
        EXPECT_LE(widget->geometry().right(), client.right - 1);
        EXPECT_LE(widget->geometry().bottom(), client.bottom - 1);
        if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            QStyleOptionButton option;
            option.initFrom(radio);
            const QRect mark =
                radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
            EXPECT_GE(mark.width(), kIndicator);
            EXPECT_GE(mark.height(), kIndicator);
        }
    }
    // No two targets overlap: a touch on one never lands on another.
    const std::vector<Target> targets = Targets();
    for (size_t a = 0; a < targets.size(); ++a)
        for (size_t b = a + 1; b < targets.size(); ++b) {
            const Rect p = dialog->ControlRect(targets[a].id),
                       q = dialog->ControlRect(targets[b].id);
            EXPECT_TRUE(p.right <= q.left || q.right <= p.left || p.bottom <= q.top ||
                        q.bottom <= p.top)
                << targets[a].id << " and " << targets[b].id;
        }
    dialog.reset();
    StopWindowSystem();
}

// The real Bootpick on an X server of its own, touched by real clicks (xdotool) 3 pixels inside
// a corner of each radio button and push button: far from the mark and the caption, so that only
// a target that takes the whole rectangle answers. Each model is chosen and confirmed in turn
// (no display program lies beside it, so each "확인" only names the choice and the dialog stays);
// "트립사용안함" then stores 255; a second start ends on "취소" without storing anything.
TEST(LauncherOnAnXServer, AFingerNearTheEdgeOfEachTargetChoosesIt) {
    TempDir dir;
    chmod(dir.Path().c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", dir.Path().c_str(), 1);
    PrivateBus bus(dir.Path(), kWait);
    ASSERT_TRUE(bus.Ok());
    bus.UseAsSessionBus();
    ASSERT_TRUE(StartWindowSystem(WindowBackend::Qt));
    XServer x(800, 480, dir.File("xvfb.log"));
    ASSERT_TRUE(x.Ok()) << dir.Read("xvfb.log");
    std::filesystem::create_directory(dir.File("app"));
    std::filesystem::copy_file(BOOTPICK, dir.File("app/Bootpick"));

    // Where the controls are: the same template and fonts, laid out here.
    auto layout = Dialog::Create(SelectionDialogTemplate());
    ASSERT_TRUE(layout);
    auto click = [&](int id, size_t corner) {
        const auto [px, py] = NearCorner(layout->ControlRect(id), corner);
        return x.Run({"xdotool", "mousemove", std::to_string(px), std::to_string(py), "click",
                      "1"}) == 0;
    };
    auto start = [&](ChildProcess& bootpick, const std::string& log) {
        if (!bootpick.Start({dir.File("app/Bootpick")},
                            {"DISPLAY=" + x.Display(), "QT_QPA_PLATFORM=xcb",
                             "DASHVIEW_MESSAGEBOX=log", "DASHVIEW_TIME_SCALE=0.05"},
                            dir.File(log)))
            return false;
        std::string window;
        return WaitUntil(kWait, [&] {
            return x.Run({"xdotool", "search", "--onlyvisible", "--name", "^BOOTPICK$"}, &window) ==
                   0;
        });
    };

    ChildProcess bootpick;
    ASSERT_TRUE(start(bootpick, "bootpick.log")) << bootpick.Output();
    // Each target is touched at another corner in turn (the right ones lie far from the mark
    // and from a short caption).
    size_t corner = 0;
    for (const ModelChoice& choice : kModelChoices) {
        SCOPED_TRACE("radio button " + std::to_string(choice.radioId));
        ASSERT_TRUE(click(choice.radioId, corner));
        ASSERT_TRUE(click(kConfirmButton, corner + 3));
        ++corner;
        const std::string line = "SelValue=" + std::to_string(choice.selValue) + "\r\n";
        ASSERT_TRUE(bootpick.WaitForOutput(line, kWait)) << bootpick.Output();
        // The missing program's box, answered at once: the dialog waits for the next choice.
        EXPECT_TRUE(WaitUntil(kWait, [&] {
            const std::string out = bootpick.Output();
            const size_t at = out.find(line);
            return at != std::string::npos &&
                   out.find("MessageBox \"ERROR\"", at) != std::string::npos;
        })) << bootpick.Output();
    }
    ASSERT_TRUE(click(kNoTripButton, 1));
    EXPECT_EQ(bootpick.Wait(kWait), 0) << bootpick.Output();
    EXPECT_EQ(dir.Read("app/Trip.dat"), std::string("\xff"));

    std::filesystem::remove(dir.File("app/Trip.dat"));
    ChildProcess again;
    ASSERT_TRUE(start(again, "again.log")) << again.Output();
    ASSERT_TRUE(click(kCancelButton, 2));
    EXPECT_EQ(again.Wait(kWait), 0) << again.Output();
    EXPECT_FALSE(std::filesystem::exists(dir.File("app/Trip.dat")));
    layout.reset();
    StopWindowSystem();
}

}  // namespace
}  // namespace dashview
