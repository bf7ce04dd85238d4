#include "platform/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/program_files.h"
#include "platform/wide_format.h"

extern char** environ;

namespace dashview {
namespace {

std::atomic<pid_t> lastStarted{0};

// The environment of a started program: ours, without a WATCHDOG_PID that names this process
// (the watchdog is the started program's to keep once it is the service's main process; with
// the variable it would think the watchdog is someone else's).
std::vector<char*> ChildEnvironment(std::string& ownWatchdog) {
    ownWatchdog = "WATCHDOG_PID=" + std::to_string(getpid());
    std::vector<char*> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (ownWatchdog == *entry) continue;
        env.push_back(*entry);
    }
    env.push_back(nullptr);
    return env;
}

}  // namespace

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
    std::string ownWatchdog;
    std::vector<char*> env = ChildEnvironment(ownWatchdog);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, file.c_str(), &actions, &attributes, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (errorCode) *errorCode = static_cast<uint32_t>(rc);
    if (rc != 0) return false;
    lastStarted = pid;
    // Not waited for by the caller; a thread of its own collects the exit status so that no
    // finished child is left behind.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool LastStartedProgramRunning(int* pid) {
    const pid_t last = lastStarted.load();
    if (last <= 0) return false;
    // Asked without collecting it (the collecting thread does that): ended is ended, collected
    // or not; once collected it is no child of ours any more (ECHILD), and its pid may be
    // someone else's.
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(last), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
        return false;
    if (info.si_pid != 0) return false;
    if (pid) *pid = last;
    return true;
}

bool ProgramFileExists(std::u16string_view path) {
    struct stat info {};
    std::string file = ProgramFileFor(path);
    return !file.empty() && stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace dashview
