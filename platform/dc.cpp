#include "platform/dc.h"

#include <QPainter>
#if defined(__x86_64__)
#include <immintrin.h>
#endif
#include <QString>
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/bitmap_pixels.h"
#include "platform/font_data.h"
#include "platform/last_error.h"
#include "platform/window.h"

namespace dashview {
namespace {

// A rectangle of w x h pixels copied from (sx, sy) to (x, y), cut to both bitmaps.
struct Span {
    int x, y, sx, sy, w, h;
};

bool ClipSpan(Span* s, int destW, int destH, int srcW, int srcH) {
    if (s->x < 0) s->sx -= s->x, s->w += s->x, s->x = 0;
    if (s->y < 0) s->sy -= s->y, s->h += s->y, s->y = 0;
    if (s->sx < 0) s->x -= s->sx, s->w += s->sx, s->sx = 0;
    if (s->sy < 0) s->y -= s->sy, s->h += s->sy, s->sy = 0;
    s->w = std::min({s->w, destW - s->x, srcW - s->sx});
    s->h = std::min({s->h, destH - s->y, srcH - s->sy});
    return s->w > 0 && s->h > 0;
}

// The source's colours as 32-bit pixels; for a palette image, one per palette index.
// colours[i] has alpha 0xFF, except a keyed entry, which is 0 (drawn as "leave the pixel").
struct Palette {
    QRgb colours[256];
    bool clear[256];
};

void BuildPalette(const QImage& source, bool keyed, QRgb key, Palette* out) {
    const QList<QRgb> table = source.colorTable();
    for (int i = 0; i < 256; ++i) {
        QRgb colour = i < table.size() ? (table[i] | 0xFF000000u) : 0xFF000000u;
        out->clear[i] = keyed && (colour & 0x00FFFFFFu) == key;
        out->colours[i] = out->clear[i] ? 0u : colour;
    }
}

// One row of palette indexes through the palette; entries of alpha 0 leave out[] as it is.
void PaletteRowScalar(const uint8_t* in, QRgb* out, int width, const QRgb* colours) {
    int i = 0;
    // Eight at a time: where all eight are opaque (alpha bit set in each), store them as they are.
    for (; i + 8 <= width; i += 8) {
        const QRgb c0 = colours[in[i]], c1 = colours[in[i + 1]], c2 = colours[in[i + 2]],
                   c3 = colours[in[i + 3]], c4 = colours[in[i + 4]], c5 = colours[in[i + 5]],
                   c6 = colours[in[i + 6]], c7 = colours[in[i + 7]];
        if ((c0 & c1 & c2 & c3 & c4 & c5 & c6 & c7) >> 31) {
            out[i] = c0, out[i + 1] = c1, out[i + 2] = c2, out[i + 3] = c3;
            out[i + 4] = c4, out[i + 5] = c5, out[i + 6] = c6, out[i + 7] = c7;
            continue;
        }
        const QRgb c[8] = {c0, c1, c2, c3, c4, c5, c6, c7};
        for (int k = 0; k < 8; ++k)
            if (c[k] != 0) out[i + k] = c[k];
    }
    for (; i < width; ++i) {
        const QRgb colour = colours[in[i]];
        if (colour != 0) out[i] = colour;
    }
}

#if defined(__x86_64__)
// Eight pixels a step: their colours looked up one by one into a vector, stored in one go
// where all are opaque, blended with the destination where some are keyed.
__attribute__((target("avx2"))) void PaletteRowAvx2(const uint8_t* in, QRgb* out, int width,
                                                    const QRgb* colours) {
    int i = 0;
    for (; i + 8 <= width; i += 8) {
        uint64_t eight;
        std::memcpy(&eight, in + i, 8);
        const __m128i low = _mm_set_epi32(static_cast<int>(colours[(eight >> 24) & 0xFF]),
                                          static_cast<int>(colours[(eight >> 16) & 0xFF]),
                                          static_cast<int>(colours[(eight >> 8) & 0xFF]),
                                          static_cast<int>(colours[eight & 0xFF]));
        const __m128i high = _mm_set_epi32(static_cast<int>(colours[eight >> 56]),
                                           static_cast<int>(colours[(eight >> 48) & 0xFF]),
                                           static_cast<int>(colours[(eight >> 40) & 0xFF]),
                                           static_cast<int>(colours[(eight >> 32) & 0xFF]));
        const __m256i colour = _mm256_set_m128i(high, low);
        auto* target = reinterpret_cast<__m256i*>(out + i);
        const __m256i opaque = _mm256_srai_epi32(colour, 31);
        if (_mm256_movemask_epi8(opaque) == -1) {
            _mm256_storeu_si256(target, colour);
        } else {
            _mm256_storeu_si256(target,
                                _mm256_blendv_epi8(_mm256_loadu_si256(target), colour, opaque));
        }
    }
    PaletteRowScalar(in + i, out + i, width - i, colours);
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

void PaletteRow(const uint8_t* in, QRgb* out, int width, const QRgb* colours) {
#if defined(__x86_64__)
    if (HasAvx2()) {
        PaletteRowAvx2(in, out, width, colours);
        return;
    }
#endif
    PaletteRowScalar(in, out, width, colours);
}

// Unscaled copy; keyed skips the pixels of exactly key.
void CopySpan(QImage& dest, const QImage& source, const Span& s, bool keyed, QRgb key) {
    if (source.format() == QImage::Format_Indexed8) {
        Palette palette;
        BuildPalette(source, keyed, key, &palette);
        const uint8_t* in =
            source.constBits() + static_cast<qsizetype>(s.sy) * source.bytesPerLine() + s.sx;
        uint8_t* out = dest.bits() + static_cast<qsizetype>(s.y) * dest.bytesPerLine() + s.x * 4;
        const qsizetype inStride = source.bytesPerLine(), outStride = dest.bytesPerLine();
        for (int row = 0; row < s.h; ++row) {
            PaletteRow(in, reinterpret_cast<QRgb*>(out), s.w, palette.colours);
            in += inStride;
            out += outStride;
        }
        return;
    }
    for (int row = 0; row < s.h; ++row) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(s.sy + row)) + s.sx;
        auto* out = reinterpret_cast<QRgb*>(dest.scanLine(s.y + row)) + s.x;
        if (keyed) {
            for (int i = 0; i < s.w; ++i) {
                const QRgb pixel = in[i];
                out[i] = (pixel & 0x00FFFFFFu) == key ? out[i] : (pixel | 0xFF000000u);
            }
        } else {
            std::memmove(out, in, static_cast<size_t>(s.w) * sizeof(QRgb));
        }
    }
}

// (For a palette source, a keyed entry reads as 0.)
QRgb SourcePixel(const QImage& source, const Palette* palette, int x, int y) {
    if (palette != nullptr) return palette->colours[source.constScanLine(y)[x]];
    return reinterpret_cast<const QRgb*>(source.constScanLine(y))[x] | 0xFF000000u;
}

// Splits text into lines at "\n", "\r\n" and "\r".
std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n' && text[i] != u'\r') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < text.size() || lines.empty()) lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

Dc::Dc(Window* window) : window_(window) {
    if (window_ == nullptr) bitmap_ = CreateBitmap32(1, 1);
}

Dc::~Dc() = default;

std::unique_ptr<Dc> Dc::CreateCompatible(const Dc* /*dc*/) {
    return std::unique_ptr<Dc>(new Dc(nullptr));
}

std::unique_ptr<Dc> Dc::ForWindow(Window& window) {
    return std::unique_ptr<Dc>(new Dc(&window));
}

Bitmap Dc::SelectBitmap(const Bitmap& bitmap) {
    if (!IsMemory() || bitmap.IsNull()) {
        SetLastError(kErrorInvalidHandle);
        return {};
    }
    Bitmap previous = bitmap_;
    bitmap_ = bitmap;
    return previous;
}

Font Dc::SelectFont(const Font& font) {
    Font previous = font_;
    font_ = font;
    return previous;
}

ColorRef Dc::SetTextColor(ColorRef colour) {
    return std::exchange(textColour_, colour);
}
ColorRef Dc::SetBkColor(ColorRef colour) {
    return std::exchange(bkColour_, colour);
}
BkMode Dc::SetBkMode(BkMode mode) {
    return std::exchange(bkMode_, mode);
}

Rect Dc::GetClipBox() const {
    if (window_ != nullptr) return window_->ClientRect();
    return Rect{0, 0, bitmap_.Width(), bitmap_.Height()};
}

ColorRef Dc::GetPixel(int x, int y) const {
    if (window_ != nullptr) return CaptureWindow(*window_).PixelAt(x, y);
    return bitmap_.PixelAt(x, y);
}

Bitmap CaptureWindow(const Window& window) {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    window.CopySurface(pixels, width, height);
    Bitmap shown = CreateBitmap32(width, height);
    if (shown.IsNull()) return shown;
    QImage& image = shown.Pixels()->image;
    for (int row = 0; row < height; ++row) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(row));
        const uint32_t* in = pixels.data() + static_cast<size_t>(row) * width;
        for (int x = 0; x < width; ++x) out[x] = in[x] | 0xFF000000u;
    }
    return shown;
}

