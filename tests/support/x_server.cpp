#include "support/x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/process_harness.h"

extern char** environ;

namespace dashview::testing {

std::string FindOnPath(const std::string& name) {
    const char* path = getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

XServer::XServer(int width, int height, const std::string& logPath, uint32_t timeoutMs) {
    const std::string program = FindOnPath("Xvfb");
    if (program.empty()) return;
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> args{program, "-displayfd", "3",   "-screen", "0",
                                  screen,  "-nolisten",  "tcp", "-noreset"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        return;
    }
    pid_ = pid;
    // The server writes its display number and a newline once it accepts clients.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{pipeFds[0], POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        char c = 0;
        if (read(pipeFds[0], &c, 1) != 1) break;
        if (c == '\n') {
            if (!number.empty()) display_ = ":" + number;
            break;
        }
        number += c;
    }
    close(pipeFds[0]);
}

XServer::~XServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    for (int i = 0; i < 400 && waitpid(pid_, &status, WNOHANG) == 0; ++i) usleep(5000);
    if (waitpid(pid_, &status, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
    }
}

int XServer::Run(const std::vector<std::string>& argv, std::string* output,
                 uint32_t timeoutMs) const {
    return Ok() ? RunOnDisplay(display_, argv, output, timeoutMs) : -1;
}

int RunOnDisplay(const std::string& display, const std::vector<std::string>& argv,
                 std::string* output, uint32_t timeoutMs) {
    if (argv.empty()) return -1;
    std::vector<std::string> args = argv;
    args[0] = FindOnPath(args[0]);
    if (args[0].empty()) return -1;
    TempDir scratch;
    ChildProcess child;
    if (!child.Start(args, {"DISPLAY=" + display}, scratch.File("out"))) return -1;
    const int status = child.Wait(timeoutMs);
    if (status < 0) child.Kill(SIGKILL);
    if (output) *output = child.Output();
    return status;
}

}  // namespace dashview::testing
