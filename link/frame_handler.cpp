#include "link/frame_handler.h"

#include "link/accept_frame.h"
#include "link/framing.h"
#include "link/private_messages.h"

namespace dashview {

Event& UpdateAckEvent() {
    static Event event(false);
    return event;
}

void LinkFrameHandler::OnFrame(std::span<uint8_t> frame) {
    const uint8_t type = frame[1];
    bool accepted = AcceptFrame(frame, ring_, target_.load());
    size_t length = BuildAck(frame, accepted);
    if (length > 0) writer_.SendAll(frame.data(), length);
    if (boardSeen_.load() == 0 && type == kTypeStatus) boardSeen_.store(1);
    // The record's own notice tells the target that the board has answered.
    if (accepted && type == kTypeStatus) linkUp_.store(1);
}

void LinkFrameHandler::LinkLost(bool notify) {
    if (linkUp_.exchange(0) == 0 || !notify) return;
    if (MessageTarget* target = target_.load()) target->PostMessage(kWmTripLink, 0, 0);
}

void LinkFrameHandler::OnUpdateReply(std::span<const uint8_t> reply) {
    if (IsUpdateAck(reply)) UpdateAckEvent().Set();
}

}  // namespace dashview
