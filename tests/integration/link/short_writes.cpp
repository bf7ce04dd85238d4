#include "short_writes.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>

namespace {
std::atomic<bool> shortWrites{false};
std::atomic<unsigned> turn{0};
}  // namespace

namespace dashview::testing {
void SetShortWrites(bool enabled) {
    shortWrites = enabled;
}
}  // namespace dashview::testing

// Stands in for the C library's write() in this program.
extern "C" ssize_t write(int fd, const void* bytes, size_t count) {
    if (shortWrites.load() && count > 1 && isatty(fd)) {
        size_t piece = 1 + turn.fetch_add(1) % 3;
        if (piece < count) count = piece;
    }
    return syscall(SYS_write, fd, bytes, count);
}
