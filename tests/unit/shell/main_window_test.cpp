// The main window's touches and timers on the local window system with the manual clock, the
// link open on a real pty so that key frames are read off the line as the board would.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <thread>
#include <vector>

#include "display/touch/keypad.h"
#include "link/framing.h"
#include "link/serial_link.h"
#include "platform/clock.h"
#include "platform/debug_print.h"
#include "platform/wide_format.h"
#include "platform/window.h"
#include "platform/window_system.h"
#include "shell/main_window.h"
#include "state/app_messages.h"
#include "state/trip_state.h"
#include "support/process_harness.h"
#include "support/pumped_time.h"

namespace dashview {
namespace {

using testing::PtyPair;
using testing::TempDir;

std::vector<uint8_t> KeyFrame(uint8_t code) {
    std::array<uint8_t, kMaxFrameSize> frame{};
    size_t n = BuildKeyFrame(code, frame);
    return std::vector<uint8_t>(frame.begin(), frame.begin() + n);
}

struct Seen {
    MessageId message;
    WParam wParam;
    LParam lParam;
};

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Clock::Get().SetManual(10000);
        ASSERT_TRUE(StartWindowSystem(WindowBackend::Local));
        ASSERT_TRUE(line_.Ok());
        testing::UseRegistryFile(dir_, testing::SerialPortRegistry("COM4:", line_.LinkPath()));

        window_ = Window::Create(WindowOptions{u"TRIP"}, nullptr);
        main_ = std::make_unique<MainWindow>(state_, *window_);
        main_->SetUpdateDialog([this](TripState&, Window&) { ++updateDialogs_; });
        window_->SetProcedure([this](Window&, const WindowMessage& m, int32_t& result) {
            if (m.message != kWmPaint) own_.push_back({m.message, m.wParam, m.lParam});
            return main_->Procedure(m, result);
        });
        others_ = Window::Create(WindowOptions{u"LISTENER"},
                                 [this](Window&, const WindowMessage& m, int32_t&) {
                                     if (m.message >= kFirstRegisteredMessage)
                                         broadcasts_.push_back({m.message, m.wParam, m.lParam});
                                     return true;
                                 });
        pilo_ = Window::Create(WindowOptions{u"Pilo"},
                               [this](Window&, const WindowMessage& m, int32_t&) {
                                   if (m.message == kWmCopyData) ++notices_;
                                   return true;
                               });
        registerAppMessages(state_.messages);
        FormatWide(state_.iniPath, kPathCapacity, u"%s",
                   Utf8ToUtf16(dir_.File("TRIP.ini")).c_str());
        FormatWide(state_.portName, 6, u"COM4:");
        state_.link.SetPortName(state_.portName);
        // Open waits 100 ms of clock time for the line to settle.
        std::thread settle([] {
            Clock::Get().AwaitWaiters(1);
            Clock::Get().Advance(100);
        });
        ASSERT_TRUE(state_.link.Open());
        settle.join();
        line_.Read(200);             // the status request of the watch thread
        Clock::Get().Advance(1000);  // past the touch filter's first 200 ms
        PumpMessages();
        own_.clear();
    }
    void TearDown() override {
        state_.link.Close();
        window_->SetProcedure(nullptr);
        main_.reset();
        StopWindowSystem();
        Clock::Get().SetReal();
        unsetenv("DASHVIEW_REGISTRY");
    }

    void Down(int x, int y) {
        window_->SendMessage(kWmLButtonDown, 0, MakeTouchLParam(x, y));
        PumpMessages();
    }
    void Up(int x, int y) {
        window_->SendMessage(kWmLButtonUp, 0, MakeTouchLParam(x, y));
        PumpMessages();
    }
    void Elapse(uint32_t ms) { testing::ElapsePumping(ms); }
    size_t OwnCount(MessageId message, WParam wParam = 0xFFFFFFFF) const {
        return std::count_if(own_.begin(), own_.end(), [&](const Seen& s) {
            return s.message == message && (wParam == 0xFFFFFFFF || s.wParam == wParam);
        });
    }
    std::vector<std::pair<WParam, LParam>> Popups() const {
        std::vector<std::pair<WParam, LParam>> popups;
        for (const Seen& s : broadcasts_)
            if (s.message == state_.messages.tripPopup) popups.emplace_back(s.wParam, s.lParam);
        return popups;
    }

