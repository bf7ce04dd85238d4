// The real Dashview among peers that misbehave: messages far larger than any program sends,
// floods of posts, a navigation program that has stopped, a peer that took Dashview's name
// first, and a system bus whose policy decides who may own the window names.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "integration/shell/head_unit.h"

namespace dashview::shell_test {
namespace {

using Clock = std::chrono::steady_clock;

struct Sent {
    int status;
    std::string output;
};

class HostilePeers : public HeadUnit {
  protected:
    // bus_sender with args on the test's bus; this program's windows (the listener, "Pilo")
    // go on taking their messages until it ends.
    Sent Send(const std::vector<std::string>& args) {
        ChildProcess sender;
        std::vector<std::string> argv{BUS_SENDER, address_};
        argv.insert(argv.end(), args.begin(), args.end());
        std::string log = dir_.File("sender" + std::to_string(++senders_) + ".log");
        EXPECT_TRUE(sender.Start(argv, {}, log));
        PumpFor([&] { return !sender.Running(); }, 60000);
        return {sender.Wait(0), sender.Output()};
    }

    // Dashview with a board of that model, up and reachable by its name.
    std::unique_ptr<ChildProcess> StartLinked(int model, const std::string& script = "") {
        board_ = StartBoard(model, script);
        auto program = StartDashview();
        EXPECT_TRUE(PumpFor([&] { return TitleExists(u"TRIP"); })) << program->Output();
        EXPECT_TRUE(program->WaitForOutput("Loading success.", kWait)) << program->Output();
        return program;
    }

    size_t Seen(MessageId message) const {
        size_t n = 0;
        for (const Received& r : seen_) n += r.message == message;
        return n;
    }

    std::unique_ptr<ChildProcess> board_;
    int senders_ = 0;
};

// Resident memory of a process in kB.
long ResidentKb(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 16, '\n');
    }
    return -1;
}

TEST_F(HostilePeers, MessagesOfAnySizeLeaveItHearingTheNextOne) {
    auto program = StartLinked(4);
    // A broadcast with a 70 MB name, a CopyData of 64 MiB (the most one bus array holds) and a
    // CopyData call of 70 MB with an extra array: each is refused, none ends the listening.
    EXPECT_EQ(Send({"signal", "70000000"}).status, 0);
    EXPECT_EQ(Send({"copydata", "TRIP", "67108864"}).output,
              "error org.freedesktop.DBus.Error.LimitsExceeded\n");
    EXPECT_EQ(Send({"copydata", "TRIP", "35000000", "35000000"}).output,
              "error org.freedesktop.DBus.Error.InvalidSignature\n");
    EXPECT_EQ(Send({"copydata", "TRIP", "65536"}).output, "reply 0\n");
    std::string out = program->Output();
    EXPECT_EQ(Count(out, "Bus message ignored (a name of 70000000 units, number=0)\r\n"), 1u)
        << out;
    EXPECT_EQ(Count(out, "CopyData of 67108864 bytes refused (at most 65536)\r\n"), 1u) << out;
    EXPECT_EQ(Count(out, "Bus message ignored (name=\"CopyData(tayay)\", number=0)\r\n"), 1u);

    // Broadcasts still arrive: a request to hide gives "Pilo" its notice.
    ASSERT_TRUE(Broadcast(ids_.tripShow, 0, 0));
    EXPECT_TRUE(PumpFor([&] { return !notices_.empty(); })) << program->Output();
    // And posts: WM_CLOSE ends the program.
    EXPECT_EQ(Send({"post", "TRIP", "", "16", "0", "1"}).status, 0);
    EXPECT_EQ(program->Wait(kWait), 0) << program->Output();
}

