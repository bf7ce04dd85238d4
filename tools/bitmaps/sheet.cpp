#include "sheet.h"

#include <QPainter>
#include <algorithm>

namespace bitmaps {
namespace {

constexpr int kColumns = 6;
constexpr int kCellWidth = 260;
constexpr int kPictureHeight = 150;
constexpr int kCaptionHeight = 44;
constexpr int kGap = 10;

void Checkerboard(QPainter& p, const QRect& area) {
    for (int y = area.top(); y < area.bottom(); y += 8)
        for (int x = area.left(); x < area.right(); x += 8)
            p.fillRect(QRect(x, y, std::min(8, area.right() - x), std::min(8, area.bottom() - y)),
                       ((x - area.left()) / 8 + (y - area.top()) / 8) % 2 ? QColor(60, 60, 66)
                                                                          : QColor(44, 44, 50));
}

}  // namespace

QImage ToImage(const Picture& picture, bool keyed) {
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t index = picture.pixels[static_cast<size_t>(y) * picture.width + x];
            const auto& c = picture.palette[index];
            line[x] = keyed && index == 0 ? 0u : qRgb(c[0], c[1], c[2]);
        }
    }
    return image;
}

bool WriteSheet(const std::string& path, const Manifest& manifest,
                const std::vector<SheetEntry>& entries, const Fonts& fonts, std::string* error) {
    const int rows = static_cast<int>((entries.size() + kColumns - 1) / kColumns);
    const int cellHeight = kPictureHeight + kCaptionHeight;
    const int titleHeight = 50;
    QImage sheet(kGap + kColumns * (kCellWidth + kGap),
                 titleHeight + kGap + rows * (cellHeight + kGap), QImage::Format_RGB32);
    sheet.fill(QColor(24, 24, 28));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setPen(QColor(230, 230, 235));
    p.setFont(fonts.Label(26));
    p.drawText(QRect(kGap, 0, sheet.width(), titleHeight), Qt::AlignVCenter,
               QString::fromStdString(manifest.library + "  (" + std::to_string(entries.size()) +
                                      " pictures, accent " + manifest.accent + ")"));
    for (size_t i = 0; i < entries.size(); ++i) {
        const SheetEntry& entry = entries[i];
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        const QRect cell(kGap + col * (kCellWidth + kGap),
                         titleHeight + kGap + row * (cellHeight + kGap), kCellWidth, cellHeight);
        const QRect frame(cell.left(), cell.top(), kCellWidth, kPictureHeight);
        Checkerboard(p, frame);
        // Small pictures at twice their size, large ones shrunk to fit; never distorted.
        const double scale =
            std::min({2.0, static_cast<double>(kCellWidth - 8) / entry.image.width(),
                      static_cast<double>(kPictureHeight - 8) / entry.image.height()});
        const QSizeF size(entry.image.width() * scale, entry.image.height() * scale);
        const QRectF target(frame.center().x() - size.width() / 2,
                            frame.center().y() - size.height() / 2, size.width(), size.height());
        p.setRenderHint(QPainter::SmoothPixmapTransform, scale < 1.0);
        p.drawImage(target, entry.image);
        p.setPen(QColor(230, 230, 235));
        p.setFont(fonts.Label(15));
        const BitmapRow& r = *entry.row;
        p.drawText(QRect(cell.left() + 2, frame.bottom() + 3, kCellWidth, 20), Qt::AlignLeft,
                   QString::fromStdString(std::to_string(r.id) + "  " + std::to_string(r.width) +
                                          "x" + std::to_string(r.height) + "  " + r.picture +
                                          (r.arguments.empty() ? "" : " " + r.arguments[0])));
        p.setPen(QColor(150, 150, 160));
        p.setFont(fonts.Label(13));
        p.drawText(QRect(cell.left() + 2, frame.bottom() + 22, kCellWidth, 20), Qt::AlignLeft,
                   QString::fromStdString(r.note));
    }
    p.end();
    if (!sheet.save(QString::fromStdString(path), "PNG")) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace bitmaps
