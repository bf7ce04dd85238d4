#pragma once
// A file of the fuzz target's own, for parsers that read a path: NAME in a folder made once
// for this process, in memory (/dev/shm) where the machine has it, since every input writes
// the file again and a disk's journal would cost more than the parser; otherwise under /tmp.
#include <stdlib.h>

#include <cstdlib>
#include <string>

namespace dashview::fuzz {

inline std::string TempFile(const char* name) {
    static const std::string folder = [] {
        char inMemory[] = "/dev/shm/dashview-fuzz-XXXXXX";
        char onDisk[] = "/tmp/dashview-fuzz-XXXXXX";
        const char* made = mkdtemp(inMemory);
        if (made == nullptr) made = mkdtemp(onDisk);
        if (made == nullptr) std::abort();
        return std::string(made);
    }();
    return folder + "/" + name;
}

}  // namespace dashview::fuzz
