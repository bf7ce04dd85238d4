#pragma once
// What Dashview does with each frame the receive machine collects: accept it (accept_frame.h),
// acknowledge it, note the first status frame (boardSeen); in update mode, signal the update
// acknowledgement. The writer and the window to notify are given by the owner (SerialLink).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

#include "link/packet_ring.h"
#include "link/receive_machine.h"
#include "platform/event.h"
#include "platform/messages.h"

namespace dashview {

// Writes one whole frame to the line (SerialLink::SendAll).
class FrameWriter {
  public:
    virtual ~FrameWriter() = default;
    virtual void SendAll(const uint8_t* frame, size_t length) = 0;
};

// updateAckEvent (the process-wide event): set by the watch thread whenever an update-mode reply
// says the frame was taken; the firmware update waits on it. Auto-reset; the transfer resets it
// when it starts.
Event& UpdateAckEvent();

class LinkFrameHandler : public ReceiveHandler {
  public:
    LinkFrameHandler(PacketRing& ring, FrameWriter& writer) : ring_(ring), writer_(writer) {}

    void SetMessageTarget(MessageTarget* target) { target_.store(target); }
    // 1 once the first complete 0xA0 frame has been acknowledged (good or bad CRC); never reset.
    int32_t boardSeen() const { return boardSeen_.load(); }

    // 1 while the board answers: from each accepted 0xA0 frame (the status answer, which
    // reaches the target as a record) until the device hangs up or the link closes. A hang-up is
    // posted to the message target as kWmTripLink (the target reads the state here, not from
    // the message).
    int32_t linkUp() const { return linkUp_.load(); }
    // The device hung up, or the link closed (notify: post kWmTripLink).
    void LinkLost(bool notify);

    // AcceptFrame, then the acknowledgement built in place with SendAll, then boardSeen and
    // linkUp.
    void OnFrame(std::span<uint8_t> frame) override;
    void OnUpdateReply(std::span<const uint8_t> reply) override;

  private:
    PacketRing& ring_;
    FrameWriter& writer_;
    std::atomic<MessageTarget*> target_{nullptr};
    std::atomic<int32_t> boardSeen_{0};
    std::atomic<int32_t> linkUp_{0};
};

}  // namespace dashview
