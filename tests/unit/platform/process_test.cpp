// Named mutexes, the program's own path and starting other programs: with real processes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/named_mutex.h"
#include "platform/process.h"
#include "platform/program_files.h"
#include "platform/wide_format.h"
#include "support/process_harness.h"

namespace dashview {
namespace {

using testing::TempDir;

class WithRuntimeDir : public ::testing::Test {
  protected:
    void SetUp() override { setenv("XDG_RUNTIME_DIR", dir_.Path().c_str(), 1); }
    void TearDown() override { unsetenv("XDG_RUNTIME_DIR"); }
    TempDir dir_;
};

using NamedMutexTest = WithRuntimeDir;

TEST_F(NamedMutexTest, SecondCreatorIsToldItAlreadyExists) {
    auto first = std::make_unique<NamedMutex>(u"TRIP");
    ASSERT_TRUE(first->Owned());
    EXPECT_EQ(first->LastError(), 0u);
    {
        NamedMutex second(u"TRIP");
        EXPECT_TRUE(second.IsValid()) << "a handle is returned as the original does";
        EXPECT_TRUE(second.AlreadyExists());
        EXPECT_EQ(second.LastError(), kErrorAlreadyExists);
        NamedMutex other(u"BOOTPICK");
        EXPECT_TRUE(other.Owned()) << "names are separate";
    }
    first.reset();
    NamedMutex again(u"TRIP");
    EXPECT_TRUE(again.Owned());
}

TEST_F(NamedMutexTest, CrashedHolderDoesNotLeaveItTaken) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        NamedMutex mutex(u"TRIP");
        char ok = mutex.Owned() ? '1' : '0';
        if (write(ready[1], &ok, 1) != 1) _exit(2);
        for (;;) pause();
    }
    close(ready[1]);
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    close(ready[0]);
    ASSERT_EQ(ok, '1');
    EXPECT_TRUE(NamedMutex(u"TRIP").AlreadyExists()) << "held by the running holder";

    ASSERT_EQ(kill(holder, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    ASSERT_TRUE(WIFSIGNALED(status));
    NamedMutex after(u"TRIP");
    EXPECT_TRUE(after.Owned()) << "the system released it with the killed process";
}

TEST_F(NamedMutexTest, NamesStayInsideTheRuntimeFolder) {
    const std::string folder = dir_.Path() + "/";
    for (const char16_t* name : {u"TRIP", u"../etc/passwd", u"a/b", u"트립"}) {
        std::string path = NamedMutex::LockPath(name);
        EXPECT_EQ(path.rfind(folder, 0), 0u) << path;
        EXPECT_EQ(path.find('/', folder.size()), std::string::npos) << path;
    }
    EXPECT_NE(NamedMutex::LockPath(u"a/b"), NamedMutex::LockPath(u"a_b"));
}

TEST(ProgramFiles, OriginalNamesMapToLinuxFiles) {
    struct Case {
        const char16_t* original;
        const char* linux;
    } cases[] = {
        {u"\\Storage Card\\App\\Dashview.exe", "/Storage Card/App/Dashview"},
        {u"/opt/dashview/Trip_Beta.EXE", "/opt/dashview/Trip_Beta"},
        {u"/opt/dashview/dll_kite.dll", "/opt/dashview/dll_kite.so"},
        {u"Bootpick", "Bootpick"},
        {u".exe", ".exe"},
        {u"Dashview.exe.bak", "Dashview.exe.bak"},
    };
    for (const Case& c : cases) EXPECT_EQ(ProgramFileFor(c.original), c.linux) << c.linux;
}

TEST(ProgramFiles, ModulePathIsThisProgramsFile) {
    char self[PATH_MAX];
    ASSERT_NE(realpath("/proc/self/exe", self), nullptr);
    EXPECT_EQ(Utf16ToUtf8(ModulePath()), self);
}

using StartProcessTest = WithRuntimeDir;

TEST_F(StartProcessTest, StartsTheMappedFileDetachedWithItsArgumentAndNoDescriptorsOfOurs) {
    // The "program": reports its arguments, its session and every descriptor it has.
    const std::string report = dir_.File("report");
    dir_.Write("Trip_Beta",
               "#!/bin/sh\n"
               "read -r pid comm state ppid pgrp session rest < /proc/$$/stat\n"
               "{ echo \"args $#:$1\"; echo \"session $pid $session\";"
               "  for f in /proc/$$/fd/*; do readlink \"$f\"; done; } > " +
                   report +
                   ".tmp\n"
                   "mv " +
                   report + ".tmp " + report + "\n");
    ASSERT_EQ(chmod(dir_.File("Trip_Beta").c_str(), 0755), 0);
    // A descriptor a careless program would pass on.
    int inherited = open(dir_.File("secret").c_str(), O_CREAT | O_RDWR, 0600);
    ASSERT_GE(inherited, 0);

    uint32_t error = 99;
    ASSERT_TRUE(StartProcess(Utf8ToUtf16(dir_.Path() + "/Trip_Beta.exe"), u"2", &error));
    EXPECT_EQ(error, 0u);
    ASSERT_TRUE(testing::WaitUntil(10000, [&] { return !dir_.Read("report").empty(); }));
    close(inherited);
    const std::string out = dir_.Read("report");
    EXPECT_NE(out.find("args 1:2\n"), std::string::npos) << out;
    EXPECT_EQ(out.find(dir_.File("secret")), std::string::npos) << out;
    auto at = out.find("session ");
    ASSERT_NE(at, std::string::npos);
    std::string pid, session;
    std::istringstream(out.substr(at + 8)) >> pid >> session;
    EXPECT_EQ(pid, session) << "a session of its own";
}

TEST_F(StartProcessTest, EmptyCommandLineGivesNoArgument) {
    dir_.Write("Dashview", "#!/bin/sh\necho \"args $#\" > " + dir_.File("report") + "\n");
    ASSERT_EQ(chmod(dir_.File("Dashview").c_str(), 0755), 0);
    ASSERT_TRUE(StartProcess(Utf8ToUtf16(dir_.File("Dashview.exe")), u""));
    ASSERT_TRUE(testing::WaitUntil(10000, [&] { return !dir_.Read("report").empty(); }));
    EXPECT_EQ(dir_.Read("report"), "args 0\n");
}

TEST_F(StartProcessTest, MissingProgramIsReported) {
    uint32_t error = 0;
    EXPECT_FALSE(StartProcess(Utf8ToUtf16(dir_.File("Trip_Gamma.exe")), u"", &error));
    EXPECT_EQ(error, static_cast<uint32_t>(ENOENT));
    EXPECT_FALSE(ProgramFileExists(Utf8ToUtf16(dir_.File("Trip_Gamma.exe"))));
    dir_.Write("Trip_Gamma", "");
    EXPECT_TRUE(ProgramFileExists(Utf8ToUtf16(dir_.File("Trip_Gamma.exe"))));
    EXPECT_FALSE(ProgramFileExists(Utf8ToUtf16(dir_.Path())));
}

}  // namespace
}  // namespace dashview
