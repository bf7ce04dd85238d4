#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/debug_print.h"
#include "platform/registry.h"
#include "platform/wide_format.h"
#include "support/process_harness.h"

namespace dashview {
namespace {

class RegistryFile : public ::testing::Test {
  protected:
    void SetUp() override {
        SetDebugSink([this](std::u16string_view line) { lines.push_back(Utf16ToUtf8(line)); });
    }
    void TearDown() override {
        SetDebugSink(nullptr);
        unsetenv("DASHVIEW_REGISTRY");
    }
    void Use(const std::string& text) { testing::UseRegistryFile(dir, text); }
    // The string value, or "<failed>".
    std::string String(const char16_t* key, const char16_t* name, size_t bytes = 64) {
        std::vector<char16_t> buffer(bytes / 2 + 1, u'#');
        if (!ReadRegistryValue(RegistryRoot::LocalMachine, key, kRegistryString, name,
                               buffer.data(), bytes))
            return "<failed>";
        return Utf16ToUtf8(std::u16string(buffer.data()));
    }
    testing::TempDir dir;
    std::vector<std::string> lines;
};

const char* kSample =
    "Windows Registry Editor Version 5.00\r\n"
    "\r\n"
    "; the head unit\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTREL]\r\n"
    "\"Device\"=\"QX-4100\"\r\n"
    "\"TP_PT\"=dword:00000003\r\n"
    "\"Quoted\"=\"say \\\"hi\\\" C:\\\\dir\"\r\n"
    "@=\"default\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\SOFTWARE\\KESTREL]\r\n"
    "\"Device\"=\"other root\"\r\n"
    "[hkey_local_machine\\software\\trip]\r\n"
    "\"COMPANY\"=\"\xea\xb8\xb0\xec\x95\x84\"\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTREL]\r\n"
    "\"TP_PT\"=dword:7\r\n";

TEST_F(RegistryFile, ReadsStringsAndNumbers) {
    Use(kSample);
    EXPECT_EQ(String(u"SOFTWARE\\KESTREL", u"Device"), "QX-4100");
    EXPECT_EQ(String(u"SOFTWARE\\KESTREL", u"device"), "QX-4100") << "names ignore case";
    EXPECT_EQ(String(u"SOFTWARE\\KESTREL", u"Quoted"), "say \"hi\" C:\\dir");
    EXPECT_EQ(String(u"SOFTWARE\\KESTREL", u""), "default");
    EXPECT_EQ(String(u"SOFTWARE\\TRIP", u"COMPANY"), "\xea\xb8\xb0\xec\x95\x84");
    uint32_t number = 0;
    EXPECT_TRUE(ReadRegistryValue(RegistryRoot::LocalMachine, u"SOFTWARE\\KESTREL", kRegistryDword,
                                  u"TP_PT", &number, sizeof number));
    EXPECT_EQ(number, 7u) << "the last definition counts";
    EXPECT_TRUE(lines.empty());
}

TEST_F(RegistryFile, FailuresNameTheirStep) {
    Use(kSample);
    struct Case {
        const char16_t* key;
        const char16_t* name;
        uint32_t type;
        size_t size;
        std::string line;
    };
    const Case cases[] = {
        {u"SOFTWARE\\NorthPlain\\Vane", u"MODELID", kRegistryString, 40,
         "RegOpenKeyEx is failed(ErrorCode=2).\r\n"},
        {u"SOFTWARE\\KESTREL", u"Missing", kRegistryString, 40,
         "RegQueryValueEx is failed(ErrorCode=2).\r\n"},
        {u"SOFTWARE\\KESTREL", u"TP_PT", kRegistryString, 40,
         "RegQueryValueEx is failed(ErrorCode=22).\r\n"},
        {u"SOFTWARE\\KESTREL", u"Device", kRegistryString, 14,  // 7 units + 0 need 16 bytes
         "RegQueryValueEx is failed(ErrorCode=34).\r\n"},
        {u"SOFTWARE\\KESTREL", u"TP_PT", kRegistryDword, 3,
         "RegQueryValueEx is failed(ErrorCode=34).\r\n"},
    };
    for (const Case& c : cases) {
        lines.clear();
        uint8_t buffer[64];
        std::fill(std::begin(buffer), std::end(buffer), 0xEE);
        EXPECT_FALSE(
            ReadRegistryValue(RegistryRoot::LocalMachine, c.key, c.type, c.name, buffer, c.size));
        EXPECT_EQ(lines, std::vector<std::string>{c.line}) << Utf16ToUtf8(c.name);
        EXPECT_EQ(buffer[0], 0xEE) << "nothing written on failure";
    }
    lines.clear();
    uint8_t buffer[8];
    EXPECT_FALSE(ReadRegistryValue(RegistryRoot::LocalMachine, u"SOFTWARE\\KESTREL", 3, u"Device",
                                   buffer, sizeof buffer))
        << "binary values are not read";
    EXPECT_TRUE(lines.empty());
}

TEST_F(RegistryFile, AMissingFileFailsTheOpen) {
    setenv("DASHVIEW_REGISTRY", dir.File("none.reg").c_str(), 1);
    EXPECT_EQ(String(u"SOFTWARE\\KESTREL", u"Device"), "<failed>");
    EXPECT_EQ(lines, std::vector<std::string>{"RegOpenKeyEx is failed(ErrorCode=2).\r\n"});
}

TEST_F(RegistryFile, MalformedLinesAreSkippedWithTheirNumber) {
    Use("\"Early\"=\"no key yet\"\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTREL]\n"
        "\"Binary\"=hex:01,02\n"
        "\"Broken=\"x\"\n"
        "\"Device\"=\"QX-4000\"\n"
        "\"Bad\\q\"=\"x\"\n"
        "\"Big\"=dword:123456789\n"
        "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\OLD]\n"
        "\"Tail\"=\"x\" junk\n");
    EXPECT_EQ(String(u"SOFTWARE\\KESTREL", u"Device"), "QX-4000");
    const std::string file = dir.File("registry.reg");
    std::vector<std::string> expected;
    for (int line : {1, 3, 4, 6, 7, 8, 9})
        expected.push_back("registry file " + file + ": line " + std::to_string(line) +
                           " skipped\r\n");
    EXPECT_EQ(lines, expected);
}

TEST_F(RegistryFile, Utf16FileWithByteOrderMark) {
    std::u16string text = u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTREL]\r\n\"Device\"=\"MOBILE-7\"\r\n";
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    Use(bytes);
    EXPECT_EQ(String(u"SOFTWARE\\KESTREL", u"Device"), "MOBILE-7");
}

TEST_F(RegistryFile, HostileBytesStayInsideTheBuffers) {
    std::string noise = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTREL]\n";
    for (int i = 0; i < 4000; ++i) noise.push_back(static_cast<char>((i * 131) & 0xFF));
    noise += "\n\"Device\"=\"" + std::string(5000, 'A') + "\"\n\"\\";
    Use(noise);
    EXPECT_EQ(String(u"SOFTWARE\\KESTREL", u"Device", 20), "<failed>");
    uint16_t big[6000];
    EXPECT_TRUE(ReadRegistryValue(RegistryRoot::LocalMachine, u"SOFTWARE\\KESTREL", kRegistryString,
                                  u"Device", big, sizeof big));
    EXPECT_EQ(big[4999], u'A');
    EXPECT_EQ(big[5000], 0);
}