    TempDir dir_;
    PtyPair line_{dir_.File("ttyTRIP")};
    TripState state_;
    std::unique_ptr<Window> window_, others_, pilo_;
    std::unique_ptr<MainWindow> main_;
    std::vector<Seen> own_, broadcasts_;
    int notices_ = 0;
    int updateDialogs_ = 0;
};

TEST_F(MainWindowTest, KeypadButtonPressedAndReleasedOnIt) {
    state_.modelId = 4;
    state_.displayKind = DisplayKind::Second;
    Down(350, 300);  // button 3
    EXPECT_EQ(state_.pressedButton, 3);
    EXPECT_EQ(state_.indicatorOn, 1);
    EXPECT_EQ(line_.Read(500), KeyFrame(0x52));
    Up(352, 305);
    EXPECT_EQ(line_.Read(500), KeyFrame(0x40));
}

TEST_F(MainWindowTest, KeypadButtonReleasedElsewhereSendsNoRelease) {
    state_.modelId = 4;
    Down(350, 300);
    EXPECT_EQ(line_.Read(500), KeyFrame(0x52));
    Up(500, 300);  // button 5
    EXPECT_TRUE(line_.Read(200).empty());
}

TEST_F(MainWindowTest, PressOutsideEveryButton) {
    state_.modelId = 4;
    state_.pressedButton = 3;
    Down(400, 100);
    EXPECT_EQ(state_.pressedButton, kNoKeypadButton);
    Up(400, 100);
    EXPECT_TRUE(line_.Read(200).empty());
}

TEST_F(MainWindowTest, SecondTouch150msLaterIsIgnoredWhole) {
    state_.modelId = 4;
    Down(350, 300);
    Up(350, 300);
    EXPECT_EQ(line_.Read(500).size(), 2 * KeyFrame(0x52).size());
    Elapse(150);
    Down(120, 280);  // button 1, too soon
    EXPECT_EQ(state_.pressedButton, 3) << "the dropped touch changed nothing";
    Up(120, 280);
    EXPECT_TRUE(line_.Read(200).empty()) << "neither its key nor a release";
    Elapse(50);
    Down(120, 280);  // 200 ms after the first: taken
    EXPECT_EQ(line_.Read(500), KeyFrame(0x50));
}

TEST_F(MainWindowTest, CloseAreaOfModel4HidesTheFullDisplay) {
    state_.modelId = 4;
    state_.displayKind = DisplayKind::Full;
    state_.popupShown = 1;
    state_.popupRequested = 1;
    main_->PlaceTopmost(0, 0, 800, 480);
    Down(765, 35);
    EXPECT_FALSE(window_->IsVisible());
    EXPECT_EQ(state_.popupShown, 0);
    EXPECT_EQ(state_.popupRequested, 0);
    EXPECT_EQ(Popups(), (std::vector<std::pair<WParam, LParam>>{{1, 0}}));
    EXPECT_EQ(notices_, 1);
    Elapse(300);
    Down(740, 35);  // on the edge: not in the area
    EXPECT_EQ(Popups().size(), 1u);
}

TEST_F(MainWindowTest, CloseAreaOfModel6) {
    state_.modelId = 6;
    state_.displayKind = DisplayKind::Full;
    state_.popupShown = 1;
    main_->PlaceTopmost(0, 0, 800, 480);
    Down(760, 300);
    EXPECT_FALSE(window_->IsVisible());
    EXPECT_EQ(notices_, 1);
    EXPECT_EQ(Popups(), (std::vector<std::pair<WParam, LParam>>{{1, 0}}));
}

