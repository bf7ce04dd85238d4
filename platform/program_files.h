#pragma once
// The program's own file, and the one place where file names in the original's form become
// the Linux files: "Dashview.exe" is the program file Dashview, "dll_kite.dll" the shared
// object dll_kite.so (see LibraryFileFor in module.h), backslashes are slashes.
#include <string>
#include <string_view>

namespace dashview {

// The full path of the running program's executable (/proc/self/exe); empty if unknown.
std::u16string ModulePath();

// The Linux file for a path in the original's form (UTF-8 for the system calls).
std::string ProgramFileFor(std::u16string_view path);

}  // namespace dashview
