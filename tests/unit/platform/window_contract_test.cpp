// One contract, two window systems: what the shell and the display may rely on, whichever
// backend runs them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMouseEvent>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "platform/clock.h"
#include "platform/debug_print.h"
#include "platform/qt/qt_window.h"
#include "platform/wide_format.h"
#include "platform/window.h"
#include "platform/window_system.h"

namespace dashview {
namespace {

struct Seen {
    MessageId message;
    WParam wParam;
    LParam lParam;
};

// A window that records what reaches its procedure (paint and activation left out unless
// asked for).
struct RecordingWindow {
    std::vector<Seen> seen;
    bool keepPaints = false;
    std::unique_ptr<Window> window;  // last: destroyed first, while seen still exists

    explicit RecordingWindow(std::u16string title) {
        window = Window::Create(WindowOptions{std::move(title)},
                                [this](Window&, const WindowMessage& m, int32_t& result) {
                                    if (m.message == kWmPaint && !keepPaints) return true;
                                    seen.push_back({m.message, m.wParam, m.lParam});
                                    if (m.message == kFirstRegisteredMessage + 0x3FFF) result = 77;
                                    return true;
                                });
    }
    size_t Count(MessageId message) const {
        size_t n = 0;
        for (const Seen& s : seen) n += s.message == message;
        return n;
    }
};

class WindowContract : public ::testing::TestWithParam<WindowBackend> {
  protected:
    void SetUp() override {
        // Never the user's bus: the Qt backend runs alone here.
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/dashview-test-bus", 1);
        if (Local()) {
            Clock::Get().SetManual(5000);
        } else {
            Clock::Get().SetScaled(0.02);  // 1000 ms of clock time are 20 ms
        }
        ASSERT_TRUE(StartWindowSystem(GetParam()));
    }
    void TearDown() override {
        StopWindowSystem();
        Clock::Get().SetReal();
    }
    bool Local() const { return GetParam() == WindowBackend::Local; }

