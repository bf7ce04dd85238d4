// tripsim: the trip board's side of the serial protocol, for running, demonstrating and
// testing Dashview without a car.
#include <signal.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "tools/tripsim/board.h"
#include "tools/tripsim/capture.h"
#include "tools/tripsim/commands.h"
#include "tools/tripsim/event_log.h"
#include "tools/tripsim/options.h"
#include "tools/tripsim/replayer.h"
#include "tools/tripsim/scenario_runner.h"
#include "tools/tripsim/script.h"
#include "tools/tripsim/serial_line.h"

#ifndef TRIPSIM_VERSION
#error "TRIPSIM_VERSION comes from the project's version (tools/tripsim/CMakeLists.txt)"
#endif

namespace {

volatile sig_atomic_t g_stop = 0;

void OnSignal(int) {
    g_stop = 1;
}

enum ExitStatus { kOk = 0, kExpectationFailed = 1, kUsage = 2, kLineFailed = 3 };

int RunBoard(tripsim::Options& options) {
    using namespace tripsim;
    Script script;
    if (!options.script.empty()) {
        ScriptError error;
        if (!LoadScript(options.script, script, error)) {
            std::cerr << error.ToString() << "\n";
            return kUsage;
        }
    }
    std::vector<CaptureChunk> replay;
    if (!options.replay.empty()) {
        std::string why;
        if (!ReadCapture(options.replay, replay, why)) {
            std::cerr << "tripsim: " << why << "\n";
            return kUsage;
        }
    }
    EventLog log;
    if (!options.log.empty() && !log.OpenFile(options.log)) {
        std::cerr << "tripsim: cannot write the log " << options.log << "\n";
        return kUsage;
    }
    log.SetQuiet(options.quiet);
    CaptureWriter capture;
    if (!options.capture.empty() && !capture.Open(options.capture)) {
        std::cerr << "tripsim: cannot write the capture " << options.capture << "\n";
        return kUsage;
    }
    if (!options.seedGiven) options.board.seed = static_cast<uint32_t>(time(nullptr));

    SerialLine line;
    std::string error;
    bool opened = options.ptyLink.empty() ? line.OpenDevice(options.device, error)
                                          : line.OpenPty(options.ptyLink, error);
    if (!opened) {
        std::cerr << "tripsim: " << error << "\n";
        return kLineFailed;
    }

    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);

    Board board(line, options.board, log, capture.is_open() ? &capture : nullptr);
    log.Note(0, "board of model " + std::to_string(options.board.model) + ", version " +
                    options.board.version + " on " + line.slavePath() +
                    (options.ptyLink.empty() ? "" : " (" + options.ptyLink + ")") + ", seed " +
                    std::to_string(options.board.seed));

    ScenarioRunner runner(script, board, log);
    Replayer replayer(std::move(replay), options.fast);
    bool haveWork = !options.script.empty() || !options.replay.empty();
    constexpr uint32_t kLingerMs = 300;
    uint32_t lingerUntil = 0;
    while (!g_stop) {
        uint32_t wait = 1000;
        if (!options.script.empty()) wait = runner.Step();
        if (!options.replay.empty()) wait = replayer.Step(board);
        bool done = haveWork && (options.script.empty() || runner.finished()) &&
                    (options.replay.empty() || replayer.finished()) && board.Idle();
        if (done && !options.stay) {
            // The last bytes written still have to be read by the display; closing a pty at
            // once would throw them away.
            if (lingerUntil == 0) lingerUntil = board.Now() + kLingerMs;
            if (static_cast<int32_t>(board.Now() - lingerUntil) >= 0) break;
            wait = std::min<uint32_t>(wait, lingerUntil - board.Now());
        }
        board.Service(wait);
    }
    if (!options.script.empty()) {
        log.Note(board.Now(), runner.failures() == 0
                                  ? "script done"
                                  : "script done, " + std::to_string(runner.failures()) +
                                        " expectation(s) failed");
    }
    line.Close();
    return runner.failures() == 0 ? kOk : kExpectationFailed;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    tripsim::Options options;
    std::string error;
    if (!tripsim::ParseOptions(args, options, error)) {
        std::cerr << "tripsim: " << error << "\n" << tripsim::UsageText();
        return kUsage;
    }
    switch (options.command) {
        case tripsim::Options::Command::Help:
            std::cout << tripsim::UsageText();
            return kOk;
        case tripsim::Options::Command::Version:
            std::cout << "tripsim " << TRIPSIM_VERSION << "\n";
            return kOk;
        case tripsim::Options::Command::Frame:
            return tripsim::RunFrame(options.hex, std::cout, std::cerr);
        case tripsim::Options::Command::Decode:
            return tripsim::RunDecode(options, std::cin, std::cout, std::cerr);
        case tripsim::Options::Command::Check:
            return tripsim::RunCheck(options.hex[0], std::cout, std::cerr);
        case tripsim::Options::Command::UpdateFile:
            return tripsim::RunUpdateFile(options.hex[0], options.hex[1], std::cout, std::cerr);
        case tripsim::Options::Command::Board:
            return RunBoard(options);
    }
    return kUsage;
}
