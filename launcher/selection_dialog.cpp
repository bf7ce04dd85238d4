#include "launcher/selection_dialog.h"

#include <cstdint>

#include "launcher/display_programs.h"
#include "launcher/selection_file.h"
#include "launcher/selection_template.h"
#include "platform/clock.h"
#include "platform/debug_print.h"
#include "platform/last_error.h"
#include "platform/messages.h"
#include "platform/module_path.h"
#include "platform/termination.h"
#include "platform/window.h"
#include "platform/window_system.h"

namespace dashview {

constexpr uint32_t kAnnounceDelayMs = 1000;  // from the start of the program to 2024

SelectionDialog::SelectionDialog(LauncherSettings settings)
    : settings_(std::move(settings)), resources_(Module::ForProgram()) {
    char16_t path[kModulePathCapacity] = u"Trip.dat";
    if (MakeModulePathFrom(settings_.programPath, path, 0)) selectionPath_ = path;
}

SelectionDialog::~SelectionDialog() = default;

bool SelectionDialog::Initialise() {
    dialog_ = Dialog::Create(SelectionDialogTemplate());
    if (!dialog_) return false;
    Window& window = dialog_->GetWindow();
    if (auto icon = resources_.FindResource(kLauncherIconId, kResourceIcon))
        window.SetIcon({icon->data, icon->size});
    window.SetTitle(u"BOOTPICK");
    window.SetPos(ZOrder::Topmost, 0, 0, 0, 0, kSwpNoMove | kSwpNoSize | kSwpHideWindow);
    dialog_->SetCommandHandler([this](Dialog&, int id) { OnCommand(id); });
    window.SetProcedure([this](Window&, const WindowMessage& m, int32_t&) {
        if (m.message == kWmCarInfoMsg) OnCarInfo(m.wParam, m.lParam);
        return true;  // the default processing follows in every case
    });

    selValue_ = 0;
    std::optional<int> stored = ReadSelectionFile(selectionPath_);
    if (stored) selValue_ = *stored;
    if (selValue_ == kNoTripValue) {
        End();
        return false;
    }
    if (stored) {
        launchDisplayProgram(selValue_, settings_.programPath, settings_.commandLine);
        End();
        return false;
    }

    // A display program left running is asked to close before the choice is offered again.
    if (WindowRef left = FindWindow(u"TRIP_KES")) left.PostMessage(kWmClose, 0, 0);
    window.SetPos(ZOrder::Topmost, 0, 0, ScreenWidth(), ScreenHeight(), kSwpShowWindow);
    dialog_->SetBitmap(kPictureControl, resources_.LoadBitmap(kPictureBitmapId));
    dialog_->MoveControl(kPictureControl, kPicturePlace);
    return true;
}

void SelectionDialog::Run() {
    if (!Initialise()) return;
    // A stop of the service closes the dialog as the system's close does.
    TerminationWatch termination(&dialog_->GetWindow());
    dialog_->RunModal();
}

void SelectionDialog::OnCommand(int id) {
    switch (id) {
        case kConfirmButton:
            OnConfirm();
            break;
        case kCancelButton:
            End();
            break;
        case kNoTripButton:
            selValue_ = kNoTripValue;
            Store(selValue_);
            break;
        default:
            break;  // a radio button: only its check changes
    }
}

void SelectionDialog::OnConfirm() {
    selValue_ = 0;
    for (const ModelChoice& choice : kModelChoices) {
        if (dialog_->IsChecked(choice.radioId)) {
            selValue_ = choice.selValue;
            break;
        }
    }
    DebugPrint(u"SelValue=%d\r\n", selValue_);
    if (selValue_ == 0) return;
    launchDisplayProgram(selValue_, settings_.programPath, settings_.commandLine);
    Clock::Get().Sleep(kAnnounceDelayMs);
    SetLastError(0);
    announced_ = true;
    if (!Broadcast(kWmCarSelMsg, static_cast<WParam>(selValue_), 0))
        DebugPrint(u"SendMessage is failed. ErrorCode=%d\r\n", GetLastError());
    // The dialog stays open for the display program's answer.
}

void SelectionDialog::OnCarInfo(uint32_t wParam, int32_t lParam) {
    DebugPrint(u"WM_CARINFO_MSG wParam=%d,lParam=%d\r\n", static_cast<int>(wParam), lParam);
    if (ended_ || !dialog_) return;
    // A confirmation is stored only as the answer to a model this launcher announced: a stray
    // one before any announcement would store 0, which starts nothing and never asks again.
    if (wParam == kCarInfoModelMatches && announced_) {
        Store(selValue_);
    } else if (wParam == kCarInfoModelDiffers) {
        dialog_->SetText(kMessageLine, resources_.LoadString(kRetryMessageId));
        dialog_->ShowControl(kMessageLine, true);
    }
}

void SelectionDialog::Store(int value) {
    StoreSelectionFile(selectionPath_, value);
    End();  // whether or not it could be stored
}

void SelectionDialog::End() {
    ended_ = true;
    if (dialog_) dialog_->EndDialog(0);
}

}  // namespace dashview
