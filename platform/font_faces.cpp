// Where each face the screens name comes from, and its metrics. The program registers the
// files itself, so no font configuration of the system is needed.
#include <QFontDatabase>
#include <QRawFont>
#include <QString>
#include <map>
#include <mutex>

#include "platform/debug_print.h"
#include "platform/font_data.h"
#include "platform/gui_application.h"
#include "platform/wide_format.h"

namespace dashview {
namespace {

// One row per face name: the files to try in order (regular and bold of each family).
struct FaceRow {
    const char16_t* face;
    const char* files[4];
};

const FaceRow kFaces[] = {
    // Tahoma: the metric-compatible clone (fonts-wine), else DejaVu Sans.
    {u"Tahoma",
     {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}},
    // Microsoft Sans Serif (the dialogs' face): the same metric-compatible clone.
    {u"Microsoft Sans Serif",
     {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}},
    // System: the face of the head unit's dialogs, which is Tahoma there.
    {u"System",
     {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}},
    // 굴림체: the monospaced Korean face NanumGothicCoding (fonts-nanum).
    {u"굴림체",
     {"/usr/share/fonts/truetype/nanum/NanumGothicCoding.ttf",
      "/usr/share/fonts/truetype/nanum/NanumGothicCodingBold.ttf", nullptr, nullptr}},
    {u"DejaVu Sans",
     {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", nullptr, nullptr}},
};
constexpr const char16_t* kHangulFace = u"굴림체";

uint16_t Be16(const QByteArray& table, int at) {
    return static_cast<uint16_t>((static_cast<uint8_t>(table[at]) << 8) |
                                 static_cast<uint8_t>(table[at + 1]));
}

// Windows metrics (usWinAscent, usWinDescent, unitsPerEm) from the face's tables.
void ReadMetrics(const QRawFont& raw, ResolvedFace* out) {
    QByteArray os2 = raw.fontTable("OS/2");
    QByteArray head = raw.fontTable("head");
    if (head.size() >= 20) {
        uint16_t upem = Be16(head, 18);
        if (upem != 0) out->unitsPerEm = upem;
    }
    if (os2.size() >= 78) {
        out->winAscent = Be16(os2, 74);
        out->winDescent = Be16(os2, 76);
    }
    if (out->winAscent + out->winDescent <= 0) {
        // No Windows metrics: the face's own ascent and descent, in font units.
        double scale = out->unitsPerEm / raw.pixelSize();
        out->winAscent = raw.ascent() * scale;
        out->winDescent = raw.descent() * scale;
    }
    if (out->winAscent + out->winDescent <= 0) {
        out->winAscent = out->unitsPerEm * 0.8;
        out->winDescent = out->unitsPerEm * 0.2;
    }
}

ResolvedFace Resolve(std::u16string_view face) {
    ResolvedFace out;
    const FaceRow* row = nullptr;
    for (const FaceRow& candidate : kFaces)
        if (face == candidate.face) row = &candidate;
    std::u16string faceText(face);
    if (row != nullptr) {
        for (const char* file : row->files) {
            if (file == nullptr) continue;
            int id = QFontDatabase::addApplicationFont(QString::fromUtf8(file));
            if (id < 0) continue;
            QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (families.isEmpty()) continue;
            if (out.file.empty()) {
                out.family = families.front();
                out.file = file;
            } else if (families.front() != out.family) {
                break;  // the next family is only the fallback of the first
            }
        }
    }
    if (out.file.empty()) {
        out.family = QString::fromStdU16String(faceText);
        QRawFont raw = QRawFont::fromFont(QFont(out.family, 64));
        if (raw.isValid()) ReadMetrics(raw, &out);
        DebugPrint(u"Font \"%s\": no file of its own, the system chooses\r\n", faceText.c_str());
    } else {
        QRawFont raw(QString::fromUtf8(out.file.c_str()), 64);
        if (raw.isValid()) ReadMetrics(raw, &out);
        std::u16string file = Utf8ToUtf16(out.file);
        DebugPrint(u"Font \"%s\" -> %s\r\n", faceText.c_str(), file.c_str());
    }
    if (out.winAscent + out.winDescent <= 0) {
        out.winAscent = out.unitsPerEm * 0.8;
        out.winDescent = out.unitsPerEm * 0.2;
    }
    return out;
}

std::mutex& FacesLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

const ResolvedFace& ResolveFace(std::u16string_view face) {
    static std::map<std::u16string, ResolvedFace, std::less<>> resolved;
    std::lock_guard<std::mutex> guard(FacesLock());
    auto it = resolved.find(face);
    if (it != resolved.end()) return it->second;
    EnsureGuiApplication();
    return resolved.emplace(std::u16string(face), Resolve(face)).first->second;
}

QString HangulFallbackFamily() {
    return ResolveFace(kHangulFace).family;
}

std::string ResolveFontFace(std::u16string_view face) {
    return ResolveFace(face).file;
}

}  // namespace dashview
