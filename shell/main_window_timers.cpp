// The main window's timers: hiding the popup (101), link supervision (102), the return from a
// navigation message (105), the update entry (106) and the end of the version line (107).
#include "display/draw_current_display.h"
#include "display/remark_text_content.h"
#include "link/serial_link.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/service_notify.h"
#include "shell/main_window.h"
#include "state/app_messages.h"

namespace dashview {

void MainWindow::OnTimer(uint32_t id) {
    switch (id) {
        case kHideTimer:
            OnHideTick();
            break;
        case kLinkCheckTimer:
            OnLinkCheck();
            break;
        case kNavMessageTimer:
            OnNavMessageTimer();
            break;
        case kUpdateEntryTimer:
            OnUpdateEntryTimer();
            break;
        case kVersionLineTimer:
            OnVersionLineTimer();
            break;
        default:
            break;
    }
}

void MainWindow::OnHideTick() {
    uint32_t before = state_.hideTicks++;
    if (state_.hideMode == 1 && before == 3) {
        state_.hideTicks = 0;
        window_.KillTimer(kHideTimer);
        if (state_.popupShown == 1)
            broadcastPopupState(state_.displayKind == DisplayKind::Full ? 1 : 0, 0);
        HideWindow();
        notifyNavigation();
        state_.popupShown = 0;
    } else if (state_.hideMode == 4) {
        state_.hideTicks = 0;
        window_.KillTimer(kHideTimer);
    }
}

void MainWindow::OnLinkCheck() {
    if (state_.link.boardSeen() == 0) {
        ++state_.linkRetries;
        state_.link.Close();
        Clock::Get().Sleep(800);
        bool opened = state_.link.Open();
        if (opened && state_.linkRetries != 3) return;
        window_.KillTimer(kLinkCheckTimer);
        if (opened) {
            state_.link.Close();
            if (state_.expectedModel != 0) broadcastMessage(kWmCarInfoMsg, kCarInfoModelDiffers, 0);
            MessageBox(u"Trip Board(CAN) 가\n연동되지 않았습니다.", u"ERROR", true);
            EndProgram(EndReason::BoardSilent);
        } else {
            MessageBox(u"네비 단말기\n컴포터가 이상합니다.", u"ERROR", true);
            EndProgram(EndReason::PortFailed);
        }
        return;
    }
    window_.KillTimer(kLinkCheckTimer);
    // The board has been reached (its status frame came, if with a bad CRC, so that no record
    // told it yet): the start-up is complete. Sent once; a manager that cannot be told has the
    // debug line.
    (void)NotifyServiceReady();
    if (state_.expectedModel == 0) return;
    if (state_.expectedModel == state_.modelId) {
        broadcastMessage(kWmCarInfoMsg, kCarInfoModelMatches, 0);
    } else {
        broadcastMessage(kWmCarInfoMsg, kCarInfoModelDiffers, 0);
        EndProgram(EndReason::ModelMismatch);
    }
}

void MainWindow::OnNavMessageTimer() {
    window_.KillTimer(kNavMessageTimer);
    state_.changedFlags = (state_.deferredFlags | state_.changedFlags) & ~kDirtyNavigation;
    state_.displayEnabled = 1;
    remarkTextContent(state_);
    drawCurrentDisplay(state_, *this);
}

void MainWindow::OnUpdateEntryTimer() {
    state_.versionTimerArmed = 0;
    window_.KillTimer(kUpdateEntryTimer);
    window_.PostMessage(kWmTripUpdate, 0, 0);
}

}  // namespace dashview
