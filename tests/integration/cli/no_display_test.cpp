// Both programs on an X display that does not answer: one line naming the display and status
// 1 (the "no window system" status), never the abort of Qt's X11 plugin. The displays are
// TCP ones on ports of this test's own, so that no other test's X server can be hit: a port
// bound and never listened on refuses, one that listens accepts and closes at once. A real X
// server of the test's own (Xvfb, display chosen by itself) shows that the try itself does no
// harm.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "run_program.h"
#include "support/process_harness.h"

namespace dashview::testing {
namespace {

// A TCP port on 127.0.0.1 held by this test; Display() names it as X display 127.0.0.1:N
// (X servers listen on 6000 + N). Listening, every connection is accepted and closed.
class DisplayPort {
  public:
    explicit DisplayPort(bool listen) {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The kernel's ephemeral ports start far above 6000, so every port it gives is a display.
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            return;
        socklen_t size = sizeof address;
        if (getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) return;
        port_ = ntohs(address.sin_port);
        if (listen && ::listen(fd_, 8) == 0) acceptor_ = std::thread([this] { AcceptAndClose(); });
    }
    ~DisplayPort() {
        stop_ = true;
        if (acceptor_.joinable()) acceptor_.join();
        if (fd_ >= 0) close(fd_);
    }
    bool Ok() const { return port_ > 6000; }
    std::string Display() const { return "127.0.0.1:" + std::to_string(port_ - 6000); }
    int accepted() const { return accepted_; }

  private:
    void AcceptAndClose() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            ++accepted_;
            close(client);
        }
    }
    int fd_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    std::atomic<bool> stop_{false};
    std::atomic<int> accepted_{0};
};

struct Program {
    const char* name;
    const char* path;
};
const Program kPrograms[] = {{"Dashview", DASHVIEW}, {"Bootpick", BOOTPICK}};

class NoDisplay : public ::testing::Test {
  protected:
    // env: BaseEnvironment plus these entries; every run ends within the limit by itself.
    ProgramRun Run(const Program& program, const std::vector<std::string>& extra) {
        std::vector<std::string> env = BaseEnvironment(dir_.Path());
        env.insert(env.end(), extra.begin(), extra.end());
        env.push_back("DASHVIEW_STATE_DIR=" + dir_.Path());
        return RunProgram({program.path}, env, dir_.Path(), 60000);
    }
    TempDir dir_;
};

TEST_F(NoDisplay, ARefusingDisplayIsOneLineAndStatus1WithXcbNamedOrChosenByQt) {
    DisplayPort refusing(false);
    ASSERT_TRUE(refusing.Ok());
    const std::vector<std::vector<std::string>> environments = {
        {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + refusing.Display()},
        {"DISPLAY=" + refusing.Display()},  // no platform named: Qt would take X11
        {"QT_QPA_PLATFORM=xcb:nomitshm", "DISPLAY=" + refusing.Display()},
    };
    for (const Program& program : kPrograms) {
        for (const auto& env : environments) {
            SCOPED_TRACE(std::string(program.name) + " with " + env.front());
            ProgramRun run = Run(program, env);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, std::string(program.name) + ": cannot open display \"" +
                                   refusing.Display() + "\"\r\n");
            EXPECT_EQ(run.out, "");
        }
    }
}

TEST_F(NoDisplay, AServerThatAcceptsAndClosesIsOneLineAndStatus1) {
    DisplayPort closing(true);
    ASSERT_TRUE(closing.Ok());
    for (const Program& program : kPrograms) {
        int before = closing.accepted();
        ProgramRun run = Run(program, {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + closing.Display()});
        EXPECT_EQ(run.status, 1) << program.name;
        EXPECT_EQ(run.err, std::string(program.name) + ": cannot open display \"" +
                               closing.Display() + "\"\r\n");
        EXPECT_GT(closing.accepted(), before) << "the program never reached the server";
    }
}

