#pragma once
// The one GUI application object of the process. Fonts, text and windows need it; the first
// caller creates it (a widgets application, so windows and dialogs work too) and it lives
// until the process ends. A program that creates its own first is used as it is.

namespace dashview {

// True when a GUI application exists (created now or before). Call on the main thread.
bool EnsureGuiApplication();

}  // namespace dashview
