// Every slot of the models' bitmap-id tables is a picture of that model's library, and the
// slots whose size follows from where and how the screens draw them have that size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "display/bitmap_id_tables.h"
#include "platform/module.h"
#include "platform/wide_format.h"
#include "support/screen_fixture.h"

namespace dashview {
namespace {

Module LibraryOf(int model) {
    Module module;
    EXPECT_TRUE(module.Load(testing::LibraryFileOf(model)));
    return module;
}

// Element column - 1 of row `row` of the model's table.
uint16_t IdAt(int model, int row, int column) {
    const uint16_t* at = BitmapIdTableFor(model);
    for (int r = 0; r < row; ++r) {
        while (*at != 0xFFFF) ++at;
        ++at;
    }
    return at[column - 1];
}

TEST(SlotCoverage, EverySlotOfEveryModelIsInItsLibrary) {
    for (int model : {4, 6, 8}) {
        SCOPED_TRACE(model);
        Module library = LibraryOf(model);
        const uint16_t* at = BitmapIdTableFor(model);
        int row = 0, column = 0, slots = 0;
        for (; *at != 0; ++at) {
            if (*at == 0xFFFF) {
                ++row;
                column = 0;
                continue;
            }
            ++column;
            ++slots;
            EXPECT_FALSE(library.LoadBitmap(*at).IsNull())
                << "row " << row << " column " << column << ": id " << *at;
        }
        EXPECT_EQ(row, 3);
        EXPECT_GT(slots, 200);
    }
}

// Sizes fixed by the screens: backgrounds cover their window, the version line's background
// covers (330, 5)-(480, 40), digit strips hold ten cells of the width the screens cut.
TEST(SlotCoverage, SlotsHaveTheSizeTheirUseNeeds) {
    struct Case {
        int model, row, column, width, height;
        const char* what;
    };
    const Case kCases[] = {
        {4, 1, 109, 800, 480, "full display background"},
        {6, 1, 76, 800, 480, "full display background"},
        {8, 1, 57, 800, 480, "full display background"},
        {4, 2, 53, 800, 71, "strip background"},
        {6, 2, 53, 800, 71, "strip background"},
        {8, 2, 51, 800, 66, "strip background"},
        {4, 2, 2, 800, 71, "climate strip background"},
        {6, 2, 2, 800, 71, "climate strip background"},
        {8, 2, 55, 800, 66, "climate strip background"},
        {4, 1, 144, 150, 35, "version line shown"},
        {4, 1, 146, 150, 35, "version line erased"},
        {6, 1, 158, 150, 35, "version line shown"},
        {6, 1, 159, 150, 35, "version line erased"},
        {8, 1, 143, 150, 35, "version line shown"},
        {8, 1, 144, 150, 35, "version line erased"},
        {8, 1, 20, 260, 18, "clock digits, ten of 26 x 18"},
        {8, 2, 1, 310, 39, "frequency digits, ten of 31 x 39"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.what) + ", model " + std::to_string(c.model));
        Module library = LibraryOf(c.model);
        Bitmap bitmap = library.LoadBitmap(IdAt(c.model, c.row, c.column));
        ASSERT_FALSE(bitmap.IsNull());
        EXPECT_EQ(bitmap.Width(), c.width);
        EXPECT_EQ(bitmap.Height(), c.height);
    }
    // Model 8's fan: a cut 10 pixels wide per level from x = 3, 25 high.
    Module harrier = LibraryOf(8);
    Bitmap fan = harrier.LoadBitmap(IdAt(8, 2, 15));
    EXPECT_GE(fan.Width(), 3 + 10 * 7);
    EXPECT_GE(fan.Height(), 25);
}

}  // namespace
}  // namespace dashview
