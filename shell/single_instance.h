#pragma once
// The start routine of Dashview: one copy only, then the main window run until it is
// destroyed, then the teardown.

namespace dashview {

// Exit status of the program.
constexpr int kExitNormal = 0;            // the window was closed, or another copy runs
constexpr int kExitNoWindowSystem = 1;    // no window could be created
constexpr int kExitBoardUnreachable = 2;  // the link supervision gave up (an ERROR box)

int SingleInstance();

}  // namespace dashview
