// The launcher as a user meets it: the real Bootpick on a real X server of its own (Xvfb, the qt
// backend), chosen with real key presses and a real mouse click (xdotool), with the real
// Dashview and a trip board of model 6 (tripsim) behind it, on a private bus. The screenshot of
// the dialog is kept in the build folder (screenshots/bootpick_selection.png) for a person to
// look at; the test checks the picture in it and that the choice shows.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <QImage>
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

}  // namespace
}  // namespace dashview
