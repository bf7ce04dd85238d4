#include "display/bitmap_slots.h"

#include "display/bitmap_id_tables.h"
#include "display/model_library.h"

namespace dashview {

bool SelectBitmapTable(TripState& state, int model) {
    const uint16_t* table = BitmapIdTableFor(model);
    if (table == nullptr) {
        for (const uint16_t*& row : state.bitmapIdRows) row = nullptr;
        return false;
    }
    // The count of each row, its separator included, in the order the separators come.
    int counts[3] = {};
    int rows = 0, count = 0;
    for (const uint16_t* p = table; *p != kBitmapTableEnd; ++p) {
        ++count;
        if (*p == kBitmapRowEnd) {
            if (rows < 3) counts[rows] = count;
            ++rows;
            count = 0;
        }
    }
    state.bitmapIdRows[0] = table;
    for (int k = 1; k < 4; ++k) state.bitmapIdRows[k] = state.bitmapIdRows[k - 1] + counts[k - 1];
    return true;
}

uint16_t BitmapIdAt(const TripState& state, int row, int column) {
    if (row < 0 || row > 3 || column < 1 || state.bitmapIdRows[row] == nullptr) return 0;
    // A row ends at its separator (row 3 at the table's end): a column past it names nothing.
    const uint16_t* p = state.bitmapIdRows[row];
    for (int i = 1; i < column; ++i, ++p)
        if (*p == kBitmapRowEnd || *p == kBitmapTableEnd) return 0;
    if (*p == kBitmapRowEnd || *p == kBitmapTableEnd) return 0;
    return *p;
}

int DrawBitmap(TripState& state, Dc& dc, int x, int y, int row, int column) {
    const uint16_t id = BitmapIdAt(state, row, column);
    if (id == 0 || !state.library) return -1;
    return state.library->DrawImage(x, y, id, dc, kImageBitmap);
}

int DrawBitmapAt(TripState& state, Dc& dc, uint32_t xy, int row, int column) {
    return DrawBitmap(state, dc, static_cast<int>(xy & 0xFFFF), static_cast<int>(xy >> 16), row,
                      column);
}

int DrawBitmapPart(TripState& state, Dc& dc, int x, int y, int srcX, int srcY, int width,
                   int height, int row, int column) {
    const uint16_t id = BitmapIdAt(state, row, column);
    if (id == 0 || !state.library) return -1;
    return state.library->DrawImagePart(x, y, srcX, srcY, width, height, id, dc, kImageBitmap);
}

}  // namespace dashview
