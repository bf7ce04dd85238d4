#pragma once
// The navigation stand-in's picture: a plain street map (blocks, parks, a river, an avenue, a
// route with the car's position), drawn in code so that nothing binary is kept.
#include <cstdint>
#include <vector>

namespace dashview {

// width x height pixels, 0x00RRGGBB, rows from the top.
std::vector<uint32_t> DrawStreetMap(int width, int height);

}  // namespace dashview
