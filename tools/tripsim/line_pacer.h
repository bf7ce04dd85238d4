#pragma once
// The pace of a serial line: bytes reach the display no faster than the line's baud rate
// carries them (start bit, 8 data bits, stop bit: 10 bits a byte). Real time, with every period
// multiplied by the clock's scale (DASHVIEW_TIME_SCALE), like every other wait of the board.
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace tripsim {

inline constexpr uint32_t kBitsPerByte = 10;

class LinePacer {
  public:
    // baudRate 0: no pacing, every byte may go at once.
    explicit LinePacer(uint32_t baudRate);

    bool pacing() const { return byteTime_.count() > 0; }
    // How many of `wanted` bytes the line takes now.
    size_t Allowed(size_t wanted);
    // `count` bytes were written.
    void Sent(size_t count);
    // Milliseconds of real time (at least 1) until the next byte may go; 0 when it may now.
    int MsUntilNext();

  private:
    using Clock = std::chrono::steady_clock;
    std::chrono::nanoseconds byteTime_;
    Clock::time_point busyUntil_{};  // when the bytes written so far have left the line
};

}  // namespace tripsim