TEST_F(RegistryFile, JunkLinesAreReadOnceAndReportedAsTheFirstFewAndACount) {
    std::string text = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTREL]\n\"TP_PT\"=dword:2\n";
    for (int i = 0; i < 100000; ++i) text += "x\n";
    Use(text);
    // The four lookups of the port choice, and the port's device.
    uint32_t port = 0;
    EXPECT_EQ(String(u"SOFTWARE\\KESTREL", u"Device"), "<failed>");
    EXPECT_EQ(String(u"SOFTWARE\\NorthPlain\\Vane", u"MODELID"), "<failed>");
    EXPECT_EQ(String(u"SOFTWARE\\TRIP", u"COMPANY"), "<failed>");
    EXPECT_TRUE(ReadRegistryValue(RegistryRoot::LocalMachine, u"SOFTWARE\\KESTREL", kRegistryDword,
                                  u"TP_PT", &port, sizeof port));
    EXPECT_EQ(port, 2u);
    std::u16string device;
    EXPECT_FALSE(LookupRegistryString(u"Platform\\Serial", u"COM2:", &device));
    const std::string file = dir.File("registry.reg");
    std::vector<std::string> skipped;
    for (const std::string& line : lines)
        if (line.find("skipped") != std::string::npos) skipped.push_back(line);
    std::vector<std::string> expected;
    for (int line = 3; line <= 10; ++line)
        expected.push_back("registry file " + file + ": line " + std::to_string(line) +
                           " skipped\r\n");
    expected.push_back("registry file " + file +
                       ": 100000 lines skipped in all, 99992 more not shown\r\n");
    EXPECT_EQ(skipped, expected);
    EXPECT_EQ(lines.size(), expected.size() + 3) << "and the three failed lookups' own lines";
}

