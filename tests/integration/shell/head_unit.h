#pragma once
// The real Dashview program end to end: the Qt backend headless, a private message bus on
// which the test program stands for the other programs of the head unit (the launcher, the
// navigation window "Pilo"), and a pty as the serial line with a board on the other end:
// tripsim where a board that answers is needed, a silent line otherwise. The clock of the
// program runs five times faster, so that its 3-second link checks take 0.6 s.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "platform/window.h"
#include "platform/window_system.h"
#include "state/app_messages.h"
#include "support/process_harness.h"

namespace dashview::shell_test {

using testing::ChildProcess;
using testing::PrivateBus;
using testing::PtyPair;
using testing::TempDir;

constexpr uint32_t kWait = 20000;  // real ms; only reached when something is broken
constexpr const char* kTimeScale = "0.2";
constexpr MessageId kWmTripTestNumber = 1106;  // the firmware test screen

struct Received {
    MessageId message;
    WParam wParam;
    LParam lParam;
    std::chrono::steady_clock::time_point at;
};

// The other programs of the head unit: a window that records every broadcast, and the
// navigation window "Pilo" that records the hide notices.
class HeadUnit : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        busDir_ = new TempDir();
        bus_ = new PrivateBus(busDir_->Path(), kWait);
        address_ = bus_->Address();
        bus_->UseAsSessionBus();
        running_ = bus_->Ok() && StartWindowSystem(WindowBackend::Qt);
        registerAppMessages(ids_);
    }
    static void TearDownTestSuite() {
        StopWindowSystem();
        delete bus_;
        delete busDir_;
    }

    void SetUp() override {
        ASSERT_TRUE(running_);
        ASSERT_TRUE(MessageBusConnected());
        seen_.clear();
        notices_.clear();
        listener_ = Window::Create(WindowOptions{u"LISTENER"}, [this](Window&,
                                                                      const WindowMessage& m,
                                                                      int32_t&) {
            if (m.message >= kWmUser)
                seen_.push_back({m.message, m.wParam, m.lParam, std::chrono::steady_clock::now()});
            return true;
        });
        pilo_ = Window::Create(WindowOptions{u"Pilo"},
                               [this](Window&, const WindowMessage& m, int32_t&) {
                                   if (m.message == kWmCopyData && m.copyData)
                                       notices_.push_back(m.copyData->dwData);
                                   return true;
                               });
        ASSERT_TRUE(listener_ && pilo_);
        testing::CopyDashviewProgram(DASHVIEW_BIN_DIR, dir_.File("app"));
        line_ = dir_.File("ttyTRIP");
        Registry("");
    }
    void TearDown() override {
        listener_.reset();
        pilo_.reset();
    }

    // The registry file: COM4: is the pty; extra holds more keys.
    void Registry(const std::string& extra) {
        dir_.Write("registry.reg", testing::SerialPortRegistry("COM4:", line_) + extra);
    }

    std::unique_ptr<ChildProcess> StartDashview(const std::string& log = "dashview.log",
                                                std::vector<std::string> env = {},
                                                std::vector<std::string> args = {}) {
        auto program = std::make_unique<ChildProcess>();
        env.insert(env.end(),
                   {"QT_QPA_PLATFORM=offscreen", "DASHVIEW_MESSAGEBOX=log",
                    "DASHVIEW_TIME_SCALE=" + std::string(kTimeScale),
                    "DASHVIEW_REGISTRY=" + dir_.File("registry.reg"),
                    "DBUS_SESSION_BUS_ADDRESS=" + address_, "XDG_RUNTIME_DIR=" + dir_.Path()});
        args.insert(args.begin(), program_.empty() ? dir_.File("app/Dashview") : program_);
        EXPECT_TRUE(program->Start(args, env, dir_.File(log)));
        return program;
    }

    std::unique_ptr<ChildProcess> StartBoard(int model, const std::string& script = "") {
        auto board = std::make_unique<ChildProcess>();
        std::vector<std::string> argv{
            TRIPSIM, "--pty", line_, "--model", std::to_string(model), "--board-version", "1.00A"};
        if (!script.empty()) {
            dir_.Write("scenario.trip", script);
            argv.insert(argv.end(), {"--script", dir_.File("scenario.trip"), "--stay"});
        }
        EXPECT_TRUE(board->Start(argv, {}, dir_.File("board.log")));
        EXPECT_TRUE(testing::WaitUntil(kWait, [&] {
            struct stat info {};
            return lstat(line_.c_str(), &info) == 0;
        }));
        return board;
    }

    // Delivers this program's messages until cond holds.
    bool PumpFor(const std::function<bool()>& cond, uint32_t ms = kWait) {
        return PumpUntil(cond, ms);
    }
    void PumpWhile(uint32_t ms) {
        PumpUntil([] { return false; }, ms);
    }

    std::vector<WParam> Answers() const {
        std::vector<WParam> answers;
        for (const Received& r : seen_)
            if (r.message == kWmCarInfoMsg) answers.push_back(r.wParam);
        return answers;
    }
    bool TitleExists(const char16_t* title) { return static_cast<bool>(FindWindow(title)); }

    static inline TempDir* busDir_ = nullptr;
    static inline PrivateBus* bus_ = nullptr;
    static inline std::string address_;
    static inline bool running_ = false;
    static inline AppMessageIds ids_;

    TempDir dir_;
    std::string program_;  // the program started; empty: app/Dashview
    std::string line_;
    std::vector<Received> seen_;
    std::vector<uint64_t> notices_;
    std::unique_ptr<Window> listener_, pilo_;
};

inline size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace dashview::shell_test
