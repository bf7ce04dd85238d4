// The main window's touches: the 200 ms filter, the service area (version line and update
// entry), the model-4 keypad, the close areas and the model-8 view toggle.
#include "display/draw_current_display.h"
#include "link/serial_link.h"
#include "platform/clock.h"
#include "shell/click_sound.h"
#include "shell/keypad.h"
#include "shell/main_window.h"
#include "shell/settings_file.h"

namespace dashview {

bool MainWindow::OnTouchDown(int x, int y) {
    if (!touchFilter_.Accept(Clock::Get().TickCount())) return false;

    if (InServiceArea(x, y) && state_.displayKind == kFullDisplay) {
        if (state_.versionTimerArmed == 0) {
            window_.SetTimer(kUpdateEntryTimer, 2000);
            state_.versionTimerArmed = 1;
        }
        if (serviceTaps_.Tap()) {
            window_.PostMessage(kWmTripVersion, 0, 0);
            window_.SetTimer(kVersionLineTimer, 7000);
        }
        playClickSound(state_.resourceInstance);
        return true;
    }

    switch (state_.modelId) {
        case 4: {
            state_.pressedButton = HitTestKeypad(x, y);
            if (state_.pressedButton != kNoKeypadButton) {
                const KeypadButton& button = kKeypadButtons[state_.pressedButton];
                playClickSound(state_.resourceInstance);
                DrawSlot(0, button.pressedColumn, button.drawX, button.drawY);
                state_.link.SendKey(keyCodeFor(button.buttonId));
                state_.indicatorOn = 1;
            }
            const int32_t closeRect[4] = {state_.closeRect4.left, state_.closeRect4.top,
                                          state_.closeRect4.right, state_.closeRect4.bottom};
            if (InsideExclusive(closeRect, x, y) && state_.displayKind == kFullDisplay) {
                playClickSound(state_.resourceInstance);
                broadcastPopupState(1, 0);
                window_.Hide();
                notifyNavigation();
                state_.popupRequested = 0;
                state_.popupShown = 0;
            }
            Present();
            break;
        }
        case 6: {
            const int32_t closeRect[4] = {state_.closeRect6.left, state_.closeRect6.top,
                                          state_.closeRect6.right, state_.closeRect6.bottom};
            if (InsideExclusive(closeRect, x, y) && state_.displayKind == kFullDisplay) {
                broadcastPopupState(1, 0);
                window_.Hide();
                notifyNavigation();
                state_.popupRequested = 0;
                state_.popupShown = 0;
            }
            break;
        }
        case 8:
            if (InModel8CloseArea(x, y) && state_.displayKind == kFullDisplay) {
                broadcastPopupState(1, 0);
                window_.Hide();
                state_.popupShown = 0;
            } else if (state_.audioSource != 9) {
                Model8View view = ToggleModel8View(state_.displayKind, state_.viewHalf, y);
                state_.displayKind = view.displayKind;
                state_.viewHalf = view.viewHalf;
                if (view.clearFrameDrawn) state_.frameDrawn = 0;
                if (view.clearFrameDrawn2) state_.frameDrawn2 = 0;
                state_.fullRedraw = 1;
                LoadSettings(
                    state_.iniPath, kSettingsWrite,
                    {state_.hideMode, state_.displayKind, state_.viewHalf, state_.iniOption});
                drawCurrentDisplay(state_, *this);
            }
            break;
        default:
            break;
    }
    return true;
}

void MainWindow::OnTouchUp(int x, int y) {
    if (state_.versionTimerArmed == 1) {
        state_.versionTimerArmed = 0;
        window_.KillTimer(kUpdateEntryTimer);
    }
    if (state_.modelId == 4) {
        uint8_t released = HitTestKeypad(x, y);
        DrawSlot(kKeypadPictureRow, kKeypadPictureColumn, kKeypadPictureX, kKeypadPictureY);
        if (state_.pressedButton != kNoKeypadButton && released == state_.pressedButton)
            state_.link.SendKey(kReleaseKeyCode);
        Present();
    }
}

}  // namespace dashview
