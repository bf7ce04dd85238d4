// DASHVIEW_SNAPSHOTS: every present also writes what the window now shows as a numbered PNG,
// so that a headless run can be looked at afterwards. Numbering goes on after the highest
// number already in the folder, so that a second run does not overwrite the first.
#include <QDir>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/bitmap_pixels.h"
#include "platform/dc.h"
#include "platform/debug_print.h"
#include "platform/wide_format.h"

namespace dashview {
namespace {

// The next number for a folder: one past the highest "NNNNNN.png" in it.
unsigned NextNumber(const QString& dir) {
    static std::mutex lock;
    static std::map<QString, unsigned> next;
    std::lock_guard<std::mutex> guard(lock);
    auto it = next.find(dir);
    if (it == next.end()) {
        unsigned highest = 0;
        const QStringList names = QDir(dir).entryList({QStringLiteral("*.png")}, QDir::Files);
        for (const QString& name : names) {
            bool ok = false;
            const unsigned number = name.left(name.size() - 4).toUInt(&ok);
            if (ok && name.size() == 10 && number > highest) highest = number;
        }
        it = next.emplace(dir, highest + 1).first;
    }
    return it->second++;
}

}  // namespace

void WriteSnapshot(const Window& window) {
    const char* folder = std::getenv("DASHVIEW_SNAPSHOTS");
    if (folder == nullptr || *folder == '\0') return;
    Bitmap shown = CaptureWindow(window);
    if (shown.IsNull()) return;
    QString dir = QString::fromLocal8Bit(folder);
    QDir().mkpath(dir);
    const unsigned number = NextNumber(dir);
    char name[32];
    std::snprintf(name, sizeof name, "/%06u.png", number);
    QString path = dir + QString::fromLatin1(name);
    if (!shown.Pixels()->image.save(path, "PNG")) {
        std::u16string text = path.toStdU16String();
        DebugPrint(u"Snapshot %s could not be written\r\n", text.c_str());
    }
}

}  // namespace dashview
