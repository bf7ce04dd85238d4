#pragma once
// Inside platform/: the bus's side of status_properties.h.
#include <cstdint>
#include <functional>

#include "platform/status_properties.h"

namespace dashview {

// Which of the signalled values changed.
enum StatusChange : unsigned { kStatusLink = 1, kStatusModel = 2, kStatusVersion = 4 };

// The id of the window that serves the properties; 0 when none does. Any thread.
uint64_t StatusWindowId();

// Called on the UI thread after a change (changed: StatusChange bits), by the bus that signals
// it; none (nullptr) when no bus is connected.
using StatusChangeHook = std::function<void(uint64_t windowId, unsigned changed)>;
void SetStatusChangeHook(StatusChangeHook hook);

}  // namespace dashview