void Dc::Presented() {
    if (window_ != nullptr) WriteSnapshot(*window_);
}

template <typename Draw>
bool Dc::DrawThroughWindow(Draw draw) {
    Bitmap shown = CaptureWindow(*window_);
    if (shown.IsNull()) {
        SetLastError(kErrorInvalidHandle);
        return false;
    }
    Dc memory(nullptr);
    memory.SelectBitmap(shown);
    memory.font_ = font_;
    memory.textColour_ = textColour_;
    memory.bkColour_ = bkColour_;
    memory.bkMode_ = bkMode_;
    bool ok = draw(memory);
    const QImage& image = shown.Pixels()->Writable();
    window_->Present(reinterpret_cast<const uint32_t*>(image.constBits()), image.width(),
                     image.height(), static_cast<int>(image.bytesPerLine()));
    Presented();
    return ok;
}

namespace {
// What a DC draws from: its bitmap, or what its window shows.
Bitmap SourceOf(const Dc& dc, Window* window) {
    return window != nullptr ? CaptureWindow(*window) : dc.SelectedBitmap();
}
}  // namespace

Bitmap Dc::BlitSource(const Dc& src, int x, int y, const Rect& from, std::optional<ColorRef> key) {
    const Bitmap source = SourceOf(src, src.window_);
    if (source.IsNull() || (window_ == nullptr && bitmap_.IsNull())) {
        SetLastError(kErrorInvalidHandle);
        return Bitmap();
    }
    if (trace_ != nullptr) {
        DrawTraceEntry entry;
        entry.resourceId = source.ResourceId();
        entry.x = x;
        entry.y = y;
        entry.source = from;
        entry.keyed = key.has_value();
        entry.key = key.value_or(0);
        trace_->Add(std::move(entry));
    }
    return source;
}

