#include "support/process_harness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include "platform/registry.h"

extern char** environ;

namespace dashview::testing {

bool WaitUntil(uint32_t timeoutMs, const std::function<bool()>& cond) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!cond()) {
        if (std::chrono::steady_clock::now() >= deadline) return cond();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TempDir::TempDir() {
    char pattern[] = "/tmp/dashview-test-XXXXXX";
    if (mkdtemp(pattern)) path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string TempDir::Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string SerialPortRegistry(const std::string& port, const std::string& device) {
    return "[HKEY_LOCAL_MACHINE\\Platform\\Serial]\n\"" + port + "\"=\"" + device + "\"\n";
}

void CopyDashviewProgram(const std::string& binDir, const std::string& folder) {
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(binDir)) {
        std::string name = entry.path().filename().string();
        if (name == "Dashview" || (name.rfind("dll_", 0) == 0 && entry.path().extension() == ".so"))
            std::filesystem::copy_file(entry.path(), folder + "/" + name);
    }
}

void UseRegistryFile(const TempDir& dir, const std::string& text) {
    dir.Write("registry.reg", text);
    setenv("DASHVIEW_REGISTRY", dir.File("registry.reg").c_str(), 1);
    ReloadRegistryFile();  // the program reads it once; this test has just written it
}

ChildProcess::~ChildProcess() {
    if (Running()) {
        Kill(SIGKILL);
        Wait(5000);
    }
}

bool ChildProcess::Start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                         const std::string& outputPath) {
    outputPath_ = outputPath;
    std::map<std::string, std::string> merged;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        merged[entry.substr(0, entry.find('='))] = entry;
    }
    for (const std::string& entry : env) merged[entry.substr(0, entry.find('='))] = entry;
    std::vector<std::string> envStrings;
    for (auto& [name, entry] : merged) envStrings.push_back(entry);
    std::vector<char*> envp, args;
    for (auto& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> argCopy = argv;
    for (auto& s : argCopy) args.push_back(s.data());
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    pid_ = pid;
    status_ = -1;
    return true;
}

bool ChildProcess::Running() {
    if (pid_ < 0) return false;
    int status = 0;
    pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        pid_ = -1;
        return false;
    }
    return r == 0;
}

int ChildProcess::Wait(uint32_t timeoutMs) {
    if (!WaitUntil(timeoutMs, [this] { return !Running(); })) return -1;
    return status_;
}

void ChildProcess::Kill(int signal) {
    if (pid_ > 0) kill(pid_, signal);
}

std::string ChildProcess::Output() const {
    std::ifstream in(outputPath_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool ChildProcess::WaitForOutput(const std::string& text, uint32_t timeoutMs) const {
    return WaitUntil(timeoutMs, [&] { return Output().find(text) != std::string::npos; });
}

PrivateBus::PrivateBus(const std::string& folder, uint32_t timeoutMs) {
    std::string socket = folder + "/bus";
    address_ = "unix:path=" + socket;
    std::ofstream(folder + "/bus.conf", std::ios::trunc)
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
           "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig><type>session</type><listen>"
        << address_
        << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
           "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
           "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
           // The limits of a desktop's session bus: a message of up to 1 GB reaches a program.
           "<limit name=\"max_incoming_bytes\">1000000000</limit>"
           "<limit name=\"max_outgoing_bytes\">1000000000</limit>"
           "<limit name=\"max_message_size\">1000000000</limit></busconfig>\n";
    // The socket file appears when it is bound, a moment before the daemon listens on it (a
    // connection then is refused); the address is printed once the daemon accepts.
    ok_ = daemon_.Start({"/usr/bin/dbus-daemon", "--config-file=" + folder + "/bus.conf",
                         "--nofork", "--nopidfile", "--print-address"},
                        {}, folder + "/daemon.log") &&
          daemon_.WaitForOutput(address_, timeoutMs);
}

PrivateBus::~PrivateBus() {
    daemon_.Kill(SIGTERM);
    daemon_.Wait(5000);
}

void PrivateBus::UseAsSessionBus() const {
    setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
    unsetenv("DASHVIEW_BUS");
}

bool OpenRawPty(int* master, int* slaveKeepOpen, std::string* slavePath) {
    int m = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m < 0) return false;
    const char* slaveName = grantpt(m) == 0 && unlockpt(m) == 0 ? ptsname(m) : nullptr;
    struct termios tio {};
    int slave = slaveName ? open(slaveName, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
    if (slave < 0 || tcgetattr(slave, &tio) != 0) {
        if (slave >= 0) close(slave);
        close(m);
        return false;
    }
    cfmakeraw(&tio);
    tcsetattr(slave, TCSANOW, &tio);
    *slavePath = slaveName;
    *master = m;
    *slaveKeepOpen = slave;
    return true;
}

bool WriteAll(int fd, const uint8_t* bytes, size_t length) {
    size_t done = 0;
    while (done < length) {
        ssize_t n = write(fd, bytes + done, length - done);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

PtyPair::PtyPair(const std::string& linkPath) : link_(linkPath) {
    int master = -1, slave = -1;
    std::string slavePath;
    if (!OpenRawPty(&master, &slave, &slavePath)) return;
    unlink(linkPath.c_str());
    if (symlink(slavePath.c_str(), linkPath.c_str()) != 0) {
        close(slave);
        close(master);
        return;
    }
    master_ = master;
    slaveKeepOpen_ = slave;
}

PtyPair::~PtyPair() {
    Unlink();
    if (slaveKeepOpen_ >= 0) close(slaveKeepOpen_);
    if (master_ >= 0) close(master_);
}

std::vector<uint8_t> PtyPair::Read(uint32_t timeoutMs) {
    std::vector<uint8_t> bytes;
    struct pollfd p {
        master_, POLLIN, 0
    };
    if (master_ < 0 || poll(&p, 1, static_cast<int>(timeoutMs)) <= 0) return bytes;
    uint8_t buffer[512];
    for (;;) {
        ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
        struct pollfd again {
            master_, POLLIN, 0
        };
        if (poll(&again, 1, 20) <= 0) break;
    }
    return bytes;
}

bool PtyPair::Write(const std::vector<uint8_t>& bytes) {
    return WriteAll(master_, bytes.data(), bytes.size());
}

void PtyPair::Unlink() {
    if (!link_.empty()) unlink(link_.c_str());
}

}  // namespace dashview::testing
