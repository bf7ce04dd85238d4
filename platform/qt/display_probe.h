#pragma once
// Before Qt loads its X11 platform plugin (which aborts the process when the X server does not
// answer), the program tries the display itself: a display that cannot be opened is one line
// naming it and a false result, so that the program ends with its "no window system" status.
namespace dashview {

// True when Qt is not going to use X11 (offscreen, another platform, a fallback list) or when
// the X server named by DISPLAY accepts a connection and completes its set-up. False, after one
// debug line "PROGRAM: cannot open display "NAME"" (with a reason where libxcb gives one).
[[nodiscard]] bool DisplayWillOpen();

}  // namespace dashview
