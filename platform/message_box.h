#pragma once
// MessageBox: a modal box with a caption, a text ("\n" starts a line) and an OK button.
//
// DASHVIEW_MESSAGEBOX chooses what a box does: "show" puts a real box on the screen and waits
// for OK; "log" writes the debug line
//     MessageBox "CAPTION": TEXT\r\n      (each "\n" of the text written as the two characters \n)
// and answers OK at once, for tests and headless runs. Default: show, or log when the
// platform is offscreen (QT_QPA_PLATFORM=offscreen) or the window system is the local one.
#include <string_view>

namespace dashview {

constexpr int kIdOk = 1;

// Returns kIdOk once the box is closed.
int MessageBox(std::u16string_view text, std::u16string_view caption, bool topmost);

}  // namespace dashview
