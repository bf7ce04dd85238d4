#pragma once
// Real parts for end-to-end tests: temporary folders, child processes with their own
// environment and captured output, a private message bus, and pty pairs that stand for a
// serial line. POSIX directly (tests may).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dashview::testing {

// A fresh folder under /tmp, removed with everything in it at the end.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;  // empty when missing

  private:
    std::string path_;
};

// A child process; its stdout and stderr go to one file that Output() reads.
class ChildProcess {
  public:
    ChildProcess() = default;
    ~ChildProcess();  // kills it if still running
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // env entries "NAME=value" are added to (and override) this process's environment.
    bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
               const std::string& outputPath);
    bool Running();
    // Waits up to timeoutMs of real time; the exit status (0..255), 128 + signal when killed,
    // -1 on time-out.
    int Wait(uint32_t timeoutMs);
    void Kill(int signal = 15);
    int Pid() const { return pid_; }
    std::string Output() const;
    // Waits (real time) until the output contains text; true when it does.
    bool WaitForOutput(const std::string& text, uint32_t timeoutMs) const;

  private:
    int pid_ = -1;
    int status_ = -1;
    std::string outputPath_;
};

// dbus-daemon on a socket of its own in folder, with a configuration of its own there (no
// services to start, everyone may own a name and send to anyone, the message sizes of a
// desktop's session bus); Address() is what
// DBUS_SESSION_BUS_ADDRESS takes. Waits up to timeoutMs of real time for the socket.
class PrivateBus {
  public:
    explicit PrivateBus(const std::string& folder, uint32_t timeoutMs = 10000);
    ~PrivateBus();
    bool Ok() const { return ok_; }
    const std::string& Address() const { return address_; }
    // Makes it the session bus of this process (and of the children it starts).
    void UseAsSessionBus() const;

  private:
    ChildProcess daemon_;
    std::string address_;
    bool ok_ = false;
};

// A pty pair in raw mode; the slave side is reachable by a symlink (the "device").
class PtyPair {
  public:
    explicit PtyPair(const std::string& linkPath);
    ~PtyPair();
    bool Ok() const { return master_ >= 0; }
    const std::string& LinkPath() const { return link_; }
    // Bytes the other side (the program) wrote, waiting up to timeoutMs for the first one.
    std::vector<uint8_t> Read(uint32_t timeoutMs);
    bool Write(const std::vector<uint8_t>& bytes);
    // Removes the symlink, so that a later open of the device fails.
    void Unlink();

  private:
    int master_ = -1;
    int slaveKeepOpen_ = -1;  // keeps the line up between the program's opens
    std::string link_;
};

// A pty pair in raw mode: the master, the slave held open (it keeps the line up while a
// program closes and opens its end) and the slave's path; false, nothing left open, on failure.
bool OpenRawPty(int* master, int* slaveKeepOpen, std::string* slavePath);

// Writes all of bytes to fd, however short the single writes; false when one fails.
bool WriteAll(int fd, const uint8_t* bytes, size_t length);

// The registry text that makes device the serial port named port ("COM1:").
std::string SerialPortRegistry(const std::string& port, const std::string& device);

// Writes text as registry.reg in dir and points DASHVIEW_REGISTRY at it.
void UseRegistryFile(const TempDir& dir, const std::string& text);

// Copies the Dashview program and its model libraries (dll_*.so) from binDir into folder, so
// that it runs in a folder of its own (TRIP.ini lies beside it).
void CopyDashviewProgram(const std::string& binDir, const std::string& folder);

// Polls cond every 5 ms of real time until it holds or timeoutMs passed.
bool WaitUntil(uint32_t timeoutMs, const std::function<bool()>& cond);

}  // namespace dashview::testing