TEST_F(NoDisplay, NoDisplayNamedOrNoSuchSocketUnderXcbIsOneLineAndStatus1) {
    std::string missingSocket = "unix:" + dir_.File("no-such-socket");
    for (const Program& program : kPrograms) {
        ProgramRun unset = Run(program, {"QT_QPA_PLATFORM=xcb"});
        EXPECT_EQ(unset.status, 1) << program.name;
        EXPECT_EQ(unset.err,
                  std::string(program.name) + ": cannot open display (DISPLAY is not set)\r\n");

        ProgramRun missing = Run(program, {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + missingSocket});
        EXPECT_EQ(missing.status, 1) << program.name;
        std::string prefix =
            std::string(program.name) + ": cannot open display \"" + missingSocket + "\"";
        EXPECT_EQ(missing.err.rfind(prefix, 0), 0u) << missing.err;
        EXPECT_EQ(missing.err.find('\n'), missing.err.size() - 1) << missing.err;
    }
}

// An X server ends (with -terminate; without it, it resets) when its last client leaves: the
// program's own try of the display must not be that client while Qt connects. Bootpick, with
// "no trip board" (255) stored, opens the display, starts nothing and ends with 0.
TEST_F(NoDisplay, AServerThatEndsWithItsLastClientStillTakesTheProgram) {
    std::string number = dir_.File("display");
    ChildProcess x;
    ASSERT_TRUE(x.Start(
        {"/bin/sh", "-c",
         "exec Xvfb -terminate -displayfd 3 -screen 0 800x480x24 -nolisten tcp 3>" + number},
        {}, dir_.File("xvfb.log")));
    ASSERT_TRUE(WaitUntil(60000, [&] {
        return dir_.Read("display").find('\n') != std::string::npos;
    })) << x.Output();
    std::string display = ":" + dir_.Read("display").substr(0, dir_.Read("display").find('\n'));
    std::filesystem::copy_file(BOOTPICK, dir_.File("Bootpick"));
    dir_.Write("Trip.dat", std::string(1, '\xFF'));
    std::string path = dir_.File("Bootpick");
    // A bus of the test's own: without one, the bus library would launch a session bus.
    PrivateBus bus(dir_.Path());
    ASSERT_TRUE(bus.Ok());
    ProgramRun run = Run({"Bootpick", path.c_str()}, {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + display,
                                                      "DBUS_SESSION_BUS_ADDRESS=" + bus.Address()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("could not connect"), std::string::npos) << run.err;
}

// What a user asks of the command line is answered before any window system is tried.
TEST_F(NoDisplay, HelpAndVersionNeedNoDisplay) {
    DisplayPort refusing(false);
    ASSERT_TRUE(refusing.Ok());
    for (const char* argument : {"--help", "--version"}) {
        std::vector<std::string> env = BaseEnvironment(dir_.Path());
        env.insert(env.end(), {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + refusing.Display()});
        ProgramRun run = RunProgram({DASHVIEW, argument}, env, dir_.Path());
        EXPECT_EQ(run.status, 0) << argument;
        EXPECT_EQ(run.err, "") << argument;
        EXPECT_EQ(
            run.out.rfind(argument == std::string("--help") ? "usage: Dashview" : "Dashview ", 0),
            0u);
    }
}

// Offscreen runs stay as they were: the display is not tried. Bootpick, from a folder of its
// own with the choice "no trip board" (255) stored, starts nothing and ends with 0.
TEST_F(NoDisplay, OffscreenNeverTriesTheDisplay) {
    DisplayPort refusing(false);
    ASSERT_TRUE(refusing.Ok());
    std::filesystem::copy_file(BOOTPICK, dir_.File("Bootpick"));
    dir_.Write("Trip.dat", std::string(1, '\xFF'));
    Program copy{"Bootpick", nullptr};
    std::string path = dir_.File("Bootpick");
    copy.path = path.c_str();
    PrivateBus bus(dir_.Path());
    ASSERT_TRUE(bus.Ok());
    std::string address = "DBUS_SESSION_BUS_ADDRESS=" + bus.Address();
    for (const std::vector<std::string>& env :
         {std::vector<std::string>{"QT_QPA_PLATFORM=offscreen", "DISPLAY=" + refusing.Display()},
          std::vector<std::string>{}}) {
        std::vector<std::string> withBus = env;
        withBus.push_back(address);
        ProgramRun run = Run(copy, withBus);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err.find("cannot open display"), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace dashview::testing
