#pragma once
// The service manager's end of the notify protocol, for tests: an AF_UNIX datagram socket bound
// in a folder of the test's own (NOTIFY_SOCKET names it), with the senders' credentials
// (SO_PASSCRED). A file descriptor that comes with a message (a barrier's pipe) is closed at
// once, as the manager does, unless the test keeps it to hold the sender in its barrier.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace dashview::testing {

struct NotifyMessage {
    std::string text;      // "READY=1", "WATCHDOG=1", "MAINPID=123\n", ...
    pid_t pid = 0;         // the sender's pid from its credentials
    std::vector<int> fds;  // kept descriptors (HoldBarriers); the test closes them
    // True when one of the newline-separated assignments is exactly line.
    bool Has(const std::string& line) const;
};

class NotifySocket {
  public:
    explicit NotifySocket(const std::string& folder);
    ~NotifySocket();
    NotifySocket(const NotifySocket&) = delete;
    NotifySocket& operator=(const NotifySocket&) = delete;

    bool Ok() const { return fd_ >= 0; }
    // NOTIFY_SOCKET=<path>, for a child's environment.
    std::string Environment() const { return "NOTIFY_SOCKET=" + path_; }

    // The next message, waiting up to timeoutMs of real time; false on time-out.
    bool Receive(NotifyMessage* message, uint32_t timeoutMs);
    // Messages until one has the assignment line (it is the last one returned); false, with
    // what came, on time-out.
    bool ReceiveUntil(const std::string& line, std::vector<NotifyMessage>* messages,
                      uint32_t timeoutMs);
    // Descriptors that come with messages are handed to the test instead of closed.
    void HoldBarriers(bool hold) { hold_ = hold; }

  private:
    int fd_ = -1;
    std::string path_;
    bool hold_ = false;
};

}  // namespace dashview::testing
