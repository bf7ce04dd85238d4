#include "platform/gui_application.h"

#include <QApplication>
#include <QGuiApplication>
#include <cstdlib>

namespace dashview {

bool EnsureGuiApplication() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) return true;
    if (QCoreApplication::instance() != nullptr) return false;  // a non-GUI one exists
    // Without a display everything is drawn offscreen (the window system does the same).
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") &&
        !std::getenv("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "dashview";
    static char* argv[] = {name, nullptr};
    // Deliberately never destroyed: it must outlive every font and window.
    new QApplication(argc, argv);
    return true;
}

}  // namespace dashview
