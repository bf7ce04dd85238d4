#pragma once
// What every fuzz target checks with and how it keeps quiet: an invariant that fails stops the
// run (libFuzzer keeps the input), and the code's debug lines go nowhere, so that the fuzzer's
// own output stays readable and the sink costs nothing per input.
#include <cstdlib>
#include <string_view>

#include "platform/debug_print.h"

namespace dashview::fuzz {

inline void Require(bool condition) {
    if (!condition) std::abort();
}

// Call at the top of LLVMFuzzerTestOneInput; only the first call installs the sink.
inline void SilenceDebugLines() {
    static const bool silenced = [] {
        SetDebugSink([](std::u16string_view) {});
        return true;
    }();
    (void)silenced;
}

}  // namespace dashview::fuzz
