// ReadPortConfig over real registry files: every rule, in its order.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/debug_print.h"
#include "platform/program_files.h"
#include "platform/registry.h"
#include "platform/serial_port.h"
#include "platform/wide_format.h"
#include "shell/port_config.h"
#include "support/process_harness.h"

namespace dashview {
namespace {

struct PortCase {
    const char* name;
    const char* registry;  // the file's text after the header; nullptr: no file at all
    const char16_t* port;
    const char16_t* model;
    const char16_t* title;
};

const PortCase kCases[] = {
    {"QX-4100 wins over everything",
     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTREL]\n\"Device\"=\"QX-4100\"\n\"TP_PT\"=dword:00000001\n"
     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\NorthPlain\\Vane]\n\"MODELID\"=\"NP7\"\n"
     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\TRIP]\n\"COMPANY\"=\"ORVO\"\n",
     u"COM4:", u"QX-4100", u"TRIP"},
    {"QX-4000 with a suffix: seven units compared",
     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTREL]\n\"Device\"=\"QX-4000B\"\n\"TP_PT\"=dword:1\n",
     u"COM4:", u"QX-4000B", u"TRIP"},
    {"QX-400 is too short", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTREL]\n\"Device\"=\"QX-400\"\n",
     u"COM4:", u"QX-400", u"TRIP"},
    {"another device falls through to MODELID",
     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTREL]\n\"Device\"=\"QX-5000\"\n"
     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\NorthPlain\\Vane]\n\"MODELID\"=\"NP7\"\n",
     u"COM2:", u"NP7", u"TRIP"},
    {"no Device, MODELID present",
     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\NorthPlain\\Vane]\n\"MODELID\"=\"VANE-2\"\n"
     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\TRIP]\n\"COMPANY\"=\"ORVO\"\n",
     u"COM2:", u"VANE-2", u"TRIP"},
    {"COMPANY present", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\TRIP]\n\"COMPANY\"=\"ORVO\"\n", u"COM3:",
     u"ORVO", u"TRIP"},
    {"a Device stays the model when COMPANY decides",
     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTREL]\n\"Device\"=\"MOBILE-X\"\n"
     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\TRIP]\n\"COMPANY\"=\"ORVO\"\n",
     u"COM3:", u"ORVO", u"TRIP"},
    {"TP_PT 1", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTREL]\n\"TP_PT\"=dword:00000001\n", u"COM1:",
     u"", u"TRIP"},
    {"TP_PT 2", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTREL]\n\"TP_PT\"=dword:00000002\n", u"COM2:",
     u"", u"TRIP"},
    {"TP_PT 3", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTREL]\n\"TP_PT\"=dword:00000003\n", u"COM3:",
     u"", u"TRIP"},
    {"TP_PT 4", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTREL]\n\"TP_PT\"=dword:00000004\n", u"COM4:",
     u"", u"TRIP"},
    {"TP_PT 7 leaves the port empty",
     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTREL]\n\"TP_PT\"=dword:00000007\n", u"", u"", u"TRIP"},
    {"TP_PT 0 leaves the port empty",
     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTREL]\n\"TP_PT\"=dword:00000000\n", u"", u"", u"TRIP"},
    {"TP_PT with a Device that is no QX",
     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTREL]\n\"Device\"=\"MOBILE\"\n\"TP_PT\"=dword:2\n",
     u"COM2:", u"MOBILE", u"TRIP_KES"},
    {"TP_PT as a string is no number", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTREL]\n\"TP_PT\"=\"3\"\n",
     u"COM4:", u"", u"TRIP"},
    {"nothing at all", "", u"COM4:", u"", u"TRIP"},
    {"no registry file", nullptr, u"COM4:", u"", u"TRIP"},
    {"MOBILE device: the other title",
     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTREL]\n\"Device\"=\"MOBILE-7\"\n", u"COM4:", u"MOBILE-7",
     u"TRIP_KES"},
    {"MOBIL is not MOBILE", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTREL]\n\"Device\"=\"MOBIL\"\n",
     u"COM4:", u"MOBIL", u"TRIP"},
    {"mobile in small letters is not MOBILE",
     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTREL]\n\"Device\"=\"mobile-7\"\n", u"COM4:", u"mobile-7",
     u"TRIP"},
    {"a MODELID beginning MOBILE",
     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\NorthPlain\\Vane]\n\"MODELID\"=\"MOBILE-NP\"\n", u"COM2:",
     u"MOBILE-NP", u"TRIP_KES"},
    {"nine units fill the buffer",
     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTREL]\n\"Device\"=\"MOBILE-12\"\n", u"COM4:", u"MOBILE-12",
     u"TRIP_KES"},
    {"a value too long for the buffer is not read",
     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTREL]\n\"Device\"=\"MOBILE-1234\"\n", u"COM4:", u"",
     u"TRIP"},
};