TEST_F(HostilePeers, AStoppedNavigationProgramHoldsNothingUp) {
    pilo_.reset();  // the navigation program of this test is a process of its own
    // This program's "Pilo" gives its name up when its connection has closed, a moment later;
    // until then the name is not free for the navigation program (nor gone for FindWindow).
    ASSERT_TRUE(PumpFor([&] { return !TitleExists(u"Pilo"); }));
    ChildProcess navigation;
    ASSERT_TRUE(
        navigation.Start({PILO},
                         {"QT_QPA_PLATFORM=offscreen", "DBUS_SESSION_BUS_ADDRESS=" + address_,
                          "XDG_RUNTIME_DIR=" + dir_.Path()},
                         dir_.File("pilo.log")));
    ASSERT_TRUE(PumpFor([&] { return TitleExists(u"Pilo"); })) << navigation.Output();
    ASSERT_EQ(kill(navigation.Pid(), SIGSTOP), 0);

    // 300 hard keys at line rate while 50 hides each owe "Pilo" a notice.
    auto program = StartLinked(4,
                               "expect request within 10000ms\nwait 300ms\n"
                               "repeat 300\nkey 1\nwait 5ms\nend\n");
    ASSERT_TRUE(PumpFor([&] { return Seen(ids_.volumeUp) > 0; })) << program->Output();
    for (int hide = 0; hide < 50; ++hide) ASSERT_TRUE(Broadcast(ids_.tripShow, 0, 0));
    EXPECT_TRUE(PumpFor([&] { return Seen(ids_.volumeUp) == 300; }))
        << Seen(ids_.volumeUp) << " of 300 keys decoded\n"
        << program->Output();
    PumpWhile(200);
    EXPECT_EQ(Seen(ids_.volumeUp), 300u);

    // The notices waited on the bus, and reach it once it runs again.
    ASSERT_EQ(kill(navigation.Pid(), SIGCONT), 0);
    EXPECT_TRUE(testing::WaitUntil(kWait, [&] {
        return Count(navigation.Output(), "copydata 1325") == 50;
    })) << navigation.Output();
    program->Kill(SIGTERM);
    EXPECT_EQ(program->Wait(kWait), 0) << program->Output();
    navigation.Kill(SIGTERM);
}

// Each flood is 100,000 posts; after each, a ping (a CopyData, answered by the window
// procedure behind everything queued before it) comes back within a second, and the memory
// stays bounded. An unbounded queue grew by about 146 MB here; a bounded one grows by 1 to
// 4 MB on a quiet machine (the figures of the README's robustness table), but on a machine busy
// on every core the bus thread's allocator keeps more of what it read, so the bound held here
// is 24 MB: far below the fault, and not a measure of the 10 MB goal.
TEST_F(HostilePeers, FloodsOfPostsAreBoundedAndItAnswersAtOnceAfterwards) {
    auto program = StartLinked(8);
    // The test screen once, so that what it loads and draws is there before the count starts.
    ASSERT_EQ(Send({"post", "TRIP", "", "1106", "0", "1"}).status, 0);
    ASSERT_EQ(Send({"copydata", "TRIP", "0"}).output, "reply 0\n");
    const long before = ResidentKb(program->Pid());
    struct Flood {
        const char* name;
        const char* number;
    };
    for (const Flood& flood : {Flood{"", "1106"}, Flood{"WM_SH_TRIPSHOW", "0"}}) {
        SCOPED_TRACE(std::string(flood.name) + flood.number);
        ASSERT_EQ(Send({"post", "TRIP", flood.name, flood.number, "0", "100000"}).status, 0);
        const auto floodEnd = Clock::now();
        EXPECT_EQ(Send({"copydata", "TRIP", "0"}).output, "reply 0\n");
        const auto answered = Clock::now() - floodEnd;
        const long after = ResidentKb(program->Pid());
#ifndef DASHVIEW_SANITIZED
        EXPECT_LT(answered, std::chrono::seconds(1));
        EXPECT_LT(after - before, 24 * 1024) << before << " kB before, " << after << " kB after";
#endif
        std::printf(
            "after 100000 posts of %s%s: resident %ld kB (%ld kB before), ping answered "
            "%lld ms after the flood\n",
            flood.name, flood.number, after, before,
            static_cast<long long>(
                std::chrono::duration_cast<std::chrono::milliseconds>(answered).count()));
    }
    program->Kill(SIGTERM);
    EXPECT_EQ(program->Wait(kWait), 0) << program->Output();
}