TEST_F(RegistryFile, AKeyThatIsOnlyTheParentOfAnotherExists) {
    Use("[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTREL\\Display\\Night]\n\"Level\"=dword:1\n");
    struct Case {
        const char16_t* key;
        const char* line;
    } cases[] = {
        {u"SOFTWARE\\KESTREL", "RegQueryValueEx is failed(ErrorCode=2).\r\n"},
        {u"software\\kestrel\\display", "RegQueryValueEx is failed(ErrorCode=2).\r\n"},
        {u"SOFTWARE", "RegQueryValueEx is failed(ErrorCode=2).\r\n"},
        {u"SOFTWARE\\KEST", "RegOpenKeyEx is failed(ErrorCode=2).\r\n"},
        {u"SOFTWARE\\KESTREL\\Display\\Night\\Deeper", "RegOpenKeyEx is failed(ErrorCode=2).\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.key));
        lines.clear();
        EXPECT_EQ(String(c.key, u"Device"), "<failed>");
        EXPECT_EQ(lines, std::vector<std::string>{c.line});
    }
}

// A key a million characters deep (the file's size bound allows it) is one key: reading it and
// asking for the keys above it stays linear in its length rather than one copy per level.
TEST_F(RegistryFile, AVeryDeepKeyAndTheKeysAboveItExist) {
    constexpr int kLevels = 250000;
    std::string key = "[HKEY_LOCAL_MACHINE";
    std::u16string deepest;
    for (int level = 0; level < kLevels; ++level) {
        key += "\\AB";
        deepest += level == 0 ? u"AB" : u"\\AB";
    }
    Use(key + "]\n\"Device\"=\"deep\"\n");
    EXPECT_EQ(String(deepest.c_str(), u"Device"), "deep");
    lines.clear();
    for (const char16_t* above : {u"AB", u"ab\\ab\\AB"}) {
        EXPECT_EQ(String(above, u"Device"), "<failed>");
        EXPECT_EQ(lines, std::vector<std::string>{"RegQueryValueEx is failed(ErrorCode=2).\r\n"})
            << "a key without the value, not a missing key";
        lines.clear();
    }
}

// What is not a regular file is refused at once; a FIFO would wait for a writer for ever.
TEST_F(RegistryFile, AnythingButARegularFileIsRefusedWithoutWaiting) {
    const std::string fifo = dir.File("fifo.reg");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(mkdir(dir.File("folder.reg").c_str(), 0700), 0);
    for (const std::string& path : {fifo, dir.File("folder.reg"), std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        setenv("DASHVIEW_REGISTRY", path.c_str(), 1);
        lines.clear();
        auto lookup =
            std::async(std::launch::async, [&] { return String(u"SOFTWARE\\KESTREL", u"Device"); });
        if (lookup.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            ADD_FAILURE() << "the lookup waits for a writer";
            int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);  // lets it go
            if (writer >= 0) close(writer);
        }
        EXPECT_EQ(lookup.get(), "<failed>");
        EXPECT_EQ(lines, std::vector<std::string>{"RegOpenKeyEx is failed(ErrorCode=22).\r\n"});
    }
}

TEST(RegistryPath, DefaultAndSetting) {
    unsetenv("DASHVIEW_REGISTRY");
    EXPECT_EQ(RegistryFilePath(), "/etc/dashview/registry.reg");
    setenv("DASHVIEW_REGISTRY", "/tmp/x.reg", 1);
    EXPECT_EQ(RegistryFilePath(), "/tmp/x.reg");
    unsetenv("DASHVIEW_REGISTRY");
}

}  // namespace
}  // namespace dashview
