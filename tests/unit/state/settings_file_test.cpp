#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/debug_print.h"
#include "platform/wide_format.h"
#include "state/settings_file.h"
#include "support/process_harness.h"

namespace dashview {
namespace {

using Bytes = std::vector<uint8_t>;

class SettingsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = folder_.Path();
        ASSERT_FALSE(dir_.empty());
        path_ = dir_ + "/TRIP.ini";
        SetDebugSink([this](std::u16string_view line) { lines_.emplace_back(line); });
    }
    void TearDown() override {
        SetDebugSink({});
        chmod(dir_.c_str(), 0755);  // the folder goes with everything in it
    }
    void WriteBytes(const Bytes& bytes) {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    std::optional<Bytes> ReadBytes() {
        std::ifstream in(path_, std::ios::binary);
        if (!in) return std::nullopt;
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // The four fields, filled with values that no rule produces so that changes show.
    uint8_t hideMode = 0xEE, displayKind = 0xEE, viewHalf = 0xEE, iniOption = 0xEE;
    SettingsFields Fields() { return {hideMode, displayKind, viewHalf, iniOption}; }
    Bytes FieldBytes() const { return {hideMode, displayKind, viewHalf, iniOption}; }

    testing::TempDir folder_;
    std::string dir_, path_;
    std::vector<std::u16string> lines_;
};

struct ReadCase {
    const char* name;
    std::optional<Bytes> before;  // nullopt: no file
    bool result;
    Bytes fields;
    Bytes after;
};

TEST_F(SettingsFile, ReadModeKeepsRepairsOrCreates) {
    const ReadCase cases[] = {
        {"valid", Bytes{0x01, 0x22, 0x30, 0x00}, true, {1, 0x22, '0', 0}, {1, 0x22, '0', 0}},
        {"valid edges",
         Bytes{0x04, 0x20, 0x31, 0xFF},
         true,
         {4, 32, '1', 0xFF},
         {4, 32, '1', 0xFF}},
        {"hideMode 0", Bytes{0x00, 0x21, 0x31, 0x01}, true, {0, 33, '1', 1}, {0, 33, '1', 1}},
        {"hideMode 5", Bytes{0x05, 0x22, 0x30, 0x00}, true, {1, 33, '1', 0}, {1, 0x21, 0x31, 0}},
        {"kind 31", Bytes{0x01, 0x1F, 0x30, 0x01}, true, {1, 33, '1', 0}, {1, 0x21, 0x31, 0}},
        {"kind 35", Bytes{0x01, 0x23, 0x30, 0x01}, true, {1, 33, '1', 0}, {1, 0x21, 0x31, 0}},
        {"half '2'", Bytes{0x01, 0x21, 0x32, 0x00}, true, {1, 33, '1', 0}, {1, 0x21, 0x31, 0}},
        {"half binary 1", Bytes{0x01, 0x21, 0x01, 0x00}, true, {1, 33, '1', 0}, {1, 0x21, 0x31, 0}},
        {"empty", Bytes{}, true, {1, 33, '1', 0}, {1, 0x21, 0x31, 0}},
        {"missing", std::nullopt, true, {1, 33, '1', 0}, {1, 0x21, 0x31, 0}},
        {"short valid prefix", Bytes{0x02, 0x20}, true, {1, 33, '1', 0}, {1, 0x21, 0x31, 0}},
        {"three bytes", Bytes{0x02, 0x20, 0x30}, true, {1, 33, '1', 0}, {1, 0x21, 0x31, 0}},
        {"long valid",
         Bytes{0x04, 0x22, 0x31, 0x01, 0x99, 0x98},
         true,
         {4, 34, '1', 1},
         {0x04, 0x22, 0x31, 0x01, 0x99, 0x98}},
        {"long invalid",
         Bytes{0x09, 0x22, 0x31, 0x01, 0x99},
         true,
         {1, 33, '1', 0},
         {0x01, 0x21, 0x31, 0x00, 0x99}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        unlink(path_.c_str());
        if (c.before) WriteBytes(*c.before);
        hideMode = displayKind = viewHalf = iniOption = 0xEE;
        lines_.clear();
        EXPECT_EQ(LoadSettings(Utf8ToUtf16(path_), kSettingsRead, Fields()), c.result);
        EXPECT_EQ(FieldBytes(), c.fields);
        EXPECT_EQ(ReadBytes(), c.after);
        EXPECT_TRUE(lines_.empty());
    }
}

// A FIFO in the place of TRIP.ini is refused at once: read and write modes fail with the
// open's line and the defaults, instead of waiting for a writer for ever.
TEST_F(SettingsFile, AFifoIsRefusedWithoutWaiting) {
    ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
    for (int mode : {kSettingsRead, kSettingsWrite}) {
        SCOPED_TRACE(mode);
        hideMode = displayKind = viewHalf = iniOption = 0xEE;
        lines_.clear();
        auto load = std::async(std::launch::async,
                               [&] { return LoadSettings(Utf8ToUtf16(path_), mode, Fields()); });
        if (load.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            ADD_FAILURE() << "LoadSettings waits for a writer";
            int writer = open(path_.c_str(), O_WRONLY | O_NONBLOCK);  // lets it go
            if (writer >= 0) {
                const uint8_t bytes[4] = {1, 0x21, 0x31, 0};
                [[maybe_unused]] ssize_t n = write(writer, bytes, sizeof bytes);
                close(writer);
            }
        }
        EXPECT_FALSE(load.get());
        EXPECT_EQ(FieldBytes(), (Bytes{1, 33, '1', 0xEE}));
        EXPECT_EQ(lines_, std::vector<std::u16string>{u"CreateFile is failed.\r\n"});
    }
}

TEST_F(SettingsFile, WriteModeStoresTheCurrentFields) {
    WriteBytes({0x01, 0x21, 0x31, 0x00, 0x07});
    hideMode = 4, displayKind = 32, viewHalf = '0', iniOption = 1;
    EXPECT_TRUE(LoadSettings(Utf8ToUtf16(path_), kSettingsWrite, Fields()));
    EXPECT_EQ(ReadBytes(), (Bytes{4, 32, '0', 1, 0x07}));
    EXPECT_EQ(FieldBytes(), (Bytes{4, 32, '0', 1}));

    unlink(path_.c_str());
    EXPECT_TRUE(LoadSettings(Utf8ToUtf16(path_), kSettingsWrite, Fields()));
    EXPECT_EQ(ReadBytes(), (Bytes{4, 32, '0', 1}));
}

TEST_F(SettingsFile, OtherModesOnlyOpenTheFile) {
    for (int mode : {0, 3, -1}) {
        unlink(path_.c_str());
        EXPECT_TRUE(LoadSettings(Utf8ToUtf16(path_), mode, Fields()));
        EXPECT_EQ(ReadBytes(), Bytes{}) << "opened, and so created, but nothing written";
        EXPECT_EQ(FieldBytes(), (Bytes{0xEE, 0xEE, 0xEE, 0xEE}));
    }
}

TEST_F(SettingsFile, UnwritableDirectoryGivesDefaultsAndTheDebugLine) {
    // Root ignores directory permissions; a folder of /proc refuses new files to everybody.
    std::string path = geteuid() == 0 ? "/proc/self/TRIP.ini" : path_;
    if (geteuid() != 0) {
        ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);
    }
    for (int mode : {kSettingsRead, kSettingsWrite}) {
        hideMode = displayKind = viewHalf = iniOption = 0xEE;
        lines_.clear();
        EXPECT_FALSE(LoadSettings(Utf8ToUtf16(path), mode, Fields()));
        EXPECT_EQ(FieldBytes(), (Bytes{1, 33, '1', 0xEE})) << "iniOption is left alone";
        EXPECT_EQ(lines_, std::vector<std::u16string>{u"CreateFile is failed.\r\n"});
    }
}

TEST_F(SettingsFile, ADirectoryInPlaceOfTheFileIsAnOpenFailure) {
    ASSERT_EQ(mkdir((dir_ + "/sub").c_str(), 0755), 0);
    EXPECT_FALSE(LoadSettings(Utf8ToUtf16(dir_ + "/sub"), kSettingsRead, Fields()));
    EXPECT_EQ(lines_, std::vector<std::u16string>{u"CreateFile is failed.\r\n"});
    rmdir((dir_ + "/sub").c_str());
}

TEST_F(SettingsFile, AReadFailureGivesAllFourDefaultsAndWritesNothing) {
    // The process's own memory file opens for reading and writing, but reading at offset 0
    // (an unmapped address) fails.
    EXPECT_FALSE(LoadSettings(u"/proc/self/mem", kSettingsRead, Fields()));
    EXPECT_EQ(FieldBytes(), (Bytes{1, 33, '1', 0}));
    EXPECT_EQ(lines_, std::vector<std::u16string>{u"ReadFile is failed.\r\n"});
}

}  // namespace
}  // namespace dashview
