// The status of Dashview's link on the bus, as an integrator reads it: the properties of
// org.dashview.Status1 at the main window's object, asked for with busctl, and their
// PropertiesChanged signals as dbus-monitor sees them, over a whole life of the link: before
// the board answers, linked, the adapter pulled, another board on the line.
#include <gtest/gtest.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "integration/shell/head_unit.h"
#include "support/board_frames.h"

namespace dashview::shell_test {
namespace {

class StatusOnTheBus : public HeadUnit {
  protected:
    // What a command prints on standard output (its status in *status).
    static std::string Run(const std::string& command, int* status = nullptr) {
        std::string out;
        FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
        if (pipe == nullptr) return out;
        char buffer[512];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        int rc = pclose(pipe);
        if (status) *status = rc;
        while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
        return out;
    }
    std::string Busctl(const std::string& verb, const std::string& rest) const {
        return Run("busctl --address=" + address_ + " " + verb +
                   " org.dashview.Window.TRIP /org/dashview/Window " + rest);
    }
    // One property as busctl prints it ("b true", "y 8", "s \"1.00A\"", "t 3").
    std::string Property(const std::string& name) const {
        return Busctl("get-property", "org.dashview.Status1 " + name);
    }
    // Dashview in real time: its link checks give the test 9 s to read the values before the
    // board answers.
    std::unique_ptr<ChildProcess> StartInRealTime() {
        auto program = std::make_unique<ChildProcess>();
        EXPECT_TRUE(program->Start(
            {dir_.File("app/Dashview")},
            {"QT_QPA_PLATFORM=offscreen", "DASHVIEW_MESSAGEBOX=log", "DASHVIEW_TIME_SCALE=1",
             "DASHVIEW_REGISTRY=" + dir_.File("registry.reg"),
             "DBUS_SESSION_BUS_ADDRESS=" + address_, "XDG_RUNTIME_DIR=" + dir_.Path()},
            dir_.File("dashview.log")));
        return program;
    }
    static uint64_t NowUs() {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        return static_cast<uint64_t>(now.tv_sec) * 1000000u +
               static_cast<uint64_t>(now.tv_nsec) / 1000u;
    }
    static uint64_t Number(const std::string& printed) {
        return printed.size() > 2 ? std::stoull(printed.substr(2)) : ~0ull;
    }
    // The PropertiesChanged signals dbus-monitor printed, in order, each as its properties
    // "Name=value" (the value as dbus-monitor prints it: "boolean true", "byte 8") sorted by
    // name and joined by "; " (a dictionary has no order).
    static std::vector<std::string> Changes(const std::string& monitor) {
        std::vector<std::vector<std::string>> signals;
        std::string name;
        bool inSignal = false;
        size_t at = 0;
        while (at < monitor.size()) {
            size_t end = monitor.find('\n', at);
            if (end == std::string::npos) end = monitor.size();
            std::string line = monitor.substr(at, end - at);
            at = end + 1;
            if (line.rfind("signal ", 0) == 0 || line.rfind("method ", 0) == 0) {
                inSignal = line.find("member=PropertiesChanged") != std::string::npos;
                if (inSignal) signals.emplace_back();
                continue;
            }
            if (!inSignal) continue;
            const size_t first = line.find_first_not_of(' ');
            if (first == std::string::npos) continue;
            line = line.substr(first);
            if (line.rfind("string \"", 0) == 0 && name.empty() &&
                line != "string \"org.dashview.Status1\"") {
                name = line.substr(8, line.size() - 9);
            } else if (line.rfind("variant", 0) == 0 && !name.empty()) {
                const size_t value = line.find_first_not_of(' ', 7);
                signals.back().push_back(name + "=" + line.substr(value));
                name.clear();
            }
        }
        std::vector<std::string> changes;
        for (std::vector<std::string>& properties : signals) {
            std::sort(properties.begin(), properties.end());
            std::string joined;
            for (const std::string& p : properties) joined += (joined.empty() ? "" : "; ") + p;
            changes.push_back(joined);
        }
        return changes;
    }
};

TEST_F(StatusOnTheBus, LinkModelAndVersionAreReadAndSignalledRecordsOnlyRead) {
    auto monitor = std::make_unique<ChildProcess>();
    ASSERT_TRUE(monitor->Start(
        {"/usr/bin/dbus-monitor", "--address", address_,
         "type='signal',interface='org.freedesktop.DBus.Properties',member='PropertiesChanged'"},
        {}, dir_.File("monitor.log")));
    ASSERT_TRUE(testing::WaitUntil(kWait, [&] { return !monitor->Output().empty(); }));

    // A line on which no board answers yet.
    auto line = std::make_unique<PtyPair>(line_);
    ASSERT_TRUE(line->Ok());
    auto program = StartInRealTime();
    ASSERT_TRUE(PumpFor([&] { return TitleExists(u"TRIP"); })) << program->Output();
    ASSERT_TRUE(program->WaitForOutput("threadWatchCnt=1\r\n", kWait)) << program->Output();
    EXPECT_EQ(Property("LinkUp"), "b false");
    EXPECT_EQ(Property("Model"), "y 0");
    EXPECT_EQ(Property("BoardVersion"), "s \"\"");
    EXPECT_EQ(Property("RecordsDecoded"), "t 0");
    EXPECT_EQ(Property("LastRecordTime"), "t 0");
    // Read-only, and described beside the window's interface.
    int status = 0;
    Run("busctl --address=" + address_ +
            " set-property org.dashview.Window.TRIP /org/dashview/Window org.dashview.Status1 "
            "Model y 4",
        &status);
    EXPECT_NE(status, 0) << "a property could be set";
    const std::string introspection = Busctl("introspect", "");
    EXPECT_NE(introspection.find("org.dashview.Status1"), std::string::npos) << introspection;
    EXPECT_NE(introspection.find(".RecordsDecoded"), std::string::npos) << introspection;

    // The board answers (model 8, "2.10B"), then sends three volume records.
    const uint64_t before = NowUs();
    ASSERT_TRUE(line->Write(testing::Frame(0xA0, {0x08, '2', '.', '1', '0', 'B'})));
    ASSERT_TRUE(testing::WaitUntil(kWait, [&] { return Property("LinkUp") == "b true"; }))
        << program->Output();
    EXPECT_EQ(Property("Model"), "y 8");
    EXPECT_EQ(Property("BoardVersion"), "s \"2.10B\"");
    for (uint8_t volume : {10, 11, 12}) ASSERT_TRUE(line->Write(testing::Frame(0xA3, {volume})));
    ASSERT_TRUE(testing::WaitUntil(kWait, [&] { return Property("RecordsDecoded") == "t 4"; }))
        << Property("RecordsDecoded");
    const uint64_t last = Number(Property("LastRecordTime"));
    EXPECT_GE(last, before);
    EXPECT_LE(last, NowUs());

    // The adapter is pulled: the device hangs up.
    line.reset();
    ASSERT_TRUE(testing::WaitUntil(kWait, [&] { return Property("LinkUp") == "b false"; }))
        << program->Output();
    EXPECT_EQ(Property("Model"), "y 8") << "the last board's model stays";
    EXPECT_EQ(Property("RecordsDecoded"), "t 4");

    // Another board comes on the line: tripsim as model 6, version "1.00A".
    auto board = StartBoard(6);
    ASSERT_TRUE(testing::WaitUntil(kWait, [&] { return Property("LinkUp") == "b true"; }))
        << program->Output() << board->Output();
    EXPECT_EQ(Property("Model"), "y 6");
    EXPECT_EQ(Property("BoardVersion"), "s \"1.00A\"");
    EXPECT_EQ(Property("RecordsDecoded"), "t 5");

    ASSERT_TRUE(FindWindow(u"TRIP").PostMessage(kWmClose, 0, 0));
    EXPECT_EQ(program->Wait(kWait), 0) << program->Output();
    // Each change signalled once, in order; never the record count or the time.
    const std::vector<std::string> expected{"BoardVersion=string \"2.10B\"; Model=byte 8",
                                            "LinkUp=boolean true", "LinkUp=boolean false",
                                            "BoardVersion=string \"1.00A\"; Model=byte 6",
                                            "LinkUp=boolean true"};
    ASSERT_TRUE(testing::WaitUntil(kWait, [&] { return Changes(monitor->Output()).size() >= 5; }))
        << monitor->Output();
    EXPECT_EQ(Changes(monitor->Output()), expected) << monitor->Output();
}

}  // namespace
}  // namespace dashview::shell_test
