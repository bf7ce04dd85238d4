// What the screens' pictures must show where the screens draw them: every item of a menu grid
// is named in the grid itself (the highlight names only the selected one), and model 4's keys
// are in its full-screen backgrounds at the keypad's place, looking as the keypad at rest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "display/models/model_profile.h"
#include "platform/module.h"
#include "platform/wide_format.h"
#include "support/screen_fixture.h"

namespace dashview {
namespace {

constexpr ColorRef kKey = 0x00FF00FF;

Module LibraryOf(int model) {
    Module module;
    EXPECT_TRUE(module.Load(testing::LibraryFileOf(model)));
    return module;
}

// The picture of a slot: element column - 1 of the row of the model's bitmap-id table (rows end
// in 0xFFFF).
Bitmap SlotBitmap(const Module& library, int model, const SlotAt& slot) {
    const uint16_t* at = ProfileFor(static_cast<uint8_t>(model))->bitmapIds;
    for (int r = 0; r < slot.row; ++r) {
        while (*at != 0xFFFF) ++at;
        ++at;
    }
    return library.LoadBitmap(at[slot.column - 1]);
}

int Luma(ColorRef c) {
    return (2126 * (c & 0xFF) + 7152 * ((c >> 8) & 0xFF) + 722 * ((c >> 16) & 0xFF)) / 10000;
}

struct Placed {
    SlotAt slot;
    Bitmap bitmap;
    Rect Area() const {
        return {slot.x, slot.y, slot.x + bitmap.Width(), slot.y + bitmap.Height()};
    }
};

bool Holds(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// A menu page whose items lie at three or more places is a grid: the items' highlights are
// drawn over cells of a picture drawn before them. That picture must hold every item's place
// and show a label there (light ink on the dark cell), so that the driver reads every choice,
// not only the selected one.
TEST(SlotPictures, EveryMenuGridNamesEachOfItsItems) {
    int grids = 0;
    for (int model : {4, 6, 8}) {
        SCOPED_TRACE("model " + std::to_string(model));
        Module library = LibraryOf(model);
        const MenuLayout& menus = ProfileFor(static_cast<uint8_t>(model))->full.menus;
        // A model's own pages are looked up first: a shared page they cover is not drawn.
        std::vector<MenuPage> pages(menus.ownPages, menus.ownPages + menus.ownPageCount);
        for (size_t i = 0; i < menus.pageCount; ++i) {
            bool covered = false;
            for (size_t o = 0; o < menus.ownPageCount; ++o)
                covered |= menus.ownPages[o].menu == menus.pages[i].menu &&
                           menus.ownPages[o].firstSub <= menus.pages[i].firstSub &&
                           menus.pages[i].firstSub <= menus.ownPages[o].lastSub;
            if (!covered) pages.push_back(menus.pages[i]);
        }
        for (const MenuPage& page : pages) {
            if (page.kind != MenuPageKind::Items) continue;
            SCOPED_TRACE("menu " + std::to_string(page.menu) + " sub-page " +
                         std::to_string(page.firstSub));
            std::vector<Placed> items;
            for (int k = 1; k <= 8; ++k) {
                const SlotAt& item = page.items[k - 1];
                if (item.column == 0) continue;
                if (page.asks && k >= menus.question.askFrom) continue;  // the question's answers
                bool again = false;
                for (const Placed& p : items) again |= p.slot.x == item.x && p.slot.y == item.y;
                if (!again) items.push_back({item, SlotBitmap(library, model, item)});
            }
            if (items.size() < 3) continue;  // choices drawn in one place
            std::vector<Placed> under;
            for (size_t b = 0; b < menus.baseCount; ++b)
                if (menus.bases[b].menu == page.menu)
                    for (const SlotAt& s : menus.bases[b].slots)
                        if (s.column != 0) under.push_back({s, SlotBitmap(library, model, s)});
            for (const SlotAt& s : page.base)
                if (s.column != 0) under.push_back({s, SlotBitmap(library, model, s)});
            // The last picture drawn under the items that holds them all is the grid.
            const Placed* grid = nullptr;
            for (const Placed& u : under) {
                bool all = true;
                for (const Placed& i : items) all &= Holds(u.Area(), i.Area());
                if (all) grid = &u;
            }
            ASSERT_NE(grid, nullptr) << "no picture under the items holds them all";
            ++grids;
            for (const Placed& i : items) {
                SCOPED_TRACE("item column " + std::to_string(i.slot.column));
                const Rect cell = i.Area();
                int ink = 0;
                // Inside the cell, clear of its frame.
                for (int y = cell.top + 8; y < cell.bottom - 8; ++y)
                    for (int x = cell.left + 8; x < cell.right - 8; ++x) {
                        const ColorRef c = grid->bitmap.PixelAt(x - grid->slot.x, y - grid->slot.y);
                        ink += c != kKey && Luma(c) > 100;
                    }
                EXPECT_GT(ink, 30)
                    << "no label in the grid at (" << cell.left << ", " << cell.top << ")";
            }
        }
    }
    EXPECT_GE(grids, 9);  // models 4, 6 and 8: three grids or more each
}

// Model 4's keypad is drawn by the main window only when a touch ends; until then what shows
// there is the full display's background, and on the power-off screen that picture. Both carry
// the keypad at rest in each button's hit rectangle.
TEST(SlotPictures, Model4sBackgroundsShowTheKeypadAtRest) {
    const ModelProfile& profile = *ProfileFor(4);
    Module library = LibraryOf(4);
    const Bitmap keypad = SlotBitmap(library, 4, profile.keypadPicture);
    ASSERT_EQ(keypad.Width(), 800);
    ASSERT_EQ(keypad.Height(), 207);
    ASSERT_EQ(profile.keypadCount, 22u);
    struct Case {
        const char* what;
        SlotAt slot;
    };
    for (const Case& c : {Case{"full display background", profile.full.background},
                          Case{"power-off screen", SlotAt{1, 67, 0, 0}}}) {
        SCOPED_TRACE(c.what);
        const Bitmap screen = SlotBitmap(library, 4, c.slot);
        ASSERT_EQ(screen.Width(), 800);
        ASSERT_EQ(screen.Height(), 480);
        for (size_t b = 0; b < profile.keypadCount; ++b) {
            const KeypadButton& button = profile.keypad[b];
            SCOPED_TRACE("button " + std::to_string(b));
            int pixels = 0, unlike = 0;
            for (int y = button.top; y < button.top + button.height; ++y)
                for (int x = button.left; x < button.left + button.width; ++x) {
                    const ColorRef key =
                        keypad.PixelAt(x - profile.keypadPicture.x, y - profile.keypadPicture.y);
                    if (key == kKey) continue;  // the background shows through there anyway
                    const ColorRef got = screen.PixelAt(x, y);
                    ++pixels;
                    unlike += std::abs(int(key & 0xFF) - int(got & 0xFF)) +
                                  std::abs(int((key >> 8) & 0xFF) - int((got >> 8) & 0xFF)) +
                                  std::abs(int((key >> 16) & 0xFF) - int((got >> 16) & 0xFF)) >
                              24;
                }
            // Each picture has a palette of its own: a few edge pixels round differently.
            EXPECT_GT(pixels, button.width * button.height / 2);
            EXPECT_LE(unlike, pixels / 50);
        }
    }
}

}  // namespace
}  // namespace dashview
