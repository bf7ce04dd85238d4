// Messages between two real programs on a private message bus: this test program (Qt backend)
// and window_peer, each with top-level windows of its own.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <memory>

#include "platform/debug_print.h"
#include "platform/named_mutex.h"
#include "platform/wide_format.h"
#include "platform/window.h"
#include "platform/window_system.h"
#include "support/process_harness.h"

namespace dashview {
namespace {

using testing::ChildProcess;
using testing::PrivateBus;
using testing::TempDir;

constexpr uint32_t kWait = 10000;  // real ms; only reached when something is broken

// A private dbus-daemon, and this program's window system connected to it.
class TwoPrograms : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new TempDir();
        bus_ = new PrivateBus(dir_->Path(), kWait);
        address_ = bus_->Address();
        bus_->UseAsSessionBus();
        setenv("XDG_RUNTIME_DIR", dir_->Path().c_str(), 1);  // the named mutexes of this run
        running_ = bus_->Ok() && StartWindowSystem(WindowBackend::Qt);
    }
    static void TearDownTestSuite() {
        StopWindowSystem();
        delete bus_;
        delete dir_;
    }
    void SetUp() override {
        ASSERT_TRUE(running_);
        ASSERT_TRUE(MessageBusConnected());
    }

    // Starts window_peer in a mode; waits for its first line when it makes a window.
    std::unique_ptr<ChildProcess> Peer(const std::vector<std::string>& args,
                                       bool waitReady = true) {
        auto peer = std::make_unique<ChildProcess>();
        std::vector<std::string> argv{WINDOW_PEER};
        argv.insert(argv.end(), args.begin(), args.end());
        std::string log = dir_->File("peer" + std::to_string(++peers_) + ".log");
        EXPECT_TRUE(peer->Start(
            argv, {"QT_QPA_PLATFORM=offscreen", "DBUS_SESSION_BUS_ADDRESS=" + address_}, log));
        if (waitReady) {
            EXPECT_TRUE(peer->WaitForOutput("ready\n", kWait)) << peer->Output();
        }
        return peer;
    }
    // dbus-send, as an integrator would use it.
    int DbusSend(const std::vector<std::string>& args) {
        ChildProcess tool;
        std::vector<std::string> argv{"/usr/bin/dbus-send", "--bus=" + address_};
        argv.insert(argv.end(), args.begin(), args.end());
        tool.Start(argv, {}, dir_->File("dbus-send.log"));
        return tool.Wait(kWait);
    }

    static TempDir* dir_;
    static PrivateBus* bus_;
    static std::string address_;
    static bool running_;
    static inline int peers_ = 0;  // a fresh log file for every child
};

TempDir* TwoPrograms::dir_ = nullptr;
PrivateBus* TwoPrograms::bus_ = nullptr;
std::string TwoPrograms::address_;
bool TwoPrograms::running_ = false;

struct Received {
    MessageId message;
    WParam wParam;
    LParam lParam;
};

std::unique_ptr<Window> RecordingWindow(const char16_t* title, std::vector<Received>& into) {
    return Window::Create(WindowOptions{title}, [&into](Window&, const WindowMessage& m, int32_t&) {
        if (m.message != kWmPaint) into.push_back({m.message, m.wParam, m.lParam});
        return true;
    });
}

bool Has(const std::vector<Received>& seen, MessageId message, WParam wParam) {
    for (const Received& r : seen) {
        if (r.message == message && r.wParam == wParam) return true;
    }
    return false;
}

TEST_F(TwoPrograms, RegisteredBroadcastTravelsByName) {
    std::vector<Received> seen;
    auto trip = RecordingWindow(u"TRIP", seen);
    auto peer = Peer({"receiver", "Pilo"});
    const MessageId popup = RegisterWindowMessage(u"WM_TRIP_POPUP");
    ASSERT_TRUE(Broadcast(popup, 1, 0));
    ASSERT_TRUE(Broadcast(popup, 0, 1));
    EXPECT_TRUE(peer->WaitForOutput("got WM_TRIP_POPUP 1 0\ngot WM_TRIP_POPUP 0 1\n", kWait))
        << peer->Output();
    PumpUntil([&] { return seen.size() >= 2; }, kWait);
    EXPECT_TRUE(Has(seen, popup, 1)) << "the sender's own window receives it too";
    EXPECT_TRUE(Has(seen, popup, 0));
    EXPECT_EQ(seen.size(), 2u) << "once each: the bus does not bring it back a second time";

    // And the other way: the peer's broadcast arrives here under this program's number.
    auto sender = Peer({"broadcast", "WM_TRIP_POPUP", "1", "-7"}, false);
    EXPECT_EQ(sender->Wait(kWait), 0);
    EXPECT_TRUE(PumpUntil([&] { return Has(seen, popup, 1) && seen.back().lParam == -7; }, kWait));
}