bool Dc::BitBlt(int x, int y, int w, int h, const Dc& src, int sx, int sy, uint32_t rop) {
    if (rop != kSrcCopy || w < 0 || h < 0) {
        SetLastError(kErrorInvalidParameter);
        return false;
    }
    const Bitmap source = BlitSource(src, x, y, Rect{sx, sy, sx + w, sy + h}, std::nullopt);
    if (source.IsNull()) return false;
    if (window_ != nullptr) {
        // The present: the source rows go straight into what the window shows.
        const Rect box = GetClipBox();
        Span span{x, y, sx, sy, w, h};
        if (ClipSpan(&span, box.Width(), box.Height(), source.Width(), source.Height())) {
            QImage& image = source.Pixels()->Writable();
            const auto* first =
                reinterpret_cast<const uint32_t*>(image.constScanLine(span.sy)) + span.sx;
            window_->Present(first, span.w, span.h, static_cast<int>(image.bytesPerLine()), span.x,
                             span.y);
        }
        Presented();
        return true;
    }
    Span span{x, y, sx, sy, w, h};
    QImage& dest = bitmap_.Pixels()->Writable();
    if (ClipSpan(&span, dest.width(), dest.height(), source.Width(), source.Height())) {
        if (bitmap_ == source && span.y > span.sy) {
            // Overlapping rows of one bitmap: copy through a snapshot of the source.
            QImage copy = source.Pixels()->image.copy();
            CopySpan(dest, copy, span, false, 0);
        } else {
            CopySpan(dest, source.Pixels()->image, span, false, 0);
        }
    }
    return true;
}

bool Dc::TransparentBlt(int x, int y, int w, int h, const Dc& src, int sx, int sy, int sw, int sh,
                        ColorRef key) {
    if (w < 0 || h < 0 || sw < 0 || sh < 0) {
        SetLastError(kErrorInvalidParameter);
        return false;
    }
    const Bitmap sourceBitmap = BlitSource(src, x, y, Rect{sx, sy, sx + sw, sy + sh}, key);
    if (sourceBitmap.IsNull()) return false;
    if (window_ != nullptr) {
        Dc source(nullptr);
        source.SelectBitmap(sourceBitmap);
        return DrawThroughWindow([&](Dc& memory) {
            return memory.TransparentBlt(x, y, w, h, source, sx, sy, sw, sh, key);
        });
    }
    const QRgb keyRgb = ToQRgb(key) & 0x00FFFFFFu;
    QImage& dest = bitmap_.Pixels()->Writable();
    QImage sharedCopy;
    if (bitmap_ == sourceBitmap) sharedCopy = sourceBitmap.Pixels()->image.copy();
    const QImage& source = bitmap_ == sourceBitmap ? sharedCopy : sourceBitmap.Pixels()->image;

    if (w == sw && h == sh) {
        Span span{x, y, sx, sy, w, h};
        if (ClipSpan(&span, dest.width(), dest.height(), source.width(), source.height()))
            CopySpan(dest, source, span, true, keyRgb);
    } else if (w > 0 && h > 0 && sw > 0 && sh > 0) {
        Palette palette;
        const bool indexed = source.format() == QImage::Format_Indexed8;
        if (indexed) BuildPalette(source, true, keyRgb, &palette);
        const int fromRow = std::max(0, -y), toRow = std::min(h, dest.height() - y);
        const int fromCol = std::max(0, -x), toCol = std::min(w, dest.width() - x);
        for (int row = fromRow; row < toRow; ++row) {
            const int srcY = sy + static_cast<int>(static_cast<int64_t>(row) * sh / h);
            if (srcY < 0 || srcY >= source.height()) continue;
            auto* out = reinterpret_cast<QRgb*>(dest.scanLine(y + row));
            for (int col = fromCol; col < toCol; ++col) {
                const int srcX = sx + static_cast<int>(static_cast<int64_t>(col) * sw / w);
                if (srcX < 0 || srcX >= source.width()) continue;
                const QRgb pixel = SourcePixel(source, indexed ? &palette : nullptr, srcX, srcY);
                const bool skip = indexed ? pixel == 0 : (pixel & 0x00FFFFFFu) == keyRgb;
                if (!skip) out[x + col] = pixel;
            }
        }
    }
    return true;
}

