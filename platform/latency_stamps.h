#pragma once
// Time stamps for the serial-to-screen latency measurement (bench/latency). With
// DASHVIEW_LATENCY_LOG set to a file, each present appends one line "present NS COUNT": the
// CLOCK_MONOTONIC time in nanoseconds and how many records had been decoded by then. Unset, a
// stamp is one test of a flag that was read once.
#include <cstdint>

namespace dashview {

// Nanoseconds of CLOCK_MONOTONIC, the clock that tripsim's send stamps use too.
uint64_t MonotonicNanoseconds();

// Appends "LABEL NS COUNT\n" lines to a file opened for appending; does nothing when the path
// is null or empty, or the file cannot be opened.
class LatencyStampFile {
  public:
    explicit LatencyStampFile(const char* path);
    ~LatencyStampFile();
    LatencyStampFile(const LatencyStampFile&) = delete;
    LatencyStampFile& operator=(const LatencyStampFile&) = delete;

    bool enabled() const { return fd_ >= 0; }
    void Stamp(const char* label, uint64_t count);

  private:
    int fd_ = -1;
};

// The present stamp of the display program.
void StampPresent(uint64_t recordsDecoded);

}  // namespace dashview
