#pragma once
// Bootpick's selection dialog: the stored choice or the user's, the start of the display
// program, the announcement of the model (2024) and the display program's answer (2025).
#include <memory>
#include <string>

#include "platform/dialog.h"
#include "platform/module.h"

namespace dashview {

struct LauncherSettings {
    std::u16string programPath;  // Bootpick's own file: Trip.dat and the programs lie beside it
    std::u16string commandLine;  // for the display program: "" or "2"
};

class SelectionDialog {
  public:
    explicit SelectionDialog(LauncherSettings settings);
    ~SelectionDialog();
    SelectionDialog(const SelectionDialog&) = delete;
    SelectionDialog& operator=(const SelectionDialog&) = delete;

    // The dialog initialisation: true when the dialog is now on screen and waits for the user;
    // false when the program ends at once (a stored choice, 255, or no window system).
    bool Initialise();
    // Initialise, then the modal run while the dialog waits.
    void Run();
    bool Ended() const { return ended_; }

    // What the user does (the dialog's commands; also reachable from the keyboard).
    void OnCommand(int id);
    // WM_CARINFO_MSG (2025) from the display program.
    void OnCarInfo(uint32_t wParam, int32_t lParam);

    int SelValue() const { return selValue_; }
    Dialog* GetDialog() { return dialog_.get(); }
    const std::u16string& SelectionFilePath() const { return selectionPath_; }

  private:
    void OnConfirm();
    void Store(int value);
    void End();

    LauncherSettings settings_;
    std::u16string selectionPath_;
    Module resources_;
    std::unique_ptr<Dialog> dialog_;
    int selValue_ = 0;
    bool announced_ = false;  // a model has been announced with 2024
    bool ended_ = false;
};

}  // namespace dashview
