#include "platform/debug_print.h"

#include <unistd.h>

#include <cstdarg>
#include <mutex>
#include <utility>

#include "platform/wide_format.h"

namespace dashview {
namespace {

std::mutex& SinkLock() {
    static std::mutex lock;
    return lock;
}
DebugSink& Sink() {
    static DebugSink sink;
    return sink;
}

}  // namespace

void DebugPrint(const char16_t* format, ...) {
    char16_t line[1024];
    va_list args;
    va_start(args, format);
    size_t length = FormatWideV(line, 1024, format, args);
    va_end(args);

    std::lock_guard<std::mutex> guard(SinkLock());
    if (Sink()) {
        Sink()(std::u16string_view(line, length));
        return;
    }
    char bytes[3 * 1024 + 1];
    size_t count = Utf16ToUtf8(line, length, bytes, sizeof bytes);
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::write(STDERR_FILENO, bytes + done, count - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
}

DebugSink SetDebugSink(DebugSink sink) {
    std::lock_guard<std::mutex> guard(SinkLock());
    std::swap(Sink(), sink);
    return sink;
}

}  // namespace dashview
