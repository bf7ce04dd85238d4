#pragma once
// Before Qt loads its X11 platform plugin (which aborts the process when the X server does not
// answer), the program tries the display itself: a display that cannot be opened is one line
// naming it and a false result, so that the program ends with its "no window system" status.
struct xcb_connection_t;

namespace dashview {

class DisplayProbe {
  public:
    DisplayProbe() = default;
    // Closed only now: an X server resets when its last client leaves, and a reset while Qt
    // connects would fail Qt's connection. Keep the probe until Qt is connected.
    ~DisplayProbe();
    DisplayProbe(const DisplayProbe&) = delete;
    DisplayProbe& operator=(const DisplayProbe&) = delete;

    // True when Qt is not going to use X11 (offscreen, another platform, a fallback list) or
    // when the X server named by DISPLAY accepts a connection and completes its set-up. False,
    // after one debug line "PROGRAM: cannot open display "NAME"" (with a reason where libxcb
    // gives one), otherwise.
    [[nodiscard]] bool DisplayWillOpen();

  private:
    xcb_connection_t* connection_ = nullptr;
};

}  // namespace dashview
