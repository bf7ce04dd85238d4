#pragma once
// The receive machine: a per-byte step that collects frames (framing.h) from a byte stream.
// It works for either direction of the line, so the board simulator runs its own instance.
//
// Normal mode: hunts for 0xC0, reads the 4-byte header, refuses L > 300, and hands every
// complete frame of L + 7 bytes ending in 0xCA with L > 0 to its handler; CRC and contents
// are the handler's business. Update mode: collects C0 ... CA replies without length or CRC.
//
// Invariants: position_ <= kBufferSize; in normal mode position_ <= L + 8 <= 308 (the byte
// that passes L + 7 resets the machine); in update mode a reply that fills the buffer without
// an end marker is dropped and the machine hunts again. Bytes [0, position_) are the frame
// collected so far; nothing is ever read or written at or past position_ + 1.
#include <cstddef>
#include <cstdint>
#include <span>

namespace dashview {

class ReceiveHandler {
  public:
    virtual ~ReceiveHandler() = default;
    // A complete normal-mode frame with L > 0 (CRC unchecked), in the machine's own buffer:
    // exactly L + 7 bytes, writable (an acknowledgement may be built in place). The machine
    // resets after the call.
    virtual void OnFrame(std::span<uint8_t> frame) = 0;
    // An update-mode reply from 0xC0 to 0xCA inclusive.
    virtual void OnUpdateReply(std::span<const uint8_t> reply) { (void)reply; }
};

class ReceiveMachine {
  public:
    static constexpr size_t kBufferSize = 2048;
    enum State : int { kHunting = 0, kHeader = 1, kBody = 2 };

    explicit ReceiveMachine(ReceiveHandler& handler);
    ReceiveMachine(const ReceiveMachine&) = delete;
    ReceiveMachine& operator=(const ReceiveMachine&) = delete;

    void Step(uint8_t b, bool updateMode);
    // The same as Step for each byte in order; body bytes, which no step inspects, are
    // copied in runs.
    void Feed(std::span<const uint8_t> bytes, bool updateMode);
    // Position 0, state 0 (the watch thread does this when update mode begins).
    void Reset();
    // Reset and zero the frame buffer (each start of the watch thread).
    void Clear();

    size_t position() const { return position_; }
    int state() const { return state_; }
    uint16_t expectedLength() const { return expectedLength_; }

  private:
    void StepHunting(uint8_t b);
    void StepNormal(uint8_t b);
    void StepUpdate(uint8_t b);

    ReceiveHandler& handler_;
    uint8_t frame_[kBufferSize];
    size_t position_ = 0;
    int state_ = kHunting;
    uint16_t expectedLength_ = 0;
};

}  // namespace dashview
