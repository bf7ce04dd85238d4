#include "update/update_dialog.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "platform/dc.h"
#include "platform/window_system.h"
#include "state/settings_file.h"
#include "update/update_dialog_template.h"

namespace dashview {
namespace {

constexpr std::u16string_view kNoFileText = u"UPDATE File is not exist.";
constexpr std::u16string_view kAudioTitle = u"Audio Configuration";
constexpr std::u16string_view kFileRowText = u"   1";
constexpr int kItemColumnWidth = 40;
constexpr int kProgramColumnWidth = 260;
constexpr Rect kBannerRect{0, 0, 340, 40};
constexpr Rect kPictureRect{0, 40, 340, 270};
constexpr Rect kAudioNoRect{20, 80, 90, 150};
constexpr Rect kAudioYesRect{130, 80, 200, 150};

enum class Enable { Keep, On, Off };

struct TextOf {
    int control;
    uint16_t string;
};

// One page of the wizard: the step title, other texts, what is shown and hidden, and what
// becomes of "Next >>" and the exit button. Controls not named keep their state.
struct Page {
    uint16_t title;
    std::initializer_list<TextOf> texts;
    std::initializer_list<int> shown;
    std::initializer_list<int> hidden;
    Enable next;
    Enable exit;
};

const Page kPages[] = {
    // 0 audio configuration
    {kStringStepAudio,
     {},
     {kUpdateAudioNo, kUpdateAudioYes, kUpdateStepTitle},
     {kUpdateHint, kUpdateNext, kUpdateWarning, kUpdateFileList, kUpdateAgree, kUpdateProgress},
     Enable::Keep,
     Enable::On},
    // 1 the file
    {kStringStepSelect,
     {{kUpdateNext, kStringNext}},
     {kUpdateStepTitle, kUpdateFileList},
     {kUpdateAudioNo, kUpdateAudioYes, kUpdateProgress, kUpdateWarning, kUpdateAgree},
     Enable::Keep,
     Enable::On},
    // 2 warnings
    {kStringStepWarnings,
     {{kUpdateWarning, kStringWarnings}, {kUpdateAgree, kStringAgree}},
     {kUpdateStepTitle, kUpdateWarning, kUpdateAgree},
     {kUpdateHint, kUpdateFileList},
     Enable::Off,
     Enable::On},
    // 3 transfer
    {kStringStepTransfer,
     {},
     {kUpdateProgress, kUpdateStepTitle, kUpdateNext, kUpdateExit},
     {kUpdateWarning, kUpdateHint, kUpdateAgree, kUpdateFileList},
     Enable::Off,
     Enable::Off},
    // 4 result (its text depends on the outcome)
    {kStringStepDone,
     {},
     {kUpdateStepTitle, kUpdateWarning, kUpdateExit},
     {kUpdateProgress, kUpdateHint, kUpdateAgree, kUpdateFileList, kUpdateNext},
     Enable::Keep,
     Enable::On},
};

void Apply(Dialog& dialog, int control, Enable enable) {
    if (enable != Enable::Keep) dialog.EnableControl(control, enable == Enable::On);
}

void CopyText(std::u16string_view text, char16_t (&out)[kUpdatePathCapacity]) {
    std::fill(std::begin(out), std::end(out), u'\0');
    std::copy_n(text.begin(), std::min(text.size(), kUpdatePathCapacity - 1), out);
}

}  // namespace

UpdateDialog::UpdateDialog(TripState& state, UpdateLink& link, const Module& resources)
    : state_(state), link_(link), resources_(resources) {
    const std::u16string_view model(state.deviceModel, std::size(state.deviceModel));
    // A path refused beside the program is no file at all, never a name in the current folder.
    if (!UpdateFilePath(model, path_)) {
        CopyText(kNoFileText, path_);
    } else {
        File probe = File::OpenExisting(path_);
        if (probe.IsOpen()) {
            updateFilePresent_ = true;
        } else {
            CopyText(kNoFileText, path_);
        }
    }  // the probe is closed here
    dialog_ = Dialog::Create(UpdateDialogTemplate());
    if (!dialog_) return;
    Dialog& d = *dialog_;
    d.SetBackgroundColour(kUpdateFace);
    d.SetControlColour(ControlClass::StaticText, kUpdateFace);
    d.SetControlColour(ControlClass::StaticBitmap, kUpdateFace);
    d.SetControlColour(ControlClass::AutoCheckBox, kUpdateFace);
    d.SetControlColour(ControlClass::AutoRadioButton, kUpdateFace);
    d.SetControlColour(ControlClass::PushButton, kUpdateButtons);
    d.SetBitmap(kUpdateBanner, resources_.LoadBitmap(kBannerBitmapId));
    d.SetBitmap(kUpdatePicture, resources_.LoadBitmap(kPictureBitmapId));
    d.SetCommandHandler([this](Dialog&, int id) { OnCommand(id); });
    d.GetWindow().SetProcedure([this](Window&, const WindowMessage& message, int32_t&) {
        if (message.message == kWmPaint) Paint();
        return true;
    });

    // The template's place, centred, at the wizard's size in pixels.
    const int left = (ScreenWidth() - kUpdateDialogWidth) / 2;
    const int top = (ScreenHeight() - kUpdateDialogHeight) / 2;
    const uint32_t flags = updateFilePresent_ ? 0 : kSwpNoZOrder;
    d.GetWindow().SetPos(ZOrder::Topmost, left, top, kUpdateDialogWidth, kUpdateDialogHeight,
                         flags);
    d.MoveControl(kUpdateBanner, kBannerRect);
    d.MoveControl(kUpdatePicture, kPictureRect);
    if (updateFilePresent_) {
        showPage(1);
        d.EnableControl(kUpdateNext, true);
        d.SetGridLines(kUpdateFileList, true);
        d.EnableHeader(kUpdateFileList, false);
        d.InsertColumn(kUpdateFileList, 0, resources_.LoadString(kStringColumnItem),
                       kItemColumnWidth, true);
        d.InsertColumn(kUpdateFileList, 1, resources_.LoadString(kStringColumnProgram),
                       kProgramColumnWidth, true);
        d.InsertRow(kUpdateFileList, 0, kFileRowText);
        d.SetCell(kUpdateFileList, 0, 1, path_);
    } else {
        d.GetWindow().SetTitle(kAudioTitle);
        d.MoveControl(kUpdateAudioNo, kAudioNoRect);
        d.MoveControl(kUpdateAudioYes, kAudioYesRect);
        showPage(0);
        d.SetCheck(state_.iniOption != 0 ? kUpdateAudioYes : kUpdateAudioNo, true);
    }
}

UpdateDialog::~UpdateDialog() {
    if (dialog_) dialog_->GetWindow().SetProcedure(nullptr);
}

int UpdateDialog::RunModal() {
    return dialog_ ? dialog_->RunModal() : -1;
}

void UpdateDialog::showPage(int page) {
    if (!dialog_ || page < 0 || page >= static_cast<int>(std::size(kPages))) return;
    Dialog& d = *dialog_;
    const Page& p = kPages[page];
    d.SetText(kUpdateStepTitle, resources_.LoadString(p.title));
    for (const TextOf& text : p.texts) d.SetText(text.control, resources_.LoadString(text.string));
    if (page == 4) {
        d.SetText(kUpdateWarning,
                  resources_.LoadString(updateSucceeded_ ? kStringSucceeded : kStringFailed));
    }
    for (int id : p.shown) d.ShowControl(id, true);
    for (int id : p.hidden) d.ShowControl(id, false);
    Apply(d, kUpdateNext, p.next);
    Apply(d, kUpdateExit, p.exit);
}

void UpdateDialog::setProgress(int percent) {
    if (!dialog_) return;
    dialog_->SetProgress(kUpdateProgress, percent);
    dialog_->UpdateNow(kUpdateProgress);
}

void UpdateDialog::OnCommand(int id) {
    switch (id) {
        case kUpdateNext:
            OnNext();
            break;
        case kUpdateExit:
            OnExit();
            break;
        case kUpdateAgree:
            dialog_->EnableControl(kUpdateNext, dialog_->IsChecked(kUpdateAgree));
            break;
        default:
            break;
    }
}

void UpdateDialog::OnNext() {
    ++updateStep_;
    if (updateStep_ == 1) {
        showPage(2);
        RepaintNow();
    } else if (updateStep_ == 2) {
        Transfer();
    } else {
        updateStep_ = 2;  // later presses do nothing
    }
}

void UpdateDialog::OnExit() {
    if (!updateFilePresent_) {
        state_.iniOption = dialog_->IsChecked(kUpdateAudioYes) ? 1 : 0;
        LoadStateSettings(state_, kSettingsWrite);
    }
    dialog_->EndDialog(kUpdateExit);
}

void UpdateDialog::Transfer() {
    showPage(3);
    RepaintNow();
    panelShown_ = true;
    updateSucceeded_ = RunUpdateTransfer(path_, link_, [this](int percent) {
        progress_ = percent;
        setProgress(percent);
    });
    showPage(4);
    RepaintNow();
}

void UpdateDialog::Paint() {
    Window& window = dialog_->GetWindow();
    std::unique_ptr<Dc> dc = Dc::ForWindow(window);
    if (!dc) return;
    dc->FillRect(window.ClientRect(), kUpdateFace);
    if (panelShown_) dc->FillRect(kUpdatePanelRect, kUpdatePanel);
}

void UpdateDialog::RepaintNow() {
    dialog_->RepaintNow();
}

void RunUpdateDialog(TripState& state, Window& /*owner*/) {
    SerialUpdateLink link(state.link);
    UpdateDialog dialog(state, link, state.resourceInstance);
    if (dialog.Created()) dialog.RunModal();
}

}  // namespace dashview
