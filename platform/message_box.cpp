#include "platform/message_box.h"

#include <QMessageBox>

#include <cstdlib>
#include <string>

#include "platform/debug_print.h"
#include "platform/gui_application.h"
#include "platform/qt/qt_window.h"
#include "platform/window_system.h"

namespace dashview {
namespace {

bool LogBoxes() {
    if (const char* mode = std::getenv("DASHVIEW_MESSAGEBOX")) {
        std::string_view m(mode);
        if (m == "log") return true;
        if (m == "show") return false;
    }
    if (WindowSystemRunning() && CurrentWindowBackend() == WindowBackend::Local) return true;
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return platform && std::string_view(platform).starts_with("offscreen");
}

}  // namespace

int MessageBox(std::u16string_view text, std::u16string_view caption, bool topmost) {
    if (LogBoxes() || !EnsureGuiApplication()) {
        std::u16string oneLine;
        for (char16_t c : text) {
            if (c == u'\n') {
                oneLine += u"\\n";
            } else {
                oneLine += c;
            }
        }
        std::u16string name(caption);
        DebugPrint(u"MessageBox \"%s\": %s\r\n", name.c_str(), oneLine.c_str());
        return kIdOk;
    }
    QMessageBox box(QMessageBox::NoIcon, ToQString(caption), ToQString(text), QMessageBox::Ok);
    if (topmost) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.exec();
    return kIdOk;
}

}  // namespace dashview
