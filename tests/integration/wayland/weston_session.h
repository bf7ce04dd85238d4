#pragma once
// A Wayland compositor of the test's own: weston (pixman renderer, one 800 x 480 output, no
// panel, a plain background of a known colour) with Xwayland, in the test's own
// XDG_RUNTIME_DIR. X programs reach it through Xwayland on the display weston chose (read from
// its log, never a fixed number); screenshots are the compositor's own output
// (weston-screenshooter), what a person in front of the head unit would see.
//
// weston runs on its X11 backend, in a window on an Xvfb of its own, rather than headless: the
// headless backend has no seat, and Xwayland (22.1) then crashes on the first pointer event.
// The X11 backend gives the compositor a seat with a pointer and a keyboard, as a head unit's
// touch screen does.
#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "support/process_harness.h"
#include "support/x_server.h"

namespace dashview::testing {

// The background weston paints where no window is.
constexpr QRgb kWestonBackground = 0xff204060;

class WestonSession {
  public:
    // Starts weston in runtimeDir (its socket and Xwayland's display there); waits up to
    // timeoutMs of real time for Xwayland's display to be announced.
    WestonSession(const std::string& runtimeDir, uint32_t timeoutMs = 20000);
    ~WestonSession();
    WestonSession(const WestonSession&) = delete;
    WestonSession& operator=(const WestonSession&) = delete;

    bool Ok() const { return !display_.empty(); }
    const std::string& Display() const { return display_; }  // Xwayland's, ":N"
    std::string Log() const;

    // Runs an X program (found on PATH) on Xwayland and waits for it; its exit status, or -1.
    int RunX(const std::vector<std::string>& argv, std::string* output = nullptr,
             uint32_t timeoutMs = 10000) const;

    // What the compositor shows now, or a null image when the capture failed.
    QImage Screenshot() const;

  private:
    std::string runtimeDir_;
    XServer host_;  // the screen weston's output window lies on
    std::string socket_ = "wayland-test";
    ChildProcess weston_;
    std::string display_;
};

// True when weston, its headless backend and Xwayland are installed.
bool WestonAvailable();

}  // namespace dashview::testing
