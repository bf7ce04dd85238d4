// The main window's touches: the 200 ms filter, the service area (version line and update
// entry), the model's keypad and close area and the model-8 view toggle, as the model's
// profile describes them.
#include "display/draw_current_display.h"
#include "display/models/model_profile.h"
#include "display/touch/keypad.h"
#include "display/touch/touch_areas.h"
#include "link/serial_link.h"
#include "platform/clock.h"
#include "shell/click_sound.h"
#include "shell/main_window.h"
#include "state/settings_file.h"

namespace dashview {

bool MainWindow::OnTouchDown(int x, int y) {
    if (!touchFilter_.Accept(Clock::Get().TickCount())) return false;

    if (Contains(kServiceArea, x, y) && state_.displayKind == DisplayKind::Full) {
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

    const ModelProfile* profile = ProfileFor(state_.modelId);
    if (profile == nullptr) return true;
    const TouchProfile& touch = profile->touch;

    if (profile->keypadCount != 0) {
        state_.pressedButton = HitTestKeypad(x, y);
        if (state_.pressedButton != kNoKeypadButton) {
            const KeypadButton& button = profile->keypad[state_.pressedButton];
            playClickSound(state_.resourceInstance);
            DrawSlot(0, button.pressedColumn, button.drawX, button.drawY);
            state_.link.SendKey(keyCodeFor(button.buttonId));
            state_.indicatorOn = 1;
        }
    }
    if (Contains(touch.closeArea, x, y) && state_.displayKind == DisplayKind::Full) {
        if (touch.closeClicks) playClickSound(state_.resourceInstance);
        broadcastPopupState(1, 0);
        HideWindow();
        notifyNavigation();  // every hide tells the navigation program
        if (touch.closeEndsRequest) state_.popupRequested = 0;
        state_.popupShown = 0;
    } else if (touch.togglesView && state_.audioSource != 9) {
        Model8View view = ToggleModel8View(state_.displayKind, state_.viewHalf, y);
        state_.displayKind = view.displayKind;
        state_.viewHalf = view.viewHalf;
        if (view.clearFrameDrawn) state_.frameDrawn = 0;
        if (view.clearFrameDrawn2) state_.frameDrawn2 = 0;
        state_.fullRedraw = 1;
        LoadStateSettings(state_, kSettingsWrite);
        drawCurrentDisplay(state_, *this);
    }
    if (profile->keypadCount != 0) Present();
    return true;
}

void MainWindow::OnTouchUp(int x, int y) {
    if (state_.versionTimerArmed == 1) {
        state_.versionTimerArmed = 0;
        window_.KillTimer(kUpdateEntryTimer);
    }
    const ModelProfile* profile = ProfileFor(state_.modelId);
    if (profile != nullptr && profile->keypadCount != 0) {
        uint8_t released = HitTestKeypad(x, y);
        const SlotAt& picture = profile->keypadPicture;
        DrawSlot(picture.row, picture.column, picture.x, picture.y);
        if (state_.pressedButton != kNoKeypadButton && released == state_.pressedButton)
            state_.link.SendKey(kReleaseKeyCode);
        Present();
    }
}

}  // namespace dashview
