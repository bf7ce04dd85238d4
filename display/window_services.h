#pragma once
// What the screens need of the main window: its placement, the hide timer and the other
// timers, the popup broadcasts, the hide notice to the navigation program, and putting the
// back buffer on screen. The shell implements it; display/ never calls shell/ itself.
#include <cstdint>

#include "platform/messages.h"

namespace dashview {

// The main window's timers, by id.
constexpr uint32_t kHideTimer = 101;         // 1000 ms: hides the popup at the fourth tick
constexpr uint32_t kLinkCheckTimer = 102;    // 3000 ms: link supervision
constexpr uint32_t kNavMessageTimer = 105;   // 4000 ms: the display back after a navigation message
constexpr uint32_t kUpdateEntryTimer = 106;  // 2000 ms: the service area held, update entry
constexpr uint32_t kVersionLineTimer = 107;  // 7000 ms: the end of the version line

class WindowServices {
  public:
    virtual ~WindowServices() = default;
    // Topmost at (x, y) with that size, shown.
    virtual void PlaceTopmost(int x, int y, int width, int height) = 0;
    virtual void HideWindow() = 0;
    // true: timer 101 starts again from 0 ticks; false: it stops.
    virtual void RestartHideTimer(bool on) = 0;
    virtual void StartTimer(uint32_t id, uint32_t periodMs) = 0;
    virtual void StopTimer(uint32_t id) = 0;
    // "WM_TRIP_POPUP" to every program: wParam 1 full display / 0 strip, lParam 1 shown / 0
    // hidden.
    virtual void broadcastPopupState(WParam wParam, LParam lParam) = 0;
    // WM_COPYDATA 1325 to the window titled "Pilo", when there is one.
    virtual void notifyNavigation() = 0;
    // backRect from the window's clip box, then the back buffer copied to the window.
    virtual void Present() = 0;
};

}  // namespace dashview
