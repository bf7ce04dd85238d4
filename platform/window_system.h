#pragma once
// The window system of this process: which backend runs it, and its message loop.
//
//  - Qt: real windows and dialogs (Qt Widgets; QT_QPA_PLATFORM=offscreen runs them headless),
//    timers on real time scaled by the Clock, and the message bus for everything between
//    programs (DASHVIEW_BUS: session or system). Without a bus the program runs alone.
//  - Local: in-process and deterministic, for tests: posted messages wait in one queue until
//    PumpMessages, timers run on the Clock (on the manual clock, Advance makes them due),
//    broadcasts and FindWindow reach this program's windows only.
//
// The thread that starts the window system is its UI thread.
#include <cstdint>
#include <functional>

namespace dashview {

enum class WindowBackend { Qt, Local };

// False when it is already running or the backend cannot start (no display for Qt).
bool StartWindowSystem(WindowBackend backend);
// Destroys the windows still open, leaves the bus.
void StopWindowSystem();
bool WindowSystemRunning();
WindowBackend CurrentWindowBackend();
bool IsUiThread();
// True when this program is connected to the message bus (Qt backend only).
bool MessageBusConnected();

// The screen in pixels (GetSystemMetrics' width and height): the display's, or the head unit's
// 800 x 480 where there is no real display (local backend, offscreen).
int ScreenWidth();
int ScreenHeight();

// Delivers what is queued now (and timers now due), then returns the number delivered.
size_t PumpMessages();
// Runs the loop until done() is true or realTimeoutMs of real time have passed; true when
// done. For tests and for waiting on another program.
bool PumpUntil(const std::function<bool()>& done, uint32_t realTimeoutMs);

}  // namespace dashview
