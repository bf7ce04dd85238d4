#pragma once
// Starting another program (CreateProcessW in the original): a new process of its own, no
// handles inherited, never waited for.
#include <cstdint>
#include <string_view>

namespace dashview {

// Starts the program at path (in the original's form: "...\\Dashview.exe" starts the file
// Dashview; see program_files.h) with commandLine as its one argument (none when empty; the
// text is passed as it is, never through a shell). The new process runs in a session of its
// own with no descriptor of ours but stdin, stdout and stderr, and is not waited for.
// False when it could not be started; errorCode (when given) gets the system's error.
// Under a service manager's watchdog that names this process (WATCHDOG_PID), the new program
// gets the watchdog without that name: it is the one that may become the service's main
// process (see HandOverService in service_notify.h).
bool StartProcess(std::u16string_view path, std::u16string_view commandLine,
                  uint32_t* errorCode = nullptr);

// True, with its pid, while the program that StartProcess started last in this process runs
// (it has not ended yet); false when none was started or it has ended.
bool LastStartedProgramRunning(int* pid);

// True when the program file for a path in the original's form exists.
bool ProgramFileExists(std::u16string_view path);

}  // namespace dashview