TEST_F(MainWindowTest, ThreeTapsOnTheServiceAreaShowTheVersionFor7s) {
    state_.modelId = 4;
    state_.displayKind = DisplayKind::Full;
    for (int tap = 0; tap < 3; ++tap) {
        Down(400, 20);
        Up(400, 20);
        if (tap < 2) {
            EXPECT_EQ(OwnCount(kWmTripVersion), 0u);
        }
        Elapse(250);
    }
    EXPECT_EQ(OwnCount(kWmTripVersion), 1u);
    Elapse(6700);
    EXPECT_EQ(OwnCount(kWmTimer, kVersionLineTimer), 0u);
    Elapse(100);
    EXPECT_EQ(OwnCount(kWmTimer, kVersionLineTimer), 1u) << "7 s after the third tap";
    Elapse(8000);
    EXPECT_EQ(OwnCount(kWmTimer, kVersionLineTimer), 1u) << "once";
    EXPECT_EQ(updateDialogs_, 0) << "short taps never open the update";
}

TEST_F(MainWindowTest, HoldingTheServiceArea2sOpensTheUpdate) {
    state_.modelId = 6;
    state_.displayKind = DisplayKind::Full;
    Down(300, 40);
    Elapse(1900);
    EXPECT_EQ(OwnCount(kWmTripUpdate), 0u);
    Elapse(100);
    EXPECT_EQ(OwnCount(kWmTripUpdate), 1u);
    EXPECT_EQ(updateDialogs_, 1);
    EXPECT_EQ(state_.versionTimerArmed, 0);
    Up(300, 40);
    Elapse(3000);
    EXPECT_EQ(updateDialogs_, 1);
}

TEST_F(MainWindowTest, AShorterHoldOpensNothing) {
    state_.modelId = 8;
    state_.displayKind = DisplayKind::Full;
    Down(494, 1);
    Elapse(1500);
    Up(494, 1);
    Elapse(3000);
    EXPECT_EQ(OwnCount(kWmTripUpdate), 0u);
    EXPECT_EQ(updateDialogs_, 0);
}

TEST_F(MainWindowTest, TheServiceAreaCountsOnlyOnTheFullDisplay) {
    state_.modelId = 6;
    state_.displayKind = DisplayKind::Second;
    Down(400, 20);
    Elapse(2500);
    EXPECT_EQ(OwnCount(kWmTripUpdate), 0u);
    EXPECT_EQ(state_.versionTimerArmed, 0);
}

TEST_F(MainWindowTest, HideModeOneHidesAtTheFourthTick) {
    state_.hideMode = 1;
    state_.displayKind = DisplayKind::Second;
    state_.popupShown = 1;
    main_->PlaceTopmost(0, 0, 800, 71);
    main_->RestartHideTimer(true);
    Elapse(3000);
    EXPECT_TRUE(window_->IsVisible());
    EXPECT_TRUE(Popups().empty());
    Elapse(1000);
    EXPECT_FALSE(window_->IsVisible());
    EXPECT_EQ(state_.popupShown, 0);
    EXPECT_EQ(Popups(), (std::vector<std::pair<WParam, LParam>>{{0, 0}}));
    EXPECT_EQ(notices_, 1);
    Elapse(5000);
    EXPECT_EQ(OwnCount(kWmTimer, kHideTimer), 4u) << "the timer stops at the fourth tick";
}

TEST_F(MainWindowTest, RestartingTheHideTimerCountsAgainFromZero) {
    state_.hideMode = 1;
    state_.displayKind = DisplayKind::Full;
    state_.popupShown = 1;
    main_->PlaceTopmost(0, 0, 800, 480);
    main_->RestartHideTimer(true);
    Elapse(3500);
    main_->RestartHideTimer(true);
    Elapse(3900);
    EXPECT_TRUE(window_->IsVisible());
    Elapse(100);
    EXPECT_FALSE(window_->IsVisible());
    EXPECT_EQ(Popups(), (std::vector<std::pair<WParam, LParam>>{{1, 0}}));
}