    // Lets ms of clock time pass and delivers what became due.
    void Elapse(uint32_t ms) {
        if (Local()) {
            Clock::Get().Advance(ms);
            PumpMessages();
            return;
        }
        uint32_t target = Clock::Get().TickCount() + ms;
        PumpUntil([&] { return static_cast<int32_t>(Clock::Get().TickCount() - target) >= 0; },
                  10000);
    }
    void Drain() {
        if (Local()) {
            PumpMessages();
        } else {
            PumpUntil([] { return false; }, 30);
        }
    }
};

TEST_P(WindowContract, PostedMessagesKeepTheirOrderAcrossThreads) {
    RecordingWindow main(u"TRIP");
    ASSERT_TRUE(main.window);
    const MessageId kFromUi = kWmUser + 1, kFromWatch = kWmUser + 85;
    main.window->PostMessage(kFromUi, 0, 0);
    std::thread watch([&] {
        for (WParam i = 0; i < 500; ++i) ASSERT_TRUE(main.window->PostMessage(kFromWatch, i, 0));
    });
    for (WParam i = 1; i < 300; ++i) main.window->PostMessage(kFromUi, i, 0);
    watch.join();
    main.window->PostMessage(kFromUi, 300, 0);
    ASSERT_TRUE(PumpUntil([&] { return main.seen.size() == 801; }, 10000));

    EXPECT_EQ(main.seen.front().message, kFromUi);
    EXPECT_EQ(main.seen.front().wParam, 0u);
    EXPECT_EQ(main.seen.back().message, kFromUi) << "posted after the thread ended: last";
    EXPECT_EQ(main.seen.back().wParam, 300u);
    WParam nextUi = 0, nextWatch = 0;
    for (const Seen& s : main.seen) {
        if (s.message == kFromUi) {
            EXPECT_EQ(s.wParam, nextUi++);
        } else if (s.message == kFromWatch) {
            EXPECT_EQ(s.wParam, nextWatch++);
        }
    }
    EXPECT_EQ(nextUi, 301u);
    EXPECT_EQ(nextWatch, 500u);
}

TEST_P(WindowContract, PostsBeyondTenThousandWaitingAreDroppedWithOneLineABurst) {
    RecordingWindow main(u"TRIP");
    ASSERT_TRUE(main.window);
    std::vector<std::string> lines;
    SetDebugSink([&](std::u16string_view line) { lines.push_back(Utf16ToUtf8(line)); });
    const MessageId kFlood = kWmUser + 1, kLate = kWmUser + 2;
    for (int burst = 1; burst <= 2; ++burst) {
        SCOPED_TRACE(burst);
        main.seen.clear();
        for (WParam i = 0; i < 10000; ++i) ASSERT_TRUE(main.window->PostMessage(kFlood, i, 0));
        for (int i = 0; i < 5; ++i) EXPECT_FALSE(main.window->PostMessage(kLate, 0, 0));
        std::thread other([&] { EXPECT_FALSE(main.window->PostMessage(kLate, 1, 0)); });
        other.join();
        ASSERT_TRUE(PumpUntil([&] { return main.Count(kFlood) == 10000; }, 20000));
        Drain();
        EXPECT_EQ(main.Count(kLate), 0u);
        ASSERT_EQ(lines.size(), static_cast<size_t>(burst));
        EXPECT_EQ(lines.back(), "Posts to \"TRIP\" dropped: 10000 wait already\r\n");
        // Emptied: posts go through again.
        EXPECT_TRUE(main.window->PostMessage(kLate, 2, 0));
        Drain();
        EXPECT_EQ(main.Count(kLate), 1u);
    }
    SetDebugSink(nullptr);
}

TEST_P(WindowContract, AMergedPostJoinsItsTwinOnlyWhileThatWaitsWithNothingAfterIt) {
    RecordingWindow main(u"TRIP");
    ASSERT_TRUE(main.window);
    const MessageId kScreen = kWmUser + 82, kOther = kWmUser + 1;
    main.window->SetMergedPost(kScreen);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(main.window->PostMessage(kScreen, 0, 0));
    main.window->PostMessage(kOther, 0, 0);
    main.window->PostMessage(kScreen, 0, 0);
    main.window->PostMessage(kScreen, 0, 0);
    main.window->PostMessage(kScreen, 5, 0);  // other parameters: a post of its own
    main.window->PostMessage(kOther, 0, 0);
    main.window->PostMessage(kOther, 0, 0);  // not merged: only kScreen is
    Drain();
    std::vector<std::pair<MessageId, WParam>> got;
    for (const Seen& s : main.seen) got.emplace_back(s.message, s.wParam);
    std::vector<std::pair<MessageId, WParam>> want{{kScreen, 0}, {kOther, 0}, {kScreen, 0},
                                                   {kScreen, 5}, {kOther, 0}, {kOther, 0}};
    EXPECT_EQ(got, want);
    // Once handled, the next one is a post of its own again.
    main.window->PostMessage(kScreen, 5, 0);
    Drain();
    EXPECT_EQ(main.Count(kScreen), 4u);
}

TEST_P(WindowContract, TimersTickAtTheirPeriodRestartAndStop) {
    RecordingWindow main(u"TRIP");
    main.window->SetTimer(101, 1000);
    main.window->SetTimer(102, 3000);
    Elapse(999);
    if (Local()) {
        EXPECT_EQ(main.Count(kWmTimer), 0u);
    }
    Elapse(6050);
    size_t ticks101 = 0, ticks102 = 0;
    for (const Seen& s : main.seen) {
        if (s.message != kWmTimer) continue;
        ticks101 += s.wParam == 101;
        ticks102 += s.wParam == 102;
    }
    if (Local()) {
        EXPECT_EQ(ticks101, 7u);
        EXPECT_EQ(ticks102, 2u);
    } else {
        EXPECT_GE(ticks101, 5u);
        EXPECT_LE(ticks101, 8u);
        EXPECT_GE(ticks102, 1u);
        EXPECT_LE(ticks102, 3u);
    }

    // Setting an id again restarts its period; killing it stops it.
    main.seen.clear();
    main.window->KillTimer(102);
    main.window->SetTimer(101, 4000);
    Elapse(2000);
    main.window->SetTimer(101, 4000);
    Elapse(3000);
    EXPECT_EQ(main.Count(kWmTimer), 0u) << "restarted 3000 ms ago with a period of 4000";
    Elapse(1500);
    EXPECT_EQ(main.Count(kWmTimer), 1u);
    EXPECT_TRUE(main.window->KillTimer(101));
    EXPECT_FALSE(main.window->KillTimer(101));
    Elapse(9000);
    EXPECT_EQ(main.Count(kWmTimer), 1u);
}

TEST_P(WindowContract, TimerKilledInItsOwnTickDoesNotTickAgain) {
    RecordingWindow main(u"TRIP");
    int ticks = 0;
    main.window->SetProcedure([&](Window& w, const WindowMessage& m, int32_t&) {
        if (m.message == kWmTimer && m.wParam == 101 && ++ticks == 4) w.KillTimer(101);
        return true;
    });
    main.window->SetTimer(101, 1000);
    Elapse(10000);
    EXPECT_EQ(ticks, 4);
}

TEST_P(WindowContract, BroadcastReachesEveryTopLevelWindowTheSendersOwnIncluded) {
    RecordingWindow trip(u"TRIP"), pilo(u"Pilo"), other(u"BOOTPICK");
    other.window->Destroy();
    const MessageId popup = RegisterWindowMessage(u"WM_TRIP_POPUP");
    EXPECT_TRUE(Broadcast(popup, 1, 0));
    EXPECT_TRUE(Broadcast(2025, 2, 0));
    Drain();
    for (RecordingWindow* w : {&trip, &pilo}) {
        ASSERT_EQ(w->seen.size(), 2u);
        EXPECT_EQ(w->seen[0].message, popup);
        EXPECT_EQ(w->seen[0].wParam, 1u);
        EXPECT_EQ(w->seen[1].message, 2025u);
        EXPECT_EQ(w->seen[1].wParam, 2u);
    }
    EXPECT_EQ(other.Count(popup), 0u);
}

TEST_P(WindowContract, FindWindowMatchesTheExactTitleOnly) {
    RecordingWindow pilo(u"Pilo");
    EXPECT_TRUE(FindWindow(u"Pilo"));
    for (const char16_t* miss : {u"pilo", u"Pil", u"Pilo ", u"", u"TRIP"}) {
        EXPECT_FALSE(FindWindow(miss)) << Utf16ToUtf8(miss);
    }
    pilo.window->SetTitle(u"TRIP_KES");
    EXPECT_FALSE(FindWindow(u"Pilo"));
    WindowRef kes = FindWindow(u"TRIP_KES");
    ASSERT_TRUE(kes);
    EXPECT_TRUE(kes.PostMessage(kWmClose, 0, 0));
    Drain();
    EXPECT_TRUE(pilo.window->IsDestroyed()) << "WM_CLOSE's default handling destroys";
    EXPECT_EQ(pilo.Count(kWmDestroy), 1u);
    EXPECT_FALSE(FindWindow(u"TRIP_KES"));
    EXPECT_FALSE(pilo.window->PostMessage(kWmUser, 0, 0));
}

TEST_P(WindowContract, RegisteredIdsAreStable) {
    MessageId show = RegisterWindowMessage(u"WM_SH_TRIPSHOW");
    EXPECT_GE(show, kFirstRegisteredMessage);
    EXPECT_EQ(RegisterWindowMessage(u"WM_SH_TRIPSHOW"), show);
    EXPECT_NE(RegisterWindowMessage(u"WM_SH_TRIPDISPLAY"), show);
    EXPECT_EQ(RegisteredMessageName(show), u"WM_SH_TRIPSHOW");
    EXPECT_EQ(RegisterWindowMessage(u""), 0u);
}

TEST_P(WindowContract, SendFromAnotherThreadWaitsForTheUiThread) {
    RecordingWindow main(u"TRIP");
    const MessageId asked = kFirstRegisteredMessage + 0x3FFF;
    std::atomic<int32_t> answer{-1};
    std::thread other([&] { answer = main.window->SendMessage(asked, 5, 6); });
    ASSERT_TRUE(PumpUntil([&] { return answer.load() != -1; }, 10000));
    other.join();
    EXPECT_EQ(answer.load(), 77);
    EXPECT_EQ(main.window->SendMessage(asked, 0, 0), 77) << "from the UI thread: at once";
}

TEST_P(WindowContract, SetPosPlacesShowsAndHidesInOneCall) {
    RecordingWindow main(u"TRIP");
    Window& w = *main.window;
    w.SetPos(ZOrder::Topmost, 0, 0, 0, 0, kSwpHideWindow);
    EXPECT_TRUE(w.IsTopmost());
    EXPECT_FALSE(w.IsVisible());
    EXPECT_EQ(w.Geometry(), (Rect{0, 0, 0, 0}));
    w.SetPos(ZOrder::Topmost, 0, 0, 800, 71, kSwpShowWindow);
    EXPECT_TRUE(w.IsVisible());
    EXPECT_EQ(w.Geometry(), (Rect{0, 0, 800, 71}));
    w.SetPos(ZOrder::NoTopmost, 5, 409, 1, 1, kSwpNoSize);
    EXPECT_FALSE(w.IsTopmost());
    EXPECT_EQ(w.Geometry(), (Rect{5, 409, 805, 480}));
    w.SetPos(ZOrder::Topmost, 0, 0, 800, 480, kSwpNoMove | kSwpNoZOrder);
    EXPECT_FALSE(w.IsTopmost());
    EXPECT_EQ(w.Geometry(), (Rect{5, 409, 805, 889}));
    EXPECT_EQ(w.ClientRect(), (Rect{0, 0, 800, 480}));
    w.Hide();
    EXPECT_FALSE(w.IsVisible());
}

TEST_P(WindowContract, PresentFillsTheSurfaceClippedToTheWindow) {
    RecordingWindow main(u"TRIP");
    main.window->SetPos(ZOrder::Top, 0, 0, 4, 3, kSwpNoZOrder);
    const uint32_t block[2 * 3] = {1, 2, 3, 4, 5, 6};  // 3 wide, 2 high
    main.window->Present(block, 3, 2, 3 * 4, 2, 1);
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    main.window->CopySurface(pixels, width, height);
    ASSERT_EQ(width, 4);
    ASSERT_EQ(height, 3);
    EXPECT_EQ(pixels, (std::vector<uint32_t>{0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 4, 5}));
}

TEST_P(WindowContract, PaintRequestsAreDeliveredOnceAndShowingPaints) {
    RecordingWindow main(u"TRIP");
    main.keepPaints = true;
    main.window->SetPos(ZOrder::Topmost, 0, 0, 800, 480, kSwpShowWindow);
    Drain();
    EXPECT_GE(main.Count(kWmPaint), 1u);
    main.seen.clear();
    main.window->Invalidate();
    main.window->Invalidate();
    Drain();
    EXPECT_EQ(main.Count(kWmPaint), 1u);
}

TEST_P(WindowContract, ModalLoopDeliversOtherWindowsPostsUntilItEnds) {
    RecordingWindow main(u"TRIP"), dialog(u"Updater");
    const MessageId kPacket = kWmUser + 85, kDone = kWmUser + 200;
    dialog.window->SetProcedure([&](Window& w, const WindowMessage& m, int32_t&) {
        if (m.message == kDone) w.EndModal(7);
        return true;
    });
    std::thread watch([&] {
        for (int i = 0; i < 20; ++i) main.window->PostMessage(kPacket, i, 0);
        dialog.window->PostMessage(kDone, 0, 0);
    });
    int result = dialog.window->RunModal();
    watch.join();
    EXPECT_EQ(result, 7);
    EXPECT_EQ(main.Count(kPacket), 20u) << "posts to the main window went on during the loop";

    // Destroying the window ends its loop too.
    dialog.window->SetProcedure(nullptr);
    dialog.window->PostMessage(kWmClose, 0, 0);
    EXPECT_EQ(dialog.window->RunModal(), -1);
}

TEST_P(WindowContract, HeadlessScreenIsTheHeadUnits) {
    EXPECT_EQ(ScreenWidth(), 800);
    EXPECT_EQ(ScreenHeight(), 480);
}

TEST_P(WindowContract, ProcedureSeesMessagesFirstAndMaySkipTheDefault) {
    RecordingWindow main(u"TRIP");
    main.window->SetProcedure([](Window&, const WindowMessage& m, int32_t&) {
        return m.message != kWmClose;  // refuses to close
    });
    main.window->PostMessage(kWmClose, 0, 0);
    Drain();
    EXPECT_FALSE(main.window->IsDestroyed());
}

INSTANTIATE_TEST_SUITE_P(Backends, WindowContract,
                         ::testing::Values(WindowBackend::Local, WindowBackend::Qt),
                         [](const auto& info) {
                             return info.param == WindowBackend::Local ? "local" : "qt";
                         });

TEST(QtWindow, IconComesFromImageBytes) {
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/dashview-test-bus", 1);
    ASSERT_TRUE(StartWindowSystem(WindowBackend::Qt));
    {
        RecordingWindow main(u"TRIP");
        QImage picture(32, 32, QImage::Format_RGB32);
        picture.fill(qRgb(0, 0x80, 0xFF));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&buffer, "PNG"));
        EXPECT_TRUE(main.window->SetIcon(std::span<const uint8_t>(
            reinterpret_cast<const uint8_t*>(png.constData()), static_cast<size_t>(png.size()))));
        EXPECT_FALSE(NativeWidget(*main.window)->windowIcon().isNull());
        const uint8_t junk[] = {1, 2, 3, 4};
        EXPECT_FALSE(main.window->SetIcon(junk));
    }
    StopWindowSystem();
}