TEST_F(HostilePeers, ANameTakenFirstIsReportedWithItsOwner) {
    auto impostor = Window::Create(WindowOptions{u"TRIP"}, nullptr);
    ASSERT_TRUE(impostor);
    board_ = StartBoard(4);
    auto program = StartDashview();
    const std::string line = "Bus name org.dashview.Window.TRIP is taken by :";
    ASSERT_TRUE(program->WaitForOutput(line, kWait)) << program->Output();
    std::string out = program->Output();
    std::string rest = out.substr(out.find(line) + line.size());
    EXPECT_NE(
        rest.find(" (pid " + std::to_string(getpid()) + "): the window is reachable only here\r\n"),
        std::string::npos)
        << out;
    program->Kill(SIGTERM);
    EXPECT_EQ(program->Wait(kWait), 0) << program->Output();
}

// A system bus as the head unit has it: no one may own a name unless a policy says so, and the
// shipped policy for the window names, with the Dashview user replaced by the one given.
class SystemBus {
  public:
    SystemBus(const TempDir& dir, const std::string& user) {
        std::ifstream shipped(SYSTEM_BUS_POLICY);
        std::string policy((std::istreambuf_iterator<char>(shipped)), {});
        const std::string configured = "user=\"" + std::string(DASHVIEW_USER) + "\"";
        size_t at = policy.find(configured);
        EXPECT_NE(at, std::string::npos) << policy;
        if (at != std::string::npos) policy.replace(at, configured.size(), "user=\"" + user + "\"");
        dir.Write("system.d.conf", policy);
        address_ = "unix:path=" + dir.File("system_bus");
        dir.Write("system.conf",
                  "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                  "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                  "<busconfig><type>system</type><listen>" +
                      address_ +
                      "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                      "<allow user=\"*\"/><deny own=\"*\"/><deny send_type=\"method_call\"/>"
                      "<allow send_type=\"signal\"/>"
                      "<allow send_requested_reply=\"true\" send_type=\"method_return\"/>"
                      "<allow send_requested_reply=\"true\" send_type=\"error\"/>"
                      "<allow receive_type=\"method_call\"/><allow receive_type=\"method_return\"/>"
                      "<allow receive_type=\"error\"/><allow receive_type=\"signal\"/>"
                      "<allow send_destination=\"org.freedesktop.DBus\" "
                      "send_interface=\"org.freedesktop.DBus\"/>"
                      "</policy><include>" +
                      dir.File("system.d.conf") + "</include></busconfig>\n");
        EXPECT_TRUE(
            daemon_.Start({"/usr/bin/dbus-daemon", "--config-file=" + dir.File("system.conf"),
                           "--nofork", "--nopidfile"},
                          {}, dir.File("system_bus.log")));
        EXPECT_TRUE(testing::WaitUntil(
            kWait, [&] { return access(dir.File("system_bus").c_str(), F_OK) == 0; }));
    }
    ~SystemBus() {
        daemon_.Kill(SIGTERM);
        daemon_.Wait(kWait);
    }
    const std::string& Address() const { return address_; }

  private:
    ChildProcess daemon_;
    std::string address_;
};

