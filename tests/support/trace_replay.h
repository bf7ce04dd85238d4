#pragma once
// A screen drawn again from its draw trace, as the checks of legibility.h and layout.h see it:
// its pictures alone (no texts) on a black ground, which picture shows at each pixel, and the
// ink of each text drawn alone in its font. A picture's opaque pixels are the ones its keyed
// blit draws (everything but the key colour).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "display/model_library.h"
#include "display/text_fonts.h"
#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/draw_trace.h"
#include "platform/wide_format.h"

namespace dashview::testing {

// One bitmap draw of the trace: what it covered.
struct ReplayedPicture {
    uint16_t id = 0;
    Rect rect;                    // on the screen
    std::vector<uint8_t> opaque;  // per pixel of rect, row by row: 1 where it drew
    bool Covers(int x, int y) const {
        if (opaque.empty() || x < rect.left || y < rect.top || x >= rect.right || y >= rect.bottom)
            return false;
        return opaque[static_cast<size_t>((y - rect.top) * rect.Width() + (x - rect.left))] != 0;
    }
};

// The ink of one text: the pixels its glyphs cover at least half, and their bounding box.
struct TextInk {
    std::vector<std::pair<int, int>> pixels;
    Rect box;
    bool Empty() const { return pixels.empty(); }
};

inline std::string Describe(const DrawTraceEntry& text) {
    return "text \"" + Utf16ToUtf8(text.text) + "\" in " + std::to_string(text.rect.left) + "," +
           std::to_string(text.rect.top) + "," + std::to_string(text.rect.right) + "," +
           std::to_string(text.rect.bottom);
}

class TraceReplay {
  public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 480;
    static constexpr int kGround = -1;  // Owner() where no picture was drawn

    explicit TraceReplay(ModelLibrary& library)
        : library_(library),
          canvas_(static_cast<size_t>(kWidth) * kHeight, 0),
          owner_(static_cast<size_t>(kWidth) * kHeight, kGround),
          inkBitmap_(CreateBitmap32(kWidth, kHeight)),
          inkDc_(Dc::CreateCompatible(nullptr)) {
        inkDc_->SelectBitmap(inkBitmap_);
        inkDc_->SetBkMode(BkMode::Transparent);
        inkDc_->SetTextColor(0x00FFFFFF);
    }

    // The picture a bitmap entry draws, with its opaque pixels; false for an entry that is not
    // from the library (nothing to replay).
    bool Picture(const DrawTraceEntry& entry, ReplayedPicture* out) {
        if (entry.kind != DrawTraceEntry::Kind::Bitmap || entry.resourceId == 0) return false;
        const Bitmap& image = Image(entry.resourceId);
        if (image.IsNull()) {
            ADD_FAILURE() << "bitmap " << entry.resourceId << " is not in the library";
            return false;
        }
        const Rect& s = entry.source;
        out->id = entry.resourceId;
        out->rect = Rect{entry.x, entry.y, entry.x + s.Width(), entry.y + s.Height()};
        out->opaque.assign(static_cast<size_t>(std::max(0, s.Width() * s.Height())), 0);
        pixels_.assign(out->opaque.size(), 0);
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x) {
                const ColorRef c = image.PixelAt(s.left + x, s.top + y);
                const size_t at = static_cast<size_t>(y * s.Width() + x);
                pixels_[at] = c;
                out->opaque[at] = c != kInvalidColor && !(entry.keyed && c == entry.key);
            }
        return true;
    }

    // Draws the picture Picture() made last into the canvas; its number in Pictures().
    int Draw(ReplayedPicture picture) {
        const int index = static_cast<int>(pictures_.size());
        const Rect& r = picture.rect;
        size_t owned = 0;
        for (int y = std::max(0, r.top); y < std::min(kHeight, r.bottom); ++y)
            for (int x = std::max(0, r.left); x < std::min(kWidth, r.right); ++x) {
                const size_t at = static_cast<size_t>((y - r.top) * r.Width() + (x - r.left));
                if (picture.opaque[at] == 0) continue;
                canvas_[Index(x, y)] = pixels_[at];
                int& owner = owner_[Index(x, y)];
                if (owner != kGround && --owned_[static_cast<size_t>(owner)] == 0)
                    pictures_[static_cast<size_t>(owner)].opaque = {};  // hidden for good
                owner = index;
                ++owned;
            }
        pictures_.push_back(std::move(picture));
        owned_.push_back(owned);
        return index;
    }
    // Every picture drawn, by number; a picture no longer seen anywhere keeps no pixels.
    const std::vector<ReplayedPicture>& Pictures() const { return pictures_; }

    // The pictures' colour at (x, y) (black where none), and which picture shows there.
    ColorRef Ground(int x, int y) const { return canvas_[Index(x, y)]; }
    int Owner(int x, int y) const { return owner_[Index(x, y)]; }

    // The ink of a text entry within width x height.
    TextInk Ink(const DrawTraceEntry& text, int width, int height) {
        TextInk ink;
        const Rect r{std::max(0, text.rect.left), std::max(0, text.rect.top),
                     std::min(width, text.rect.right), std::min(height, text.rect.bottom)};
        if (text.text.empty() || r.IsEmpty()) return ink;
        const Font& font = fonts_.FontAt(static_cast<FontIndex>(text.fontTag));
        if (font.IsNull()) return ink;
        (void)inkDc_->FillRect(Rect{0, 0, kWidth, kHeight}, 0);  // a fill of its own bitmap
        inkDc_->SelectFont(font);
        (void)inkDc_->DrawText(text.text, text.rect, text.format);  // no ink is the answer
        ink.box = Rect{r.right, r.bottom, r.left, r.top};
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                if (GreenOf(inkBitmap_.PixelAt(x, y)) < 128) continue;
                ink.pixels.emplace_back(x, y);
                ink.box = Rect{std::min(ink.box.left, x), std::min(ink.box.top, y),
                               std::max(ink.box.right, x + 1), std::max(ink.box.bottom, y + 1)};
            }
        if (ink.pixels.empty()) ink.box = Rect{};
        return ink;
    }

  private:
    static size_t Index(int x, int y) { return static_cast<size_t>(y) * kWidth + x; }
    const Bitmap& Image(uint16_t id) {
        auto found = images_.find(id);
        if (found == images_.end())
            found = images_.emplace(id, library_.module.LoadBitmap(id)).first;
        return found->second;
    }

    ModelLibrary& library_;
    TextFonts fonts_;
    std::vector<ColorRef> canvas_;
    std::vector<int> owner_;
    std::vector<ColorRef> pixels_;  // of the last picture made
    std::vector<ReplayedPicture> pictures_;
    std::vector<size_t> owned_;  // pixels where each picture shows
    std::map<uint16_t, Bitmap> images_;
    Bitmap inkBitmap_;
    std::unique_ptr<Dc> inkDc_;
};

}  // namespace dashview::testing
