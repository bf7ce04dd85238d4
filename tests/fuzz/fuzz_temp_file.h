#pragma once
// A file of the fuzz target's own, for parsers that read a path: NAME in a folder made once
// under /tmp for this process.
#include <stdlib.h>

#include <cstdlib>
#include <string>

namespace dashview::fuzz {

inline std::string TempFile(const char* name) {
    static const std::string folder = [] {
        char pattern[] = "/tmp/dashview-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (made == nullptr) std::abort();
        return std::string(made);
    }();
    return folder + "/" + name;
}

}  // namespace dashview::fuzz