TEST(ReadPortConfig, RegistryCases) {
    testing::TempDir dir;
    setenv("DASHVIEW_REGISTRY", dir.File("registry.reg").c_str(), 1);
    std::vector<std::u16string> lines;
    SetDebugSink([&](std::u16string_view line) { lines.emplace_back(line); });
    for (const PortCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::remove(dir.File("registry.reg").c_str());
        if (c.registry) dir.Write("registry.reg", std::string("REGEDIT4\n\n") + c.registry);
        ReloadRegistryFile();
        lines.clear();
        PortConfig config = ReadPortConfig();
        EXPECT_EQ(std::u16string(config.portName), c.port);
        EXPECT_EQ(std::u16string(config.deviceModel), c.model);
        EXPECT_EQ(std::u16string(config.title), c.title);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(),
                  FormatWideString(u"Trip.exe(COM=%s ,Model=%s)\r\n", c.port, c.model));
    }
    SetDebugSink({});
    unsetenv("DASHVIEW_REGISTRY");
}

TEST(ReadPortConfig, EachFailedReadHasItsDebugLine) {
    testing::TempDir dir;
    setenv("DASHVIEW_REGISTRY", dir.File("registry.reg").c_str(), 1);
    dir.Write("registry.reg", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTREL]\n\"Other\"=\"x\"\n");
    std::vector<std::u16string> lines;
    SetDebugSink([&](std::u16string_view line) { lines.emplace_back(line); });
    ReadPortConfig();
    SetDebugSink({});
    unsetenv("DASHVIEW_REGISTRY");
    ASSERT_EQ(lines.size(), 5u);
    // Device and TP_PT: the key opens, the value is missing; the other two keys are missing.
    EXPECT_EQ(lines[0].rfind(u"RegQueryValueEx is failed(ErrorCode=", 0), 0u);
    EXPECT_EQ(lines[1].rfind(u"RegOpenKeyEx is failed(ErrorCode=", 0), 0u);
    EXPECT_EQ(lines[2].rfind(u"RegOpenKeyEx is failed(ErrorCode=", 0), 0u);
    EXPECT_EQ(lines[3].rfind(u"RegQueryValueEx is failed(ErrorCode=", 0), 0u);
    EXPECT_EQ(lines[4], u"Trip.exe(COM=COM4: ,Model=)\r\n");
}

// The registry file the package installs as /etc/dashview/registry.reg, read as Dashview
// reads it: every comment line taken (nothing skipped), none of the four device values, so
// the four lookups fail as on a head unit without them and the board is on COM4:, which is the
// udev rule's name; the firmware update file is looked for on the card's mount point.
TEST(ReadPortConfig, TheShippedRegistryFile) {
    const char* source = std::getenv("DASHVIEW_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    setenv("DASHVIEW_REGISTRY", (std::string(source) + "/examples/registry.reg").c_str(), 1);
    ReloadRegistryFile();
    std::vector<std::u16string> lines;
    SetDebugSink([&](std::u16string_view line) { lines.emplace_back(line); });
    PortConfig config = ReadPortConfig();
    const std::string device = SerialDevicePath(config.portName);
    const std::string update = StorageFileFor(u"\\SDMMC\\TRIP\\VELO_PRJ.bin");
    SetDebugSink({});
    unsetenv("DASHVIEW_REGISTRY");
    ReloadRegistryFile();
    EXPECT_EQ(std::u16string(config.portName), u"COM4:");
    EXPECT_EQ(std::u16string(config.title), u"TRIP");
    EXPECT_EQ(device, "/dev/trip-board");
    EXPECT_EQ(update, "/media/sdcard/TRIP/VELO_PRJ.bin");
    const std::vector<std::u16string> expected = {
        u"RegOpenKeyEx is failed(ErrorCode=2).\r\n", u"RegOpenKeyEx is failed(ErrorCode=2).\r\n",
        u"RegOpenKeyEx is failed(ErrorCode=2).\r\n", u"RegOpenKeyEx is failed(ErrorCode=2).\r\n",
        u"Trip.exe(COM=COM4: ,Model=)\r\n"};
    EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace dashview
