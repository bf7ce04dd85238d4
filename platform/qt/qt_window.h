#pragma once
// Inside platform/: the Qt widget behind a window of the Qt backend (dialogs put their controls
// on it; message boxes take it as parent).
#include <QWidget>

#include "platform/window.h"

namespace dashview {

// Null for a window of the local backend.
QWidget* NativeWidget(Window& window);

QString ToQString(std::u16string_view text);
std::u16string FromQString(const QString& text);

}  // namespace dashview
