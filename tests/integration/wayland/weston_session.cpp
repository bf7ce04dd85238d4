#include "wayland/weston_session.h"

#include <signal.h>

#include <filesystem>
#include <fstream>

#include "support/x_server.h"

namespace dashview::testing {
namespace {

constexpr const char* kDisplayAnnounce = "xserver listening on display ";
constexpr const char* kWindowManagerUp = "created wm";

}  // namespace

bool WestonAvailable() {
    return !FindOnPath("weston").empty() && !FindOnPath("Xwayland").empty() &&
           !FindOnPath("weston-screenshooter").empty();
}

WestonSession::WestonSession(const std::string& runtimeDir, uint32_t timeoutMs)
    : runtimeDir_(runtimeDir), host_(800, 480, runtimeDir + "/host-xvfb.log", timeoutMs) {
    const std::string weston = FindOnPath("weston");
    if (weston.empty() || !host_.Ok()) return;
    // No panel (it would cover the strip at the top), no idle blanking (a blank output is not
    // repainted, and a screenshot then never comes).
    const std::string ini = runtimeDir_ + "/weston.ini";
    {
        std::ofstream out(ini);
        out << "[core]\nidle-time=0\n\n[shell]\npanel-position=none\nbackground-color=0x"
            << std::hex << kWestonBackground << "\n";
    }
    const std::string log = runtimeDir_ + "/weston.log";
    // --debug lets weston-screenshooter capture the output.
    if (!weston_.Start({weston, "--backend=x11-backend.so", "--use-pixman", "--width=800",
                        "--height=480", "--socket=" + socket_, "--idle-time=0", "--xwayland",
                        "--config=" + ini, "--log=" + log, "--debug"},
                       {"XDG_RUNTIME_DIR=" + runtimeDir_, "DISPLAY=" + host_.Display()},
                       runtimeDir_ + "/weston.out"))
        return;
    // Xwayland starts on the first X client; the display is listened on before that.
    std::string display;
    WaitUntil(timeoutMs, [&] {
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);) {
            const size_t at = line.find(kDisplayAnnounce);
            if (at != std::string::npos) {
                display = line.substr(at + std::string(kDisplayAnnounce).size());
                return true;
            }
        }
        return !weston_.Running();
    });
    if (display.empty() || display[0] != ':') return;
    // Xwayland starts on the first X client, and weston's window manager a moment later: a
    // window mapped before that is not seen being mapped, and weston then places it as it
    // likes. So Xwayland is started here, and the window manager waited for.
    display_ = display;
    if (RunX({"xwininfo", "-root"}) != 0 ||
        !WaitUntil(timeoutMs, [&] { return Log().find(kWindowManagerUp) != std::string::npos; }))
        display_.clear();
}

WestonSession::~WestonSession() {
    if (weston_.Pid() <= 0) return;
    weston_.Kill(SIGTERM);
    if (weston_.Wait(10000) < 0) weston_.Kill(SIGKILL);
}

std::string WestonSession::Log() const {
    std::ifstream in(runtimeDir_ + "/weston.log");
    return std::string(std::istreambuf_iterator<char>(in), {}) + weston_.Output();
}

int WestonSession::RunX(const std::vector<std::string>& argv, std::string* output,
                        uint32_t timeoutMs) const {
    return Ok() ? RunOnDisplay(display_, argv, output, timeoutMs) : -1;
}

QImage WestonSession::Screenshot() const {
    // weston-screenshooter writes wayland-screenshot-TIME.png into its working folder.
    TempDir scratch;
    const std::string program = FindOnPath("weston-screenshooter");
    if (!Ok() || program.empty()) return {};
    ChildProcess child;
    const std::string script = "cd '" + scratch.Path() + "' && exec '" + program + "'";
    if (!child.Start({"/bin/sh", "-c", script},
                     {"XDG_RUNTIME_DIR=" + runtimeDir_, "WAYLAND_DISPLAY=" + socket_},
                     scratch.File("screenshooter.out")))
        return {};
    if (child.Wait(10000) != 0) {
        child.Kill(SIGKILL);
        return {};
    }
    for (const auto& entry : std::filesystem::directory_iterator(scratch.Path())) {
        if (entry.path().extension() != ".png") continue;
        return QImage(QString::fromStdString(entry.path().string()))
            .convertToFormat(QImage::Format_RGB32);
    }
    return {};
}

}  // namespace dashview::testing
