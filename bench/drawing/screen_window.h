#pragma once
// The main window's side for the screens' benchmarks: placement on the window, present through
// the screen frame; the timers and broadcasts cost nothing here.
#include "display/back_buffer.h"
#include "display/window_services.h"
#include "platform/window.h"
#include "state/trip_state.h"

namespace dashview {

class ScreenWindow : public WindowServices {
  public:
    ScreenWindow(TripState& state, Window& window) : state_(state), window_(window) {}
    void PlaceTopmost(int x, int y, int width, int height) override {
        window_.SetPos(ZOrder::Topmost, x, y, width, height, kSwpShowWindow);
    }
    void HideWindow() override { window_.Hide(); }
    void RestartHideTimer(bool) override {}
    void StartTimer(uint32_t, uint32_t) override {}
    void StopTimer(uint32_t) override {}
    void broadcastPopupState(WParam, LParam) override {}
    void notifyNavigation() override {}
    void Present() override { PresentScreenFrame(state_, window_); }

  private:
    TripState& state_;
    Window& window_;
};

}  // namespace dashview
