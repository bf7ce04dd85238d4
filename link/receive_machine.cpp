#include "link/receive_machine.h"

#include <cstring>

#include "link/framing.h"
#include "platform/debug_print.h"

namespace dashview {

ReceiveMachine::ReceiveMachine(ReceiveHandler& handler) : handler_(handler) {
    Clear();
}

void ReceiveMachine::Reset() {
    position_ = 0;
    state_ = kHunting;
}

void ReceiveMachine::Clear() {
    std::memset(frame_, 0, sizeof frame_);
    Reset();
    expectedLength_ = 0;
}

void ReceiveMachine::Step(uint8_t b, bool updateMode) {
    if (updateMode)
        StepUpdate(b);
    else
        StepNormal(b);
}

void ReceiveMachine::Feed(std::span<const uint8_t> bytes, bool updateMode) {
    size_t at = 0;
    while (at < bytes.size()) {
        if (!updateMode && state_ == kBody) {
            // Bytes before the last one of the frame only get stored.
            const size_t last = expectedLength_ + kFrameOverhead - 1;  // index of the end marker
            if (position_ < last) {
                size_t run = last - position_;
                if (run > bytes.size() - at) run = bytes.size() - at;
                std::memcpy(frame_ + position_, bytes.data() + at, run);
                position_ += run;
                at += run;
                continue;
            }
        }
        Step(bytes[at++], updateMode);
    }
}

// The byte just stored is the first of a frame, or it is dropped (both modes).
void ReceiveMachine::StepHunting(uint8_t b) {
    if (b == kFrameStart) {
        expectedLength_ = 0;
        state_ = kHeader;
    } else {
        DebugPrint(u"Packet Error1\r\n");
        position_ = 0;
    }
}

void ReceiveMachine::StepNormal(uint8_t b) {
    // A state left behind by update mode may sit anywhere in the buffer; a normal frame never
    // reaches past L + 8, so anything beyond that is stale and starts a new hunt.
    if (position_ > kMaxFrameSize) Reset();
    frame_[position_++] = b;
    switch (state_) {
        case kHunting:
            StepHunting(b);
            return;
        case kHeader:
            if (position_ < kFrameHeaderSize) return;
            expectedLength_ = static_cast<uint16_t>(frame_[2] << 8 | frame_[3]);
            if (expectedLength_ <= kMaxFramePayload) {
                state_ = kBody;
            } else {
                DebugPrint(u"size error\r\n");
                Reset();
            }
            return;
        default: {
            const size_t frameLength = expectedLength_ + kFrameOverhead;
            if (position_ == frameLength && b == kFrameEnd) {
                if (expectedLength_ == 0)
                    DebugPrint(u"Data Length=0\r\n");
                else
                    handler_.OnFrame(std::span<uint8_t>(frame_, frameLength));
                Reset();
            } else if (position_ > frameLength) {
                DebugPrint(u"Packet Error2\r\n");
                Reset();
            }
            return;
        }
    }
}

void ReceiveMachine::StepUpdate(uint8_t b) {
    frame_[position_++] = b;
    if (state_ == kHunting) {
        StepHunting(b);
        return;
    }
    if (b == kFrameEnd) {
        handler_.OnUpdateReply(std::span<const uint8_t>(frame_, position_));
        Reset();
    } else if (position_ == kBufferSize) {
        DebugPrint(u"update reply too long\r\n");
        Reset();
    }
}

}  // namespace dashview
