#pragma once
// Inside platform/: the bus side of messages.h.
#include <functional>
#include <string_view>

#include "platform/messages.h"

namespace dashview {

// The number of a name already registered in this program; 0 otherwise (does not register).
MessageId FindRegisteredMessage(std::u16string_view name);

// Carries a broadcast to the other programs (the Qt backend's bus); false when it failed.
using BroadcastTransport = std::function<bool(MessageId, WParam, LParam)>;
void SetBroadcastTransport(BroadcastTransport transport);

// A broadcast that arrived from another program: to every receiver of this program.
void DeliverBroadcastLocally(MessageId message, WParam wParam, LParam lParam);

}  // namespace dashview