TEST(QtWindow, WithoutABusTheProgramRunsAloneAfterOneDebugLine) {
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/dashview-test-bus", 1);
    std::vector<std::string> lines;
    SetDebugSink([&](std::u16string_view line) { lines.push_back(Utf16ToUtf8(line)); });
    ASSERT_TRUE(StartWindowSystem(WindowBackend::Qt));
    {
        EXPECT_FALSE(MessageBusConnected());
        RecordingWindow trip(u"TRIP"), pilo(u"Pilo");
        const MessageId popup = RegisterWindowMessage(u"WM_TRIP_POPUP");
        EXPECT_TRUE(Broadcast(popup, 1, 1));
        EXPECT_TRUE(FindWindow(u"Pilo").PostMessage(kWmUser + 9, 0, 0));
        int32_t answer = -1;
        EXPECT_TRUE(SendCopyData(FindWindow(u"Pilo"), 1325, {}, &answer));
        EXPECT_FALSE(FindWindow(u"Nobody"));
        PumpUntil([&] { return trip.Count(popup) == 1 && pilo.Count(kWmUser + 9) == 1; }, 10000);
        EXPECT_EQ(trip.Count(popup), 1u);
        EXPECT_EQ(pilo.Count(popup), 1u);
        EXPECT_EQ(pilo.Count(kWmCopyData), 1u);
    }
    StopWindowSystem();
    SetDebugSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("No message bus (", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("): this program runs alone\r\n"), std::string::npos) << lines[0];
}

