// DASHVIEW_SNAPSHOTS: every present also writes what the window now shows as a numbered PNG,
// so that a headless run can be looked at afterwards.
#include <QDir>
#include <QString>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/bitmap_pixels.h"
#include "platform/dc.h"
#include "platform/debug_print.h"
#include "platform/wide_format.h"

namespace dashview {

void WriteSnapshot(const Window& window) {
    const char* folder = std::getenv("DASHVIEW_SNAPSHOTS");
    if (folder == nullptr || *folder == '\0') return;
    Bitmap shown = CaptureWindow(window);
    if (shown.IsNull()) return;
    static std::atomic<unsigned> count{0};
    const unsigned number = ++count;
    QString dir = QString::fromLocal8Bit(folder);
    QDir().mkpath(dir);
    char name[32];
    std::snprintf(name, sizeof name, "/%06u.png", number);
    QString path = dir + QString::fromLatin1(name);
    if (!shown.Pixels()->image.save(path, "PNG")) {
        std::u16string text = path.toStdU16String();
        DebugPrint(u"Snapshot %s could not be written\r\n", text.c_str());
    }
}

}  // namespace dashview
