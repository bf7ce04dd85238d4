#include "platform/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include "platform/program_files.h"
#include "platform/wide_format.h"

extern char** environ;

namespace dashview {

bool StartProcess(std::u16string_view path, std::u16string_view commandLine, uint32_t* errorCode) {
    std::string file = ProgramFileFor(path);
    std::string argument = Utf16ToUtf8(commandLine);
    std::vector<char*> argv{file.data()};
    if (!argument.empty()) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // No descriptor of ours reaches the new program; it gets a session of its own, so that it
    // lives on when we end (as a program started in a console of its own does).
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, file.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (errorCode) *errorCode = static_cast<uint32_t>(rc);
    if (rc != 0) return false;
    // Not waited for by the caller; a thread of its own collects the exit status so that no
    // finished child is left behind.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool ProgramFileExists(std::u16string_view path) {
    struct stat info {};
    std::string file = ProgramFileFor(path);
    return !file.empty() && stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace dashview
