#pragma once
// The status messages (record 0xA8) that every model shows, by code.
#include "display/models/full_layout.h"

namespace dashview {

extern const MessageTable kStatusMessages;

}  // namespace dashview
