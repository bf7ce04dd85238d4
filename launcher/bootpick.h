#pragma once
// The start of Bootpick: one copy only, the command-line rule, then the selection dialog.
#include <string>
#include <string_view>

namespace dashview {

constexpr int kBootpickExitNormal = 0;
constexpr int kBootpickExitNoWindowSystem = 1;

// The command line for the display program: "2" when Bootpick's own begins with "2"
// ("Argument 2 executing...\r\n"), else empty.
std::u16string DisplayCommandLine(std::u16string_view ownCommandLine);

// Runs Bootpick from programPath (its own file) with its command line. A second copy writes
// "TRIP is already executing...\r\n" and ends at once.
int RunBootpick(std::u16string_view programPath, std::u16string_view ownCommandLine);

}  // namespace dashview
