#include "tools/tripsim/replayer.h"

namespace tripsim {

Replayer::Replayer(std::vector<CaptureChunk> chunks, bool fast) : fast_(fast) {
    for (CaptureChunk& c : chunks) {
        if (c.direction == Direction::In && !anchored_) {
            anchored_ = true;
            firstInMs_ = c.ms;
        }
        if (c.direction == Direction::Out) chunks_.push_back(std::move(c));
    }
}

uint32_t Replayer::Step(Board& board) {
    constexpr uint32_t kWaitForDisplayMs = 1000;
    while (next_ < chunks_.size()) {
        const CaptureChunk& c = chunks_[next_];
        uint32_t now = board.Now();
        uint32_t due = c.ms;
        if (anchored_ && c.ms >= firstInMs_) {
            uint32_t firstInput = 0;
            if (!board.FirstInput(firstInput)) return kWaitForDisplayMs;
            due = firstInput + (c.ms - firstInMs_);
        }
        if (!fast_ && static_cast<int32_t>(now - due) < 0) return due - now;
        board.SendBytes(c.bytes);
        ++next_;
    }
    return kWaitForDisplayMs;
}

}  // namespace tripsim
