// Bootpick: the launcher of the head unit's display programs, run at power-up.
//
//   Bootpick [ARGUMENTS]    (a command line beginning with "2" passes "2" on)
#include <string>

#include "launcher/bootpick.h"
#include "platform/program_files.h"
#include "platform/wide_format.h"
#include "platform/window_system.h"

int main(int argc, char** argv) {
    using namespace dashview;
    // The arguments as one command line, as the head unit's system hands it over.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    if (!StartWindowSystem(WindowBackend::Qt)) return kBootpickExitNoWindowSystem;
    int status = RunBootpick(ModulePath(), Utf8ToUtf16(commandLine));
    StopWindowSystem();
    return status;
}
