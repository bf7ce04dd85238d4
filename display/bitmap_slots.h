#pragma once
// Bitmap slots: a screen names a bitmap by (row, column) of its model's bitmap-id table;
// these draws turn the pair into the identifier of the loaded model library.
#include <cstdint>

#include "platform/dc.h"
#include "state/trip_state.h"

namespace dashview {

// Points state.bitmapIdRows at the rows of model 4, 6 or 8's table; false (rows cleared) for
// any other model.
bool SelectBitmapTable(TripState& state, int model);

// The identifier of (row, column), column counted from 1; 0 when the table has none there.
uint16_t BitmapIdAt(const TripState& state, int row, int column);

// DrawImage of that identifier from state.library as a bitmap: 1 drawn, -1 nothing drawn (no
// such slot, or no such bitmap in the library).
int DrawBitmap(TripState& state, Dc& dc, int x, int y, int row, int column);
// As DrawBitmap at x = the low 16 bits of xy and y = the high 16 bits, both unsigned.
int DrawBitmapAt(TripState& state, Dc& dc, uint32_t xy, int row, int column);
// The part (srcX, srcY, width, height) of the slot's bitmap at (x, y).
int DrawBitmapPart(TripState& state, Dc& dc, int x, int y, int srcX, int srcY, int width,
                   int height, int row, int column);

}  // namespace dashview
