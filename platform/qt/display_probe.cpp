#include "platform/qt/display_probe.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/debug_print.h"
#include "platform/program_files.h"
#include "platform/wide_format.h"

namespace dashview {
namespace {

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Whether Qt's choice of platform falls on X11 alone. A named platform may carry options after
// ':'; a list ("xcb;offscreen") lets Qt fall back by itself, so it is left to Qt. Unnamed, Qt
// takes X11 unless a Wayland session is announced; with no display at all the window system
// runs offscreen (EnsureGuiApplication).
bool UsesX11Only() {
    const char* named = std::getenv("QT_QPA_PLATFORM");
    if (named && *named) {
        std::string_view platform(named);
        return platform.substr(0, platform.find(':')) == "xcb";
    }
    if (Set("WAYLAND_DISPLAY")) return false;
    const char* session = std::getenv("XDG_SESSION_TYPE");
    if (session && std::string_view(session) == "wayland") return false;
    return Set("DISPLAY");
}

std::u16string ProgramName() {
    std::u16string path = ModulePath();
    size_t slash = path.rfind(u'/');
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

const char16_t* Why(int error) {
    switch (error) {
        case XCB_CONN_CLOSED_PARSE_ERR:
            return u" (not a display name, or no such socket)";
        case XCB_CONN_CLOSED_INVALID_SCREEN:
            return u" (no such screen)";
        case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
            return u" (out of memory)";
        default:  // refused, closed, or nothing there: the name says it
            return u"";
    }
}

}  // namespace

DisplayProbe::~DisplayProbe() {
    if (connection_) xcb_disconnect(connection_);
}

bool DisplayProbe::DisplayWillOpen() {
    if (!UsesX11Only()) return true;
    const char* display = std::getenv("DISPLAY");
    std::u16string program = ProgramName();
    if (!display || !*display) {
        DebugPrint(u"%s: cannot open display (DISPLAY is not set)\r\n", program.c_str());
        return false;
    }
    // The same connection Qt's plugin makes (DISPLAY, XAUTHORITY).
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(display, &screen);
    int error = xcb_connection_has_error(connection);
    if (error == 0) {
        if (connection_) xcb_disconnect(connection_);
        connection_ = connection;
        return true;
    }
    xcb_disconnect(connection);  // frees the error object xcb_connect returns on failure
    DebugPrint(u"%s: cannot open display \"%s\"%s\r\n", program.c_str(),
               Utf8ToUtf16(display).c_str(), Why(error));
    return false;
}

}  // namespace dashview
