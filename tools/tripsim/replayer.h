#pragma once
// Plays the board's side ("out") of a capture again. The capture's timeline is anchored at
// the display's first bytes: chunks written before the display first spoke go out at their
// times from the start; the others wait until the display has sent its first bytes in this
// run too and keep their distance from that moment. With `fast` nothing waits but that.
#include <cstdint>
#include <vector>

#include "tools/tripsim/board.h"
#include "tools/tripsim/capture.h"

namespace tripsim {

class Replayer {
  public:
    Replayer(std::vector<CaptureChunk> chunks, bool fast);

    // Writes what is due; returns the milliseconds until the next chunk is due.
    uint32_t Step(Board& board);
    bool finished() const { return next_ >= chunks_.size(); }

  private:
    std::vector<CaptureChunk> chunks_;
    bool fast_;
    size_t next_ = 0;
    bool anchored_ = false;  // the capture has "in" chunks
    uint32_t firstInMs_ = 0;
};

}  // namespace tripsim
