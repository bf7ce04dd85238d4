#pragma once
// A real X server of the test's own (Xvfb), for the tests of what a user sees and does: its
// display is chosen by the server (-displayfd), never a fixed number, so that tests of other
// programs on the same machine may run beside it. Real input events and screenshots come from
// xdotool and import, run as child processes on that display.
#include <cstdint>
#include <string>
#include <vector>

namespace dashview::testing {

class XServer {
  public:
    // Starts Xvfb with one screen of width x height x 24; waits up to timeoutMs of real time.
    XServer(int width, int height, const std::string& logPath, uint32_t timeoutMs = 10000);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool Ok() const { return !display_.empty(); }
    const std::string& Display() const { return display_; }  // ":N"

    // Runs a program (found on PATH) on this display and waits for it; its exit status, or -1.
    // Its standard output goes to *output when given.
    int Run(const std::vector<std::string>& argv, std::string* output = nullptr,
            uint32_t timeoutMs = 10000) const;

  private:
    int pid_ = -1;
    std::string display_;
};

// The full path of a program on PATH; empty when there is none.
std::string FindOnPath(const std::string& name);

// Runs a program (found on PATH) on the X display given (":N") and waits for it; its exit
// status, or -1. Its standard output goes to *output when given.
int RunOnDisplay(const std::string& display, const std::vector<std::string>& argv,
                 std::string* output = nullptr, uint32_t timeoutMs = 10000);

}  // namespace dashview::testing
