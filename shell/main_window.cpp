#include "shell/main_window.h"

#include <algorithm>

#include "display/draw_current_display.h"
#include "link/serial_link.h"
#include "platform/clock.h"
#include "platform/debug_print.h"
#include "platform/module_path.h"
#include "platform/service_notify.h"
#include "platform/status_properties.h"
#include "platform/wide_format.h"
#include "shell/navigation_notice.h"
#include "shell/port_config.h"
#include "state/app_messages.h"
#include "state/decoder.h"
#include "state/settings_file.h"

namespace dashview {

MainWindow::MainWindow(TripState& state, Window& window) : state_(state), window_(window) {}

bool MainWindow::Initialise() {
    DebugPrint(u"+++Execute Dashview.exe+++\r\n");
    state_.hWnd = &window_;
    // The test screen is one fixed picture: a run of its posts draws it once, not once a post.
    window_.SetMergedPost(kWmTripTest);
    state_.backDc.reset();
    state_.link.SetMessageTarget(&window_);

    Clock::Get().Sleep(2000);

    PortConfig config = ReadPortConfig();
    std::copy(std::begin(config.portName), std::end(config.portName), state_.portName);
    std::copy(std::begin(config.deviceModel), std::end(config.deviceModel), state_.deviceModel);
    window_.SetTitle(config.title);
    state_.link.SetPortName(state_.portName);

    window_.SetPos(ZOrder::Topmost, 0, 0, 0, 0, kSwpHideWindow);
    TraceWindow(false, Rect{});
    CreateWindowBackBuffer();
    state_.link.Open();  // whether the board answers is the link check's business

    std::fill(std::begin(state_.iniPath), std::end(state_.iniPath), u'\0');
    const std::u16string_view iniName = u"TRIP.ini";
    std::copy(iniName.begin(), iniName.end(), state_.iniPath);
    // Without its full path the file is not looked for in the current folder: the empty path
    // fails every load and save ("CreateFile is failed.") and the defaults hold.
    if (!MakeModulePath(state_.iniPath, 0)) state_.iniPath[0] = u'\0';
    state_.iniLoaded = LoadStateSettings(state_, kSettingsRead) ? 1 : 0;
    window_.SetTimer(kLinkCheckTimer, 3000);
    registerAppMessages(state_.messages);
    return true;
}

void MainWindow::OnDestroy() {
    state_.stringInfo.reset();
    ReleaseWindowBackBuffer();
    state_.hWnd = nullptr;
    state_.link.SetMessageTarget(nullptr);
}

bool MainWindow::Procedure(const WindowMessage& message, int32_t& result) {
    result = 0;
    switch (message.message) {
        case kWmPaint:
            OnPaint();
            break;
        case kWmEraseBkgnd:
            return false;  // the back buffer covers everything
        case kWmTripTest:
            OnTripTest();
            break;
        case kWmTripUpdate:
            OnTripUpdate();
            break;
        case kWmTripPacket:
            OnTripPacket();
            break;
        case kWmTripVersion:
            OnTripVersion();
            break;
        case kWmTripLink:
            OnTripLink();
            break;
        case kWmCarSelMsg:
            state_.expectedModel = static_cast<uint8_t>(message.wParam & 0xFF);
            break;
        case kWmLButtonDown:
            if (!OnTouchDown(TouchX(message.lParam), TouchY(message.lParam))) return false;
            break;
        case kWmLButtonUp:
            OnTouchUp(TouchX(message.lParam), TouchY(message.lParam));
            break;
        case kWmTimer:
            OnTimer(message.wParam);
            break;
        case kWmDestroy:
            OnDestroy();
            break;
        default:
            break;
    }
    // Registered numbers are 0 until registration has run; 0 is no message of theirs.
    if (message.message != 0) {
        if (message.message == state_.messages.tripShow) OnTripShow(message.wParam);
        if (message.message == state_.messages.tripDisplay) OnTripDisplay(message.wParam);
    }
    return true;
}

void MainWindow::OnTripShow(WParam wParam) {
    if (wParam == 1) {
        state_.popupRequested = 1;
        state_.fullRedraw = 1;
        drawCurrentDisplay(state_, *this);
    } else if (wParam == 0) {
        HideWindow();
        notifyNavigation();
    }
}

void MainWindow::OnTripDisplay(WParam wParam) {
    if (wParam == 0 || wParam == 1) state_.displayEnabled = static_cast<Flag>(wParam);
}

void MainWindow::OnTripPacket() {
    // Whether this drain brings the board's identity (its status answer); the bit is the same
    // afterwards as without the look.
    const uint32_t identityBefore = state_.changedFlags & kDirtyBoardIdentity;
    state_.changedFlags &= ~kDirtyBoardIdentity;
    DecodePending(state_);
    const bool answered = (state_.changedFlags & kDirtyBoardIdentity) != 0;
    state_.changedFlags |= identityBefore;
    CountStatusRecords(state_.recordsDecoded);
    if (answered) OnBoardAnswered();
    drawCurrentDisplay(state_, *this);
}

void MainWindow::OnBoardAnswered() {
    SetStatusBoard(state_.modelId, state_.boardVersion);
    SetStatusLink(true);
    if (linkUp_) return;
    linkUp_ = true;
    // A manager that cannot be told has its debug line; the program goes on as without one.
    (void)NotifyServiceStatus(FormatWideString(u"Linked to the trip board (model %d, %s)",
                                               static_cast<int>(state_.modelId),
                                               state_.boardVersion));
    (void)NotifyServiceReady();  // the window is up and the board has answered
}

void MainWindow::OnTripLink() {
    // Posted at a hang-up; a board that has answered again since (or a post of this number by
    // another program) leaves the link up.
    if (!linkUp_ || state_.link.linkUp() == 1) return;
    linkUp_ = false;
    SetStatusLink(false);
    (void)NotifyServiceStatus(u"The trip board's serial device hung up; opening it again");
}

void MainWindow::OnTripUpdate() {
    if (updateDialog_) updateDialog_(state_, window_);
    Present();
}

void MainWindow::EndProgram(EndReason reason) {
    if (ended_ == EndReason::Running) ended_ = reason;
    window_.Destroy();
}

// WindowServices

void MainWindow::PlaceTopmost(int x, int y, int width, int height) {
    window_.SetPos(ZOrder::Topmost, x, y, width, height, kSwpShowWindow);
    TraceWindow(true, Rect{x, y, x + width, y + height});
}

void MainWindow::HideWindow() {
    window_.Hide();
    TraceWindow(false, Rect{});
}

void MainWindow::TraceWindow(bool shown, Rect rect) {
    if (!traceKept_) return;
    DrawTraceEntry entry;
    entry.kind = DrawTraceEntry::Kind::Window;
    entry.rect = rect;
    entry.shown = shown;
    trace_.Add(std::move(entry));
}

void MainWindow::RestartHideTimer(bool on) {
    if (on) {
        window_.KillTimer(kHideTimer);
        state_.hideTicks = 0;
        window_.SetTimer(kHideTimer, 1000);
    } else {
        state_.hideTicks = 0;
        window_.KillTimer(kHideTimer);
    }
}

void MainWindow::StartTimer(uint32_t id, uint32_t periodMs) {
    window_.SetTimer(id, periodMs);
}

void MainWindow::StopTimer(uint32_t id) {
    window_.KillTimer(id);
}

void MainWindow::broadcastPopupState(WParam wParam, LParam lParam) {
    broadcastMessage(state_.messages.tripPopup, wParam, lParam);
}

void MainWindow::notifyNavigation() {
    NotifyNavigationWindow();
}

}  // namespace dashview
