#pragma once
// Model 6's full-display tables that model 8 shares: the settings menu pages.
#include <cstddef>

#include "display/models/full_layout.h"

namespace dashview {

constexpr size_t kMenuPageCount6 = 16;
constexpr size_t kMenuBaseCount6 = 1;
extern const MenuPage kMenuPages6[kMenuPageCount6];
extern const MenuBase kMenuBases6[kMenuBaseCount6];

}  // namespace dashview
