#pragma once
// The bitmap-id tables of the three vehicle models: the resource identifiers of the model's
// library, in rows. A screen names a bitmap by (row, column), column counted from 1.
// A table is its rows, each ended by kBitmapRowEnd, and a final kBitmapTableEnd; every table
// has rows 0, 1 and 2 (row 0 of models 6 and 8 is empty) and an empty row 3 at the end.
// Identifiers may repeat.
#include <cstdint>

namespace dashview {

constexpr uint16_t kBitmapRowEnd = 0xFFFF;
constexpr uint16_t kBitmapTableEnd = 0;

extern const uint16_t kBitmapIdTable4[];
extern const uint16_t kBitmapIdTable6[];
extern const uint16_t kBitmapIdTable8[];

// The table of model 4, 6 or 8; null for any other model.
const uint16_t* BitmapIdTableFor(int model);

}  // namespace dashview
