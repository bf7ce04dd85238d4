#pragma once
// UpdateDialog: the firmware-update wizard (file, warnings, transfer, result) when the update
// file is present, otherwise the audio configuration page that saves iniOption to TRIP.ini.
// Built from template 140; runs modally over the main window.
#include <cstdint>
#include <memory>

#include "platform/dialog.h"
#include "platform/module.h"
#include "platform/window.h"
#include "state/trip_state.h"
#include "update/update_file.h"
#include "update/update_transfer.h"

namespace dashview {

// Colours of the dialog (COLORREF, 0x00BBGGRR).
constexpr ColorRef kUpdateFace = 0xEFF3F7;     // the client area and the static controls
constexpr ColorRef kUpdatePanel = 0xDCE0E3;    // the inner panel once the transfer begins
constexpr ColorRef kUpdateButtons = 0xE3E3E3;  // push buttons
constexpr Rect kUpdatePanelRect{10, 50, 300, 270};
constexpr int kUpdateDialogWidth = 340;
constexpr int kUpdateDialogHeight = 270;

class UpdateDialog {
  public:
    // Chooses the update file's path for the state's deviceModel, probes the file and lays
    // out the controls for the mode it gives. resources holds the texts and pictures (the
    // program's own). Check Created() before use.
    UpdateDialog(TripState& state, UpdateLink& link, const Module& resources);
    ~UpdateDialog();
    UpdateDialog(const UpdateDialog&) = delete;
    UpdateDialog& operator=(const UpdateDialog&) = delete;

    bool Created() const { return dialog_ != nullptr; }
    int RunModal();
    Dialog& dialog() { return *dialog_; }

    void showPage(int page);  // 0 audio configuration, 1 file, 2 warnings, 3 transfer, 4 result
    void setProgress(int percent);  // the bar's position, drawn at once

    bool updateFilePresent() const { return updateFilePresent_; }
    uint8_t updateStep() const { return updateStep_; }
    bool updateSucceeded() const { return updateSucceeded_; }
    bool panelShown() const { return panelShown_; }
    int32_t progress() const { return progress_; }
    const char16_t* path() const { return path_; }

  private:
    void OnCommand(int id);
    void OnNext();
    void OnExit();
    void Transfer();
    void Paint();
    void RepaintNow();

    TripState& state_;
    UpdateLink& link_;
    const Module& resources_;
    std::unique_ptr<Dialog> dialog_;
    bool updateFilePresent_ = false;
    uint8_t updateStep_ = 0;
    bool updateSucceeded_ = false;
    bool panelShown_ = false;
    int32_t progress_ = 0;
    char16_t path_[kUpdatePathCapacity] = {};
};

// WM_TRIP_UPDATE of the main window: the dialog over the state's serial link, run modally.
void RunUpdateDialog(TripState& state, Window& owner);

}  // namespace dashview
