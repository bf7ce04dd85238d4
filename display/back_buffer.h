#pragma once
// The back buffer: every screen draws into the 800 x 480 memory DC state.backDc and reaches
// the window in one SRCCOPY blit per frame.
#include "platform/dc.h"
#include "platform/window.h"
#include "state/trip_state.h"

namespace dashview {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 480;

// backRect = {0, 0, 800, 480}; backDc and backBitmap compatible with windowDc, the bitmap
// selected (the DC's previous bitmap kept in oldBitmap). False, with nothing left created,
// when either cannot be made.
bool CreateBackBuffer(TripState& state, Dc& windowDc);
// Copies backRect.width x backRect.height from (0, 0) of backDc to (backRect.left,
// backRect.top) of windowDc.
void PresentBackBuffer(TripState& state, Dc& windowDc);
// Deletes backDc, then backBitmap, each only when there is one.
void ReleaseBackBuffer(TripState& state);

// The end of every screen's frame: the window's DC, backRect refreshed from its clip box
// (left and top 0, the client size), PresentBackBuffer, the DC released.
void PresentScreenFrame(TripState& state, Window& window);

}  // namespace dashview
