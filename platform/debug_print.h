#pragma once
// The debug output: wide printf-style lines (see wide_format.h), written to stderr as UTF-8.
// Formatting and writing use bounded stack buffers only, so the serial watch thread may call
// it freely. A line longer than 1023 units is cut.
#include <functional>
#include <string_view>

namespace dashview {

void DebugPrint(const char16_t* format, ...);

// Replaces stderr by a sink (tests); each call of DebugPrint gives one call of the sink
// with the exact formatted text, "\r\n" included. An empty function restores stderr.
// Returns the sink it replaces, so that a caller can hand lines on and put it back.
using DebugSink = std::function<void(std::u16string_view line)>;
DebugSink SetDebugSink(DebugSink sink);

}  // namespace dashview