TEST_F(TwoPrograms, FixedNumberBroadcastIsAnswered) {
    std::vector<Received> seen;
    auto bootpick = RecordingWindow(u"BOOTPICK", seen);
    auto peer = Peer({"receiver", "TRIP"});
    ASSERT_TRUE(Broadcast(2024, 6, 0));
    EXPECT_TRUE(PumpUntil([&] { return Has(seen, 2025, 1); }, kWait)) << peer->Output();
    EXPECT_TRUE(peer->WaitForOutput("got 2024 6\n", kWait));
}

TEST_F(TwoPrograms, FindWindowSeesTheOtherProgramsTitlesExactly) {
    auto peer = Peer({"receiver", "Pilo"});
    WindowRef pilo = FindWindow(u"Pilo");
    EXPECT_TRUE(pilo);
    EXPECT_FALSE(pilo.IsLocal());
    EXPECT_FALSE(FindWindow(u"pilo"));
    EXPECT_FALSE(FindWindow(u"Pilot"));
    EXPECT_FALSE(FindWindow(u"TRIP_KES"));
}

TEST_F(TwoPrograms, CopyDataReachesTheWindowTitledPilo) {
    auto peer = Peer({"receiver", "Pilo"});
    int32_t result = 0;
    ASSERT_TRUE(SendCopyData(FindWindow(u"Pilo"), 1325, {}, &result));
    EXPECT_EQ(result, 1325);
    EXPECT_TRUE(peer->WaitForOutput("copydata 1325 \n", kWait));
    const uint8_t bytes[] = {'h', 'i', 'd', 'e'};
    ASSERT_TRUE(SendCopyData(FindWindow(u"Pilo"), 7, bytes, &result));
    EXPECT_EQ(result, 1329);
    EXPECT_TRUE(peer->WaitForOutput("copydata 7 hide\n", kWait));
    EXPECT_EQ(peer->Output().find("not on the UI thread"), std::string::npos)
        << "calls from the bus reach the window procedure on the UI thread";
}

TEST_F(TwoPrograms, CloseIsPostedToAWindowByTitle) {
    auto peer = Peer({"receiver", "TRIP_KES"});
    WindowRef kes = FindWindow(u"TRIP_KES");
    ASSERT_TRUE(kes);
    ASSERT_TRUE(kes.PostMessage(kWmClose, 0, 0));
    EXPECT_EQ(peer->Wait(kWait), 0);
    EXPECT_NE(peer->Output().find("destroyed\n"), std::string::npos);
    EXPECT_TRUE(testing::WaitUntil(kWait, [] { return !FindWindow(u"TRIP_KES"); }))
        << "the name goes with the window";
}

TEST_F(TwoPrograms, SecondInstanceBringsTheFirstToTheForeground) {
    auto first = Peer({"single", "TRIP"});
    auto second = Peer({"single", "TRIP"}, false);
    EXPECT_EQ(second->Wait(kWait), 0) << second->Output();
    EXPECT_NE(second->Output().find("already running\nfound\n"), std::string::npos);
    EXPECT_TRUE(first->WaitForOutput("activated\n", kWait));

    // A first instance that is there but has no window of that title: nothing to bring up.
    NamedMutex held(u"TRIP_KES");
    ASSERT_TRUE(held.Owned());
    auto third = Peer({"single", "TRIP_KES"}, false);
    EXPECT_EQ(third->Wait(kWait), 1);
    EXPECT_NE(third->Output().find("already running\nnot found\n"), std::string::npos);
}