TEST_F(MainWindowTest, HideModeFourNeverHides) {
    state_.hideMode = 4;
    state_.popupShown = 1;
    main_->PlaceTopmost(0, 0, 800, 71);
    main_->RestartHideTimer(true);
    Elapse(10000);
    EXPECT_TRUE(window_->IsVisible());
    EXPECT_EQ(OwnCount(kWmTimer, kHideTimer), 1u) << "stopped at its first tick";
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(notices_, 0);
}

TEST_F(MainWindowTest, Model8TouchTogglesTheViewAndSavesIt) {
    state_.modelId = 8;
    state_.displayKind = DisplayKind::Full;
    state_.hideMode = 1;
    state_.viewHalf = '0';
    state_.frameDrawn2 = 1;
    Down(400, 300);  // lower half
    EXPECT_EQ(state_.displayKind, DisplayKind::Second);
    EXPECT_EQ(state_.viewHalf, '1');
    EXPECT_EQ(state_.frameDrawn2, 0);
    EXPECT_EQ(state_.fullRedraw, 1);
    EXPECT_EQ(dir_.Read("TRIP.ini"), std::string("\x01\x21\x31\x00", 4));

    Elapse(300);
    state_.frameDrawn = 1;
    Down(400, 100);
    EXPECT_EQ(state_.displayKind, DisplayKind::Full);
    EXPECT_EQ(state_.frameDrawn, 0);
    EXPECT_EQ(dir_.Read("TRIP.ini"), std::string("\x01\x20\x31\x00", 4));

    Elapse(300);
    Down(400, 100);  // from the full display again, now the upper half
    EXPECT_EQ(state_.viewHalf, '0');
    EXPECT_EQ(dir_.Read("TRIP.ini"), std::string("\x01\x21\x30\x00", 4));
}

TEST_F(MainWindowTest, Model8CloseAreaAndTheNavigationSource) {
    state_.modelId = 8;
    state_.displayKind = DisplayKind::Full;
    state_.popupShown = 1;
    main_->PlaceTopmost(0, 0, 800, 480);
    Down(780, 20);
    EXPECT_FALSE(window_->IsVisible());
    EXPECT_EQ(state_.popupShown, 0);
    EXPECT_EQ(Popups(), (std::vector<std::pair<WParam, LParam>>{{1, 0}}));
    EXPECT_EQ(notices_, 1) << "every hide tells the navigation program, this one too";
    EXPECT_EQ(dir_.Read("TRIP.ini"), "") << "closing is no toggle";

    Elapse(300);
    state_.audioSource = 9;
    Down(400, 300);
    EXPECT_EQ(state_.displayKind, DisplayKind::Full) << "no toggle while source 9 plays";
}

TEST_F(MainWindowTest, MessagesOfTheOtherPrograms) {
    window_->SendMessage(kWmCarSelMsg, 0x106, 0);
    EXPECT_EQ(state_.expectedModel, 6);
    window_->SendMessage(state_.messages.tripDisplay, 0, 0);
    EXPECT_EQ(state_.displayEnabled, 0);
    window_->SendMessage(state_.messages.tripDisplay, 5, 0);
    EXPECT_EQ(state_.displayEnabled, 0);
    window_->SendMessage(state_.messages.tripDisplay, 1, 0);
    EXPECT_EQ(state_.displayEnabled, 1);

    state_.popupShown = 1;
    state_.displayKind = DisplayKind::Full;
    main_->PlaceTopmost(0, 0, 800, 480);
    window_->SendMessage(state_.messages.tripShow, 0, 0);
    PumpMessages();
    EXPECT_FALSE(window_->IsVisible());
    EXPECT_EQ(notices_, 1);
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(state_.popupShown, 1) << "left as it was";
    window_->SendMessage(state_.messages.tripShow, 2, 0);
    EXPECT_EQ(state_.popupRequested, 0);
    window_->SendMessage(state_.messages.tripShow, 1, 0);
    EXPECT_EQ(state_.popupRequested, 1);
    EXPECT_EQ(state_.fullRedraw, 1);
}

}  // namespace
}  // namespace dashview
