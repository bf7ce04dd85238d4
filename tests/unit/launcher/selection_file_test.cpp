// Trip.dat: read one byte from an existing file only; created only when absent, never changed.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "launcher/selection_file.h"
#include "platform/wide_format.h"
#include "support/debug_capture.h"
#include "support/process_harness.h"

namespace dashview {
namespace {

using testing::DebugCapture;
using testing::TempDir;

TEST(SelectionFile, ReadsOneByteOfAnExistingFileOnly) {
    struct Case {
        const char* name;
        std::optional<std::string> contents;  // none: no file
        std::optional<int> value;
        const char* failure;  // the debug line after "File Path=", or null
    };
    const Case cases[] = {
        {"missing", std::nullopt, std::nullopt, "CreateFile is failed.\r\n"},
        {"empty", std::string(), std::nullopt, "ReadFile is failed.\r\n"},
        {"six", std::string("\x06"), 6, nullptr},
        {"none", std::string("\xFF"), 255, nullptr},
        {"zero", std::string(1, '\0'), 0, nullptr},
        {"longer", std::string("\x68\x01\x02"), 0x68, nullptr},
    };
    for (const Case& c : cases) {
        TempDir dir;
        if (c.contents) dir.Write("Trip.dat", *c.contents);
        const std::u16string path = Utf8ToUtf16(dir.File("Trip.dat"));
        DebugCapture debug;
        EXPECT_EQ(ReadSelectionFile(path), c.value) << c.name;
        std::vector<std::string> lines{"File Path=" + dir.File("Trip.dat") + "\r\n"};
        if (c.failure) lines.push_back(c.failure);
        EXPECT_EQ(debug.Lines(), lines) << c.name;
        if (!c.contents) {
            struct stat info {};
            EXPECT_NE(stat(dir.File("Trip.dat").c_str(), &info), 0) << "reading creates nothing";
        }
    }
}

TEST(SelectionFile, IsCreatedOnlyWhenAbsentAndNeverOverwritten) {
    TempDir dir;
    const std::u16string path = Utf8ToUtf16(dir.File("Trip.dat"));
    {
        DebugCapture debug;
        EXPECT_TRUE(StoreSelectionFile(path, 6));
        EXPECT_TRUE(debug.Lines().empty()) << debug.Text();
    }
    EXPECT_EQ(dir.Read("Trip.dat"), std::string("\x06"));
    {
        DebugCapture debug;
        EXPECT_FALSE(StoreSelectionFile(path, 255));
        EXPECT_EQ(debug.Lines(), std::vector<std::string>{"CreateFile is failed.\r\n"});
    }
    EXPECT_EQ(dir.Read("Trip.dat"), std::string("\x06")) << "the stored choice stays";

    // An empty file left behind is no choice, and is not written either.
    TempDir other;
    other.Write("Trip.dat", "");
    EXPECT_FALSE(StoreSelectionFile(Utf8ToUtf16(other.File("Trip.dat")), 4));
    EXPECT_EQ(other.Read("Trip.dat"), "");

    // No folder to create it in.
    DebugCapture debug;
    EXPECT_FALSE(StoreSelectionFile(Utf8ToUtf16(dir.File("gone/Trip.dat")), 4));
    EXPECT_EQ(debug.Lines(), std::vector<std::string>{"CreateFile is failed.\r\n"});
}

// A medium that takes the file but not its byte (here: a file size limit of 0, which refuses
// every byte even to root): the box, and nothing stored.
TEST(SelectionFile, AByteThatCannotBeWrittenShowsTheBox) {
    setenv("DASHVIEW_MESSAGEBOX", "log", 1);
    TempDir dir;
    const std::u16string path = Utf8ToUtf16(dir.File("Trip.dat"));
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previous), 0);
    rlimit none = before;
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    bool stored = true;
    std::vector<std::string> lines;
    {
        DebugCapture debug;
        stored = StoreSelectionFile(path, 6);
        lines = debug.Lines();
    }
    setrlimit(RLIMIT_FSIZE, &before);
    sigaction(SIGXFSZ, &previous, nullptr);
    EXPECT_FALSE(stored);
    EXPECT_EQ(lines,
              std::vector<std::string>{
                  "MessageBox \"ERROR\": 파일을 쓸수가 없습니다.\\nSD카드를 확인해주세요!\r\n"});
    EXPECT_EQ(dir.Read("Trip.dat"), "");
}

}  // namespace
}  // namespace dashview