// Touches arrive as left-button down and up in window pixels (Qt: mouse or touchscreen).
TEST(QtWindow, LeftButtonPressAndReleaseAreTouchDownAndUp) {
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/dashview-test-bus", 1);
    ASSERT_TRUE(StartWindowSystem(WindowBackend::Qt));
    {
        RecordingWindow main(u"TRIP");
        main.window->SetPos(ZOrder::Topmost, 0, 273, 800, 207, kSwpShowWindow);
        QWidget* widget = NativeWidget(*main.window);
        ASSERT_NE(widget, nullptr);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(116, 5),
                          widget->mapToGlobal(QPointF(116, 5)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(700, 60),
                            widget->mapToGlobal(QPointF(700, 60)), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
        ASSERT_EQ(main.Count(kWmLButtonDown), 1u);
        ASSERT_EQ(main.Count(kWmLButtonUp), 1u);
        for (const Seen& s : main.seen) {
            if (s.message == kWmLButtonDown) {
                EXPECT_EQ(TouchX(s.lParam), 116);
                EXPECT_EQ(TouchY(s.lParam), 5);
            }
            if (s.message == kWmLButtonUp) {
                EXPECT_EQ(TouchX(s.lParam), 700);
                EXPECT_EQ(TouchY(s.lParam), 60);
            }
        }
    }
    StopWindowSystem();
}

}  // namespace
}  // namespace dashview
