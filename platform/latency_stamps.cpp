#include "platform/latency_stamps.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/debug_print.h"

namespace dashview {

uint64_t MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

LatencyStampFile::LatencyStampFile(const char* path) {
    if (!path || !*path) return;
    fd_ = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) DebugPrint(u"latency stamps: the stamp file cannot be opened\r\n");
}

LatencyStampFile::~LatencyStampFile() {
    if (fd_ >= 0) close(fd_);
}

void LatencyStampFile::Stamp(const char* label, uint64_t count) {
    if (fd_ < 0) return;
    char line[96];
    const int n = std::snprintf(line, sizeof line, "%s %llu %llu\n", label,
                                static_cast<unsigned long long>(MonotonicNanoseconds()),
                                static_cast<unsigned long long>(count));
    if (n > 0 && static_cast<size_t>(n) < sizeof line) {
        // One write per line: O_APPEND keeps lines whole; a short write only loses a stamp.
        [[maybe_unused]] ssize_t written = write(fd_, line, static_cast<size_t>(n));
    }
}

void StampPresent(uint64_t recordsDecoded) {
    static LatencyStampFile file(std::getenv("DASHVIEW_LATENCY_LOG"));
    if (file.enabled()) file.Stamp("present", recordsDecoded);
}

}  // namespace dashview
