#pragma once
// The start routine of Dashview: one copy only, then the main window run until it is
// destroyed, then the teardown.

#include "shell/main_window.h"

namespace dashview {

// Exit status of the program.
constexpr int kExitNormal = 0;            // the window was closed, or another copy runs
constexpr int kExitNoWindowSystem = 1;    // no window could be created
constexpr int kExitBoardUnreachable = 2;  // the link supervision gave up (an ERROR box)
constexpr int kExitUsage = 64;            // an unknown command-line argument

struct ProgramOptions {
    bool trace = false;  // --trace: every draw of the back buffer on standard output
    MainWindow::UpdateDialog updateDialog;  // what WM_TRIP_UPDATE opens (the program's choice)
};

int SingleInstance(const ProgramOptions& options = {});

}  // namespace dashview
