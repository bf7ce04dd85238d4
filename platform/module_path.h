#pragma once
// File names placed in the program's own directory (the model library, TRIP.ini, Trip.dat).
#include <cstddef>
#include <string_view>

namespace dashview {

constexpr size_t kModulePathCapacity = 260;

// name, a buffer of 260 units holding a file name, becomes the directory of the running
// program (levelsUp 0) or of the directory levelsUp levels above it, with its trailing
// separator, followed by the name. A path without a separator gives the root. False, with
// name unchanged and the debug line "MakeModulePath: NAME does not fit 260 units beside the
// program\r\n", only when the result would not fit the buffer; the caller must then not use
// the bare name.
bool MakeModulePath(char16_t* name, int levelsUp);

// The same for a given program path (either separator: "\Storage Card\App\prog.exe" or
// "/opt/dashview/bin/Dashview").
bool MakeModulePathFrom(std::u16string_view programPath, char16_t* name, int levelsUp);

}  // namespace dashview