TEST_F(HostilePeers, OnTheSystemBusOnlyTheDashviewUserOwnsWindowNames) {
    const std::string self = getpwuid(getuid())->pw_name;
    for (const std::string& user : {std::string("nobody"), self}) {
        SCOPED_TRACE(user);
        TempDir busDir;
        SystemBus system(busDir, user);
        board_ = StartBoard(4);
        auto program =
            StartDashview("dashview-" + user + ".log",
                          {"DASHVIEW_BUS=system", "DBUS_SYSTEM_BUS_ADDRESS=" + system.Address()});
        ASSERT_TRUE(program->WaitForOutput("+++Execute Dashview.exe+++", kWait));
        // Whether the name has an owner, as an integrator would ask.
        auto owned = [&] {
            ChildProcess tool;
            tool.Start({"/usr/bin/dbus-send", "--bus=" + system.Address(), "--print-reply",
                        "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                        "org.freedesktop.DBus.NameHasOwner", "string:org.dashview.Window.TRIP"},
                       {}, busDir.File("owner.log"));
            tool.Wait(kWait);
            return tool.Output().find("boolean true") != std::string::npos;
        };
        if (user == self) {
            EXPECT_TRUE(testing::WaitUntil(kWait, owned)) << program->Output();
            EXPECT_EQ(Count(program->Output(), "Bus name"), 0u) << program->Output();
        } else {
            EXPECT_TRUE(program->WaitForOutput(
                "Bus name org.dashview.Window.TRIP refused "
                "(org.freedesktop.DBus.Error.AccessDenied): the window is reachable only here\r\n",
                kWait))
                << program->Output();
            EXPECT_FALSE(owned());
        }
        program->Kill(SIGTERM);
        EXPECT_EQ(program->Wait(kWait), 0) << program->Output();
    }
}

// What another program of the head unit may send to Dashview's window on the system bus under
// the shipped policy: the window's methods, its properties and its description; any other
// method call is refused by the bus before it reaches Dashview.
TEST_F(HostilePeers, OnTheSystemBusEveryoneCallsTheWindowAndNothingElse) {
    const std::string self = getpwuid(getuid())->pw_name;
    TempDir busDir;
    SystemBus system(busDir, self);
    board_ = StartBoard(4);
    auto program =
        StartDashview("dashview-system.log",
                      {"DASHVIEW_BUS=system", "DBUS_SYSTEM_BUS_ADDRESS=" + system.Address()});
    ASSERT_TRUE(program->WaitForOutput("Loading success.", kWait)) << program->Output();
    int calls = 0;
    auto call = [&](const std::vector<std::string>& method) {
        ChildProcess tool;
        std::vector<std::string> argv{"/usr/bin/dbus-send", "--bus=" + system.Address(),
                                      "--print-reply", "--dest=org.dashview.Window.TRIP",
                                      "/org/dashview/Window"};
        argv.insert(argv.end(), method.begin(), method.end());
        tool.Start(argv, {}, busDir.File("call" + std::to_string(++calls) + ".log"));
        tool.Wait(kWait);
        return tool.Output();
    };
    const std::string denied = "org.freedesktop.DBus.Error.AccessDenied";
    struct Case {
        std::vector<std::string> method;
        bool allowed;
        const char* answer = nullptr;  // a part of the answer, where it matters
    };
    const Case cases[] = {
        {{"org.dashview.Window1.Post", "string:WM_SH_TRIPSHOW", "uint32:0", "uint32:1", "int32:0"},
         true},
        {{"org.dashview.Window1.Activate"}, true},
        {{"org.freedesktop.DBus.Introspectable.Introspect"}, true},
        {{"org.freedesktop.DBus.Properties.GetAll", "string:"}, true},
        // The board has answered (its model library is loaded): the status says linked.
        {{"org.freedesktop.DBus.Properties.Get", "string:org.dashview.Status1", "string:LinkUp"},
         true,
         "boolean true"},
        {{"org.freedesktop.DBus.Properties.Get", "string:org.dashview.Status1", "string:Model"},
         true,
         "byte 4"},
        {{"org.freedesktop.DBus.Peer.Ping"}, false},
        {{"org.dashview.Other1.Post", "string:WM_SH_TRIPSHOW", "uint32:0", "uint32:1", "int32:0"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method.front());
        const std::string out = call(c.method);
        if (c.allowed) {
            EXPECT_EQ(out.find(denied), std::string::npos) << out;
            EXPECT_NE(out.find("method return"), std::string::npos) << out;
            if (c.answer) {
                EXPECT_NE(out.find(c.answer), std::string::npos) << out;
            }
        } else {
            EXPECT_NE(out.find(denied), std::string::npos) << out;
        }
    }
    program->Kill(SIGTERM);
    EXPECT_EQ(program->Wait(kWait), 0) << program->Output();
}

}  // namespace
}  // namespace dashview::shell_test
