#pragma once
// The main window of Dashview: the dialog that TripState belongs to. It initialises the
// program (registry, placement, back buffer, link, TRIP.ini, the link check, the registered
// messages), handles the private messages that drive decoding and drawing, the timers (hide,
// link supervision, navigation message, version line, update entry) and the touches, and
// answers the messages of the other programs.
#include <cstdint>
#include <functional>

#include "display/window_services.h"
#include "link/private_messages.h"
#include "platform/draw_trace.h"
#include "platform/window.h"
#include "shell/touch_rules.h"
#include "state/trip_state.h"

namespace dashview {

// How the program ended, for its exit status.
enum class EndReason { Running, Closed, ModelMismatch, BoardSilent, PortFailed };

class MainWindow final : public WindowServices {
  public:
    // The firmware-update dialog: runs modally over the window with the link; set by the
    // update subsystem. Without one, WM_TRIP_UPDATE only repaints.
    using UpdateDialog = std::function<void(TripState& state, Window& window)>;

    MainWindow(TripState& state, Window& window);
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    void SetUpdateDialog(UpdateDialog dialog) { updateDialog_ = std::move(dialog); }
    // From now on every draw into the back buffer and every placement of the window is kept in
    // Trace() (its newest entries). Off by default: a program that nobody traces keeps nothing.
    void KeepDrawTrace();
    // The same, and every entry is also written as a line on standard output (--trace).
    void EchoDrawTrace() {
        trace_.SetEcho(true);
        KeepDrawTrace();
    }
    const DrawTrace& Trace() const { return trace_; }

    // The dialog initialisation; true (the window system may show the dialog).
    bool Initialise();
    // The back buffer through the window's DC, its draws added to Trace() (part of
    // Initialise; tests of the screens make it alone).
    void CreateWindowBackBuffer();
    // The window procedure: sees every message first; true lets the default handling follow.
    bool Procedure(const WindowMessage& message, int32_t& result);

    EndReason Ended() const { return ended_; }

    // WindowServices, for the screen selection and the renderers.
    void PlaceTopmost(int x, int y, int width, int height) override;
    void HideWindow() override;
    void RestartHideTimer(bool on) override;
    void StartTimer(uint32_t id, uint32_t periodMs) override;
    void StopTimer(uint32_t id) override;
    void broadcastPopupState(WParam wParam, LParam lParam) override;
    void notifyNavigation() override;
    void Present() override;

  private:
    void OnPaint();
    void OnTripTest();
    void OnTripUpdate();
    void OnTripPacket();
    void OnTripVersion();
    // The board has answered the status request, or the device hung up: the service manager and
    // the status on the bus are told.
    void OnBoardAnswered();
    void OnTripLink();
    void OnTripShow(WParam wParam);
    void OnTripDisplay(WParam wParam);
    // False when the touch is dropped whole (the default handling must not run).
    bool OnTouchDown(int x, int y);
    void OnTouchUp(int x, int y);
    void OnTimer(uint32_t id);
    void OnHideTick();
    void OnLinkCheck();
    void OnNavMessageTimer();
    void OnUpdateEntryTimer();
    void OnVersionLineTimer();
    void OnDestroy();
    void EndProgram(EndReason reason);
    // Drawing into the back buffer (nothing before the model library is loaded).
    void ReleaseWindowBackBuffer();
    void DrawSlot(int row, int column, int x, int y);
    // A line of the draw trace for every placement and hide of the window.
    void TraceWindow(bool shown, Rect rect);

    TripState& state_;
    Window& window_;
    UpdateDialog updateDialog_;
    DrawTrace trace_;  // what was drawn into the back buffer, in order, once kept
    bool traceKept_ = false;
    TouchFilter touchFilter_;
    ServiceTapCounter serviceTaps_;
    EndReason ended_ = EndReason::Running;
    bool linkUp_ = false;  // as last told
};

}  // namespace dashview
