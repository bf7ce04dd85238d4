#include "run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <thread>

namespace dashview::testing {

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> BaseEnvironment(const std::string& folder) {
    const char* path = std::getenv("PATH");
    std::vector<std::string> env{std::string("PATH=") + (path ? path : "/usr/bin:/bin"),
                                 "LANG=C.UTF-8", "LC_ALL=C.UTF-8", "HOME=" + folder,
                                 "XDG_RUNTIME_DIR=" + folder};
    // The sanitizer builds' settings (suppressions of system libraries) reach the programs.
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"})
        if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
    return env;
}

ProgramRun RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                      const std::string& folder, uint32_t timeoutMs) {
    static int serial = 0;
    std::string stem = folder + "/run" + std::to_string(++serial);
    std::string outPath = stem + ".out", errPath = stem + ".err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    // posix_spawnp looks the name up on this process's PATH, which BaseEnvironment hands on.
    pid_t pid = -1;
    int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ProgramRun run;
    if (spawned != 0) return run;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(pid, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (done == pid) {
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    } else {
        kill(pid, SIGKILL);
        (void)waitpid(pid, &status, 0);  // reaped; the run counts as not ended in time
    }
    run.out = ReadWholeFile(outPath);
    run.err = ReadWholeFile(errPath);
    return run;
}

std::string ProjectVersion() {
    const char* source = std::getenv("DASHVIEW_SOURCE_DIR");
    if (!source) return "";
    std::string text = ReadWholeFile(std::string(source) + "/CMakeLists.txt");
    std::smatch match;
    static const std::regex project(R"(project\(\s*Dashview\s+VERSION\s+([0-9][0-9.]*))");
    return std::regex_search(text, match, project) ? match[1].str() : "";
}

}  // namespace dashview::testing
