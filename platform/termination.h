#pragma once
// A request of the system to end the program (SIGTERM, SIGINT, SIGHUP: a service manager
// stopping it, Ctrl-C) turned into WM_CLOSE posted to the program's main window, so that the
// program ends through its normal teardown (link closed, libraries unloaded) instead of dying.
#include <thread>

#include "platform/messages.h"

namespace dashview {

class TerminationWatch {
  public:
    // Until destroyed, each request posts one WM_CLOSE to target (which must outlive this).
    explicit TerminationWatch(MessageTarget* target);
    ~TerminationWatch();  // the previous signal handling comes back
    TerminationWatch(const TerminationWatch&) = delete;
    TerminationWatch& operator=(const TerminationWatch&) = delete;

  private:
    void Run();
    MessageTarget* target_;
    int pipe_[2] = {-1, -1};
    std::thread thread_;
};

}  // namespace dashview
