#pragma once
// A file of the fuzz target's own, for parsers that read a path: NAME in a folder made once
// for this process, in memory (/dev/shm) where the machine has it, since every input writes
// the file again and a disk's journal would cost more than the parser; otherwise under /tmp.
// The folder and what is in it go when the process exits normally.
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace dashview::fuzz {

inline std::string TempFile(const char* name) {
    // A plain array, not a string: the exit handler runs after the statics are destroyed.
    static char folder[] = "/dev/shm/dashview-fuzz-XXXXXX";
    static const bool made = [] {
        if (mkdtemp(folder) == nullptr) {
            char onDisk[] = "/tmp/dashview-fuzz-XXXXXX";
            if (mkdtemp(onDisk) == nullptr) std::abort();
            std::copy(onDisk, onDisk + sizeof onDisk, folder);
        }
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
        return true;
    }();
    (void)made;
    return std::string(folder) + "/" + name;
}

}  // namespace dashview::fuzz