bool Dc::FillRect(const Rect& rect, ColorRef colour) {
    if (window_ != nullptr)
        return DrawThroughWindow([&](Dc& memory) { return memory.FillRect(rect, colour); });
    if (bitmap_.IsNull()) {
        SetLastError(kErrorInvalidHandle);
        return false;
    }
    QImage& dest = bitmap_.Pixels()->Writable();
    QRect area = QRect(rect.left, rect.top, rect.Width(), rect.Height()) & dest.rect();
    if (!area.isEmpty()) {
        const QRgb fill = ToQRgb(colour);
        for (int row = area.top(); row <= area.bottom(); ++row) {
            auto* out = reinterpret_cast<QRgb*>(dest.scanLine(row));
            std::fill(out + area.left(), out + area.left() + area.width(), fill);
        }
    }
    return true;
}

int Dc::DrawText(std::u16string_view text, const Rect& rect, uint32_t format) {
    if (font_.IsNull() || (window_ == nullptr && bitmap_.IsNull())) {
        SetLastError(kErrorInvalidHandle);
        return 0;
    }
    if (trace_ != nullptr) {
        DrawTraceEntry entry;
        entry.kind = DrawTraceEntry::Kind::Text;
        entry.text = std::u16string(text);
        entry.rect = rect;
        entry.fontTag = font_.Tag();
        entry.colour = textColour_;
        entry.format = format;
        trace_->Add(std::move(entry));
    }
    if (window_ != nullptr) {
        int drawn = 0;
        DrawThroughWindow([&](Dc& memory) {
            drawn = memory.DrawText(text, rect, format);
            return drawn != 0;
        });
        return drawn;
    }
    const FontData& font = *font_.Data();
    std::vector<std::u16string_view> lines;
    std::u16string single;
    if (format & kDtSingleLine) {
        for (char16_t c : text) single.push_back(c == u'\n' || c == u'\r' ? u' ' : c);
        if (!single.empty()) lines.push_back(single);
    } else if (!text.empty()) {
        lines = SplitLines(text);
    }
    if (lines.empty()) return 0;

    const int lineHeight = font.cellHeight;
    const int total = lineHeight * static_cast<int>(lines.size());
    int top = rect.top;
    if (format & kDtSingleLine) {
        if (format & kDtBottom) {
            top = rect.bottom - lineHeight;
        } else if (format & kDtVCenter) {
            top = rect.top + (rect.Height() - lineHeight) / 2;
        }
    }

    QImage& dest = bitmap_.Pixels()->Writable();
    QPainter painter(&dest);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (!(format & kDtNoClip))
        painter.setClipRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
    painter.setFont(font.font);
    painter.setPen(QColor(RedOf(textColour_), GreenOf(textColour_), BlueOf(textColour_)));
    for (size_t i = 0; i < lines.size(); ++i) {
        QString line = QString::fromUtf16(lines[i].data(), static_cast<qsizetype>(lines[i].size()));
        const int width = font_.TextWidth(lines[i]);
        int left = rect.left;
        if (format & kDtCenter) {
            left = rect.left + (rect.Width() - width) / 2;
        } else if (format & kDtRight) {
            left = rect.right - width;
        }
        const int lineTop = top + lineHeight * static_cast<int>(i);
        if (bkMode_ == BkMode::Opaque)
            painter.fillRect(QRect(left, lineTop, width, lineHeight),
                             QColor(RedOf(bkColour_), GreenOf(bkColour_), BlueOf(bkColour_)));
        painter.drawText(QPointF(left, lineTop + font.ascent), line);
    }
    painter.end();
    return total;
}

Bitmap CreateCompatibleBitmap(const Dc& /*dc*/, int width, int height) {
    Bitmap bitmap = CreateBitmap32(width, height);
    if (bitmap.IsNull()) SetLastError(kErrorInvalidParameter);
    return bitmap;
}

}  // namespace dashview
