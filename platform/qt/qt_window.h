#pragma once
// Inside platform/: the Qt widget behind a window of the Qt backend (dialogs put their controls
// on it; message boxes take it as parent).
#include <QFont>
#include <QWidget>

#include "platform/window.h"

namespace dashview {

// Null for a window of the local backend.
QWidget* NativeWidget(Window& window);

QString ToQString(std::u16string_view text);
// A dialog template's font: the face as the screens' fonts resolve it, the Korean face as its
// fallback, the point size at 96 dots per inch.
QFont DialogTemplateFont(std::u16string_view face, int pointSize);
std::u16string FromQString(const QString& text);

}  // namespace dashview
