#pragma once
// Device contexts: where drawing goes. A memory DC draws into the bitmap selected into it;
// a window DC draws into what a window shows, and every draw into it is a present (the
// window shows it; with DASHVIEW_SNAPSHOTS set, a numbered PNG of it is written too).
// A BitBlt from a memory DC is the fast present; other draws into a window DC work too, by
// reading back what the window shows.
//
// Failures give false (or 0) and set the thread's last error (last_error.h).
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/bitmap.h"
#include "platform/draw_trace.h"
#include "platform/font.h"
#include "platform/gdi_types.h"

namespace dashview {

class Window;

constexpr uint32_t kSrcCopy = 0x00CC0020;

// DrawText formats.
constexpr uint32_t kDtLeft = 0x0;
constexpr uint32_t kDtCenter = 0x1;
constexpr uint32_t kDtRight = 0x2;
constexpr uint32_t kDtVCenter = 0x4;  // with kDtSingleLine
constexpr uint32_t kDtBottom = 0x8;   // with kDtSingleLine
constexpr uint32_t kDtSingleLine = 0x20;
constexpr uint32_t kDtNoClip = 0x100;

enum class BkMode { Transparent = 1, Opaque = 2 };

class Dc {
  public:
    // A memory DC compatible with dc (null: the screen). It starts with a 1 x 1 bitmap.
    static std::unique_ptr<Dc> CreateCompatible(const Dc* dc);
    // The DC of a window (GetDC); the window must outlive it.
    static std::unique_ptr<Dc> ForWindow(Window& window);
    ~Dc();
    Dc(const Dc&) = delete;
    Dc& operator=(const Dc&) = delete;

    bool IsMemory() const { return window_ == nullptr; }

    // Memory DCs: selects bitmap and returns the one it replaces; a null handle (and
    // nothing changed) for a null bitmap or a window DC.
    Bitmap SelectBitmap(const Bitmap& bitmap);
    const Bitmap& SelectedBitmap() const { return bitmap_; }
    // Returns the font it replaces.
    Font SelectFont(const Font& font);
    const Font& SelectedFont() const { return font_; }

    ColorRef SetTextColor(ColorRef colour);
    ColorRef TextColor() const { return textColour_; }
    ColorRef SetBkColor(ColorRef colour);
    BkMode SetBkMode(BkMode mode);
    BkMode GetBkMode() const { return bkMode_; }

    // {0, 0, width, height} of what the DC draws into.
    Rect GetClipBox() const;

    // Copies w x h pixels from (sx, sy) of src to (x, y); only kSrcCopy is known.
    bool BitBlt(int x, int y, int w, int h, const Dc& src, int sx, int sy, uint32_t rop = kSrcCopy);
    // As BitBlt (scaled when the sizes differ), skipping every source pixel of exactly key.
    bool TransparentBlt(int x, int y, int w, int h, const Dc& src, int sx, int sy, int sw, int sh,
                        ColorRef key);
    bool FillRect(const Rect& rect, ColorRef colour);

    // Text in the selected font and text colour, top-aligned, one line per "\n" (or "\r\n"),
    // left, centred (kDtCenter) or right-aligned (kDtRight) in rect and clipped to it.
    // Returns the height of the text drawn (lines x cell height), 0 on failure.
    int DrawText(std::u16string_view text, const Rect& rect, uint32_t format);

    ColorRef GetPixel(int x, int y) const;

    // Every later draw into this DC is added to trace (null: none); the trace must outlive
    // the DC or be detached.
    void AttachTrace(DrawTrace* trace) { trace_ = trace; }
    DrawTrace* Trace() const { return trace_; }

  private:
    explicit Dc(Window* window);
    // Runs draw against a memory DC holding what the window shows, then presents it.
    template <typename Draw>
    bool DrawThroughWindow(Draw draw);
    void Presented();
    // The bitmap a blit from src reads, traced as drawn at (x, y) from `from` (keyed when key
    // holds a colour); null, with the last error set, when src or this DC has nothing to draw.
    Bitmap BlitSource(const Dc& src, int x, int y, const Rect& from, std::optional<ColorRef> key);

    Window* window_ = nullptr;
    Bitmap bitmap_;
    Font font_;
    ColorRef textColour_ = 0x00000000;
    ColorRef bkColour_ = 0x00FFFFFF;
    BkMode bkMode_ = BkMode::Opaque;
    DrawTrace* trace_ = nullptr;
};

// A 32-bit bitmap of w x h compatible with dc; null when the size is not positive.
Bitmap CreateCompatibleBitmap(const Dc& dc, int width, int height);

// What a window shows now, as a 32-bit bitmap (snapshots, tests).
Bitmap CaptureWindow(const Window& window);

// Platform-internal: writes the numbered snapshot of a presented window when
// DASHVIEW_SNAPSHOTS names a folder.
void WriteSnapshot(const Window& shown);

}  // namespace dashview
