#pragma once
// Model 6's media text tables, which model 8 shares.
#include <cstddef>

#include "display/models/media_text_layout.h"

namespace dashview {

constexpr size_t kStringModeCount6 = 20;
extern const StringModeRow kStringModes6[kStringModeCount6];
extern const TitleLayout kFullTitles6[kTitleGroupCount];
extern const TitleLayout kStripTitles6[kTitleGroupCount];
extern const PhoneLayout kFullPhone6[4];
extern const PhoneLayout kStripPhone6[4];
extern const DeviceListLayout kDeviceList6;

}  // namespace dashview
