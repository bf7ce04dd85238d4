#pragma once
// The whole head unit of one model, as ./dev demo runs it, for the end-to-end tests: a real X
// server of its own (Xvfb), a private bus with dbus-monitor watching the broadcasts, pilo (the
// navigation window), tripsim playing the model's demo scenario on a pty and the real Dashview
// beside its model libraries. Time runs faster (DASHVIEW_TIME_SCALE) in the board and in
// Dashview alike. The test follows the scenario through the board's decoded log, looks at the
// whole screen (import) and at the real window on the X server (xwininfo), and touches the
// screen with real input events (xdotool).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/gdi_types.h"
#include "support/process_harness.h"
#include "support/x_server.h"

namespace dashview::e2e {

// One signal org.dashview.Broadcast1.Message as dbus-monitor showed it.
struct Broadcast {
    std::string name;
    uint32_t number = 0;
    uint32_t wParam = 0;
    int32_t lParam = 0;
    friend bool operator==(const Broadcast&, const Broadcast&) = default;
};
std::ostream& operator<<(std::ostream& out, const Broadcast& b);

// "WM_TRIP_POPUP" with wParam 1 for the full display, 0 for the strip; lParam 1 shown.
Broadcast Popup(uint32_t full, int32_t shown);
Broadcast Named(const std::string& name, uint32_t wParam = 0);

// Where Dashview's window is on the X server.
struct Placement {
    bool viewable = false;
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Placement&, const Placement&) = default;
};
std::ostream& operator<<(std::ostream& out, const Placement& p);
Placement Shown(int x, int y, int width, int height);
Placement Hidden();

// The full display; the strip of models 4 and 6 (also the climate strip's place).
const Placement kFull = Shown(0, 0, 800, 480);
const Placement kStrip = Shown(0, 0, 800, 71);

// A moment of the scenario: after the record (the board log's wording), the window's place
// and, when a reference is named, the screen (masks painted black first).
struct Moment {
    const char* record;
    const char* reference;
    Placement placement;
    std::vector<Rect> masks = {};
};

// n strips, each shown and hidden by its timer.
std::vector<Broadcast> StripsShownAndHidden(int n);

class DemoRun {
  public:
    // model: the board's model and the demo scenario's; settings: TRIP.ini's four bytes put
    // beside the program before the start (empty: none, Dashview writes its defaults).
    explicit DemoRun(int model, const std::string& settings = "");
    ~DemoRun();
    DemoRun(const DemoRun&) = delete;
    DemoRun& operator=(const DemoRun&) = delete;

    // Everything up and Dashview linked to the board; a reason in the failure otherwise.
    ::testing::AssertionResult Start();

    // Waits until the board has sent the next record described so (the log's wording, e.g.
    // "radio fm 107.9 preset 2"), after the one waited for last, and Dashview acknowledged it.
    ::testing::AssertionResult WaitForRecord(const std::string& record);

    // The whole screen, or a null bitmap when the grab failed.
    Bitmap Screenshot() const;

    // The screen must come to match the reference references/NAME.png (masks painted black in
    // both first, for what depends on the wall clock). DASHVIEW_UPDATE_REFERENCES=1 keeps the
    // screen as the reference once it has stopped changing.
    void ExpectScreen(const std::string& name, const std::vector<Rect>& masks = {});

    // Dashview's main window as the X server has it.
    Placement WindowPlacement() const;
    // Waits until the window is so placed; the last placement seen.
    Placement WaitForPlacement(const Placement& want) const;

    // Each moment in turn, in the scenario's order.
    void ExpectMoments(const std::vector<Moment>& moments);

    // Real pointer events: a press at (x, y), its release (at the same place unless moved).
    bool Press(int x, int y) const;
    bool Release(int x, int y) const;
    bool Touch(int x, int y) const { return Press(x, y) && Release(x, y); }

    // The scenario's end (the board's exit status must be 0: every expectation met), then
    // WM_CLOSE as the system sends it; Dashview must end with status 0.
    ::testing::AssertionResult Finish();

    // Every screen Dashview drew in the whole run, read from its --trace, passes the screen
    // checks (support/screen_checks.h): every frame of the tour. After Finish().
    void ExpectScreensChecked() const;

    std::vector<Broadcast> Broadcasts() const;
    // The key frames the board received, as its log names them: "key 0x52 (button 3, id 1004)".
    std::vector<std::string> KeysReceived() const;
    // The hide notices pilo received (WM_COPYDATA 1325).
    size_t HideNotices() const;
    std::string Settings() const;  // TRIP.ini beside the program now
    std::string Logs() const;      // every log, for a failure message

  private:
    bool Run(const std::vector<std::string>& argv, std::string* output = nullptr) const;

    int model_;
    testing::TempDir dir_;
    testing::PrivateBus bus_;
    testing::XServer x_;
    testing::ChildProcess monitor_, pilo_, board_, dashview_;
    size_t boardCursor_ = 0;  // where in the board's log the next record is looked for
};

}  // namespace dashview::e2e
