#include "platform/environment_settings.h"

namespace dashview {
namespace {

constexpr EnvironmentSetting kDashviewSettings[] = {
    {.name = "DASHVIEW_REGISTRY",
     .meaning = "the .reg file that stands for the registry; its key "
                "HKEY_LOCAL_MACHINE\\Platform\\Serial maps a port name to a device "
                "(\"COM4:\"=\"/dev/ttyUSB0\"; without it COMn: is /dev/ttyS(n-1)), and "
                "HKEY_LOCAL_MACHINE\\Platform\\Storage an SD card to its mount point "
                "(\"SDMMC\"=\"/media/sd\"; without it /media/SDMMC)",
     .byDefault = "/etc/dashview/registry.reg"},
    {.name = "DASHVIEW_STATE_DIR",
     .meaning = "the folder of the files the programs write beside themselves, TRIP.ini and "
                "Trip.dat (and where a VELO_PRJ.bin not on the SD card is looked for); the "
                "programs and their libraries are still loaded from their own folder",
     .byDefault = "systemd's STATE_DIRECTORY (its first folder), else beside the program"},
    {.name = "DASHVIEW_TIME_SCALE",
     .meaning = "factor on every sleep, wait and timer period (0.05 runs 20 times faster)",
     .byDefault = "1"},
    {.name = "DASHVIEW_MESSAGEBOX",
     .meaning = "show: real topmost message boxes; log: a debug line "
                "MessageBox \"CAPTION\": TEXT and an answer at once (tests, headless runs)",
     .byDefault = "show, or log under QT_QPA_PLATFORM=offscreen"},
    {.name = "DASHVIEW_SOUND_DEVICE",
     .meaning = "the ALSA device of the click sound",
     .byDefault = "default"},
    {.name = "DASHVIEW_BUS",
     .meaning = "the message bus the programs meet on: session or system",
     .byDefault = "session"},
    {.name = "DASHVIEW_SNAPSHOTS",
     .meaning = "a folder: every present also writes what the window shows there as a "
                "numbered PNG (000001.png, ..., going on after the highest number already "
                "there)",
     .byDefault = "unset"},
    {.name = "DASHVIEW_LATENCY_LOG",
     .meaning = "a file: every present appends \"present NS COUNT\" (CLOCK_MONOTONIC "
                "nanoseconds, records decoded by then), for the latency benchmark",
     .byDefault = "unset"},
};

constexpr EnvironmentSetting kSystemSettings[] = {
    {.name = "DISPLAY",
     .meaning = "the X server the windows open on; when it does not answer, the program "
                "says so in one line and ends with status 1",
     .byDefault = "unset: windows run offscreen when no platform is named"},
    {.name = "QT_QPA_PLATFORM",
     .meaning = "the window platform: xcb (X11, also under Xwayland) on a head unit, "
                "offscreen for headless runs",
     .byDefault = "xcb when DISPLAY is set, else offscreen"},
    {.name = "NOTIFY_SOCKET",
     .meaning = "set by systemd for a Type=notify service: Dashview reports READY=1 there once "
                "the board has answered, and STOPPING=1 at its end; Bootpick hands the service "
                "to the program it started; unset, nothing is sent",
     .byDefault = "unset"},
    {.name = "WATCHDOG_USEC",
     .meaning = "set by systemd under WatchdogSec=: Dashview's UI thread sends WATCHDOG=1 every "
                "half of this period of real time",
     .byDefault = "unset: no watchdog"},
    {.name = "XDG_RUNTIME_DIR",
     .meaning = "the folder of the lock files that keep one copy of each program running",
     .byDefault = "/tmp"},
};

}  // namespace

std::span<const EnvironmentSetting> DashviewSettings() {
    return kDashviewSettings;
}

std::span<const EnvironmentSetting> SystemSettings() {
    return kSystemSettings;
}

}  // namespace dashview