TEST_F(TwoPrograms, MessagesFromOutsideAreIgnoredWhenUnknownOrOutOfRange) {
    auto peer = Peer({"receiver", "Pilo"});
    const std::string call = "--type=method_call", dest = "--dest=org.dashview.Window.Pilo";
    const std::string post = "org.dashview.Window1.Post";
    // Unknown name, a name with a number, a system message number, a registered-range number
    // without a name, a number far out of range, the wrong argument types, an unknown method.
    DbusSend({call, dest, "/org/dashview/Window", post, "string:NO_SUCH_MESSAGE", "uint32:0",
              "uint32:1", "int32:0"});
    DbusSend({call, dest, "/org/dashview/Window", post, "string:WM_TRIP_POPUP", "uint32:5",
              "uint32:1", "int32:0"});
    DbusSend(
        {call, dest, "/org/dashview/Window", post, "string:", "uint32:2", "uint32:0", "int32:0"});
    DbusSend({call, dest, "/org/dashview/Window", post, "string:", "uint32:49153", "uint32:0",
              "int32:0"});
    DbusSend({call, dest, "/org/dashview/Window", post, "string:", "uint32:4000000000", "uint32:0",
              "int32:0"});
    DbusSend({call, dest, "/org/dashview/Window", post, "int32:5"});
    DbusSend({call, dest, "/org/dashview/Window", "org.dashview.Window1.Explode"});
    DbusSend({"--type=signal", "/org/dashview/Broadcast", "org.dashview.Broadcast1.Message",
              "string:NO_SUCH_MESSAGE", "uint32:0", "uint32:1", "int32:0"});
    DbusSend({"--type=signal", "/org/dashview/Broadcast", "org.dashview.Broadcast1.Message",
              "string:", "uint32:1"});
    // A good one last: it arrives, and nothing before it did.
    DbusSend({call, dest, "/org/dashview/Window", post, "string:WM_TRIP_POPUP", "uint32:0",
              "uint32:1", "int32:1"});
    DbusSend({"--type=signal", "/org/dashview/Broadcast", "org.dashview.Broadcast1.Message",
              "string:", "uint32:2025", "uint32:2", "int32:0"});
    ASSERT_TRUE(peer->WaitForOutput("got 2025 2 0\n", kWait)) << peer->Output();
    const std::string out = peer->Output();
    EXPECT_EQ(out.find("got"), out.find("got WM_TRIP_POPUP 1 1\n")) << out;
    EXPECT_NE(out.find("Bus message ignored (name=\"NO_SUCH_MESSAGE\", number=0)"),
              std::string::npos);
    EXPECT_NE(out.find("Bus message ignored (name=\"\", number=2)"), std::string::npos);
    EXPECT_TRUE(peer->Running()) << "nothing of it is fatal";
}

TEST_F(TwoPrograms, InterfaceIsDescribedToIntegrators) {
    auto peer = Peer({"receiver", "Pilo"});
    ChildProcess tool;
    std::string log = dir_->File("introspect.log");
    tool.Start({"/usr/bin/dbus-send", "--bus=" + address_, "--print-reply",
                "--dest=org.dashview.Window.Pilo", "/org/dashview/Window",
                "org.freedesktop.DBus.Introspectable.Introspect"},
               {}, log);
    ASSERT_EQ(tool.Wait(kWait), 0) << tool.Output();
    std::string xml = tool.Output();
    for (const char* part : {"org.dashview.Window1", "name=\"Post\"", "name=\"CopyData\"",
                             "type=\"ay\"", "name=\"Activate\""}) {
        EXPECT_NE(xml.find(part), std::string::npos) << part << "\n" << xml;
    }
}

TEST_F(TwoPrograms, CopyDataToAReceiverThatNeverAnswersTimesOut) {
    auto peer = Peer({"receiver", "Pilo"});
    WindowRef pilo = FindWindow(u"Pilo");
    ASSERT_TRUE(pilo);
    kill(peer->Pid(), SIGSTOP);
    std::vector<std::u16string> lines;
    SetDebugSink([&](std::u16string_view line) { lines.emplace_back(line); });
    auto start = std::chrono::steady_clock::now();
    bool answered = SendCopyData(pilo, 1325, {}, nullptr, 300);
    auto took = std::chrono::steady_clock::now() - start;
    SetDebugSink(nullptr);
    kill(peer->Pid(), SIGCONT);
    EXPECT_FALSE(answered);
    EXPECT_GE(took, std::chrono::milliseconds(250));
    EXPECT_LT(took, std::chrono::milliseconds(5000));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Utf16ToUtf8(lines[0]),
              "WM_COPYDATA to Pilo got no answer (org.freedesktop.DBus.Error.NoReply)\r\n");
}

}  // namespace
}  // namespace dashview
