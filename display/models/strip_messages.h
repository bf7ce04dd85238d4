#pragma once
// The status messages of the audio strip (0xA8 record): the table the three models share and
// the codes that models 4 and 8 have besides.
#include <cstddef>

#include "display/models/strip_layout.h"

namespace dashview {

constexpr size_t kStripMessagesCommonCount = 49;
extern const StatusMessage kStripMessagesCommon[kStripMessagesCommonCount];
// Model 4: its own text of code 37 and the codes 60 to 64.
extern const StatusMessage kStripMessagesModel4[6];
// Model 8: code 65.
extern const StatusMessage kStripMessagesModel8[1];

}  // namespace dashview
