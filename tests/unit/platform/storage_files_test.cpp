// Paths on a storage card become files under its mount point (the registry file's
// Platform\Storage, or /media/SDMMC for the SD card); a file there is opened, read, written and
// deleted through them. Every other path is left as it is.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/file.h"
#include "platform/program_files.h"
#include "platform/wide_format.h"
#include "support/process_harness.h"

namespace dashview {
namespace {

using testing::TempDir;

TEST(StorageFiles, CardPathsMapToTheirMountPoint) {
    TempDir dir;
    testing::UseRegistryFile(dir,
                             "[HKEY_LOCAL_MACHINE\\Platform\\Storage]\n"
                             "\"SDMMC\"=\"/media/sd/\"\n\"USBDisk\"=\"/media/usb\"\n");
    struct Case {
        const char16_t* path;
        const char* file;
    } cases[] = {
        {u"SDMMC\\TRIP\\VELO_PRJ.bin", "/media/sd/TRIP/VELO_PRJ.bin"},
        {u"\\SDMMC\\TRIP\\VELO_PRJ.bin", "/media/sd/TRIP/VELO_PRJ.bin"},
        {u"sdmmc\\TRIP\\x", "/media/sd/TRIP/x"},
        {u"USBDisk\\a\\b", "/media/usb/a/b"},
        {u"Other\\a", "Other\\a"},
        {u"/opt/dashview/TRIP.ini", "/opt/dashview/TRIP.ini"},
        {u"TRIP.ini", "TRIP.ini"},
        {u"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(StorageFileFor(c.path), c.file) << c.file;

    testing::UseRegistryFile(dir, "");
    EXPECT_EQ(StorageFileFor(u"SDMMC\\TRIP\\VELO_PRJ.bin"),
              std::string(kDefaultSdCardMount) + "/TRIP/VELO_PRJ.bin");
    EXPECT_EQ(StorageFileFor(u"USBDisk\\a"), "USBDisk\\a");
    unsetenv("DASHVIEW_REGISTRY");
}

TEST(StorageFiles, AFileOnTheCardIsOpenedWrittenAndDeleted) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("card/TRIP"));
    testing::UseRegistryFile(
        dir, "[HKEY_LOCAL_MACHINE\\Platform\\Storage]\n\"SDMMC\"=\"" + dir.File("card") + "\"\n");
    const std::u16string path = u"SDMMC\\TRIP\\VELO_PRJ.bin";
    EXPECT_FALSE(File::OpenExisting(path).IsOpen());
    File missing = File::OpenExistingReadWrite(path);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(missing.LastError(), 2);

    dir.Write("card/TRIP/VELO_PRJ.bin", "abc");
    File file = File::OpenExistingReadWrite(path);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Size(), 3);
    EXPECT_TRUE(file.Write("xy", 2));
    file.Close();
    EXPECT_EQ(dir.Read("card/TRIP/VELO_PRJ.bin"), "xyc");

    int error = -1;
    EXPECT_TRUE(DeleteFile(path, &error));
    EXPECT_EQ(error, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.File("card/TRIP/VELO_PRJ.bin")));
    EXPECT_FALSE(DeleteFile(path, &error));
    EXPECT_EQ(error, 2);
    unsetenv("DASHVIEW_REGISTRY");
}

// The files a program writes beside itself go to the state folder when one is configured: the
// program's own DASHVIEW_STATE_DIR first, then the first folder of the service manager's
// STATE_DIRECTORY list; any other path, a file in a folder below the program's, and everything
// without a state folder stay where they are.
TEST(StorageFiles, FilesBesideTheProgramGoToTheStateFolder) {
    const std::string program = Utf16ToUtf8(ModulePath());
    const std::string folder = program.substr(0, program.rfind('/') + 1);
    const std::u16string ini = Utf8ToUtf16(folder + "TRIP.ini");
    const std::u16string dat = Utf8ToUtf16(folder + "Trip.dat");
    const std::u16string below = Utf8ToUtf16(folder + "sub/TRIP.ini");
    struct Case {
        const char* own;      // DASHVIEW_STATE_DIR, null: unset
        const char* manager;  // STATE_DIRECTORY, null: unset
        const char* folder;   // where TRIP.ini lands; null: beside the program
    } cases[] = {
        {nullptr, nullptr, nullptr},
        {"/var/lib/own", nullptr, "/var/lib/own/"},
        {"/var/lib/own/", nullptr, "/var/lib/own/"},
        {nullptr, "/var/lib/dashview", "/var/lib/dashview/"},
        {nullptr, "/var/lib/dashview:/var/lib/other", "/var/lib/dashview/"},
        {"/srv/state", "/var/lib/dashview", "/srv/state/"},
        {"", "/var/lib/dashview", "/var/lib/dashview/"},
        {"", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.own ? c.own : "(unset)") + " " +
                     (c.manager ? c.manager : "(unset)"));
        if (c.own)
            setenv("DASHVIEW_STATE_DIR", c.own, 1);
        else
            unsetenv("DASHVIEW_STATE_DIR");
        if (c.manager)
            setenv("STATE_DIRECTORY", c.manager, 1);
        else
            unsetenv("STATE_DIRECTORY");
        const std::string base = c.folder ? c.folder : folder;
        EXPECT_EQ(StorageFileFor(ini), base + "TRIP.ini");
        EXPECT_EQ(StorageFileFor(dat), base + "Trip.dat");
        EXPECT_EQ(StorageFileFor(below), folder + "sub/TRIP.ini");
        EXPECT_EQ(StorageFileFor(u"/opt/elsewhere/TRIP.ini"), "/opt/elsewhere/TRIP.ini");
        EXPECT_EQ(StorageFileFor(u"TRIP.ini"), "TRIP.ini");
        // Programs and libraries are still found beside the program.
        EXPECT_EQ(ProgramFileFor(Utf8ToUtf16(folder + "Dashview.exe")), folder + "Dashview");
    }
    unsetenv("DASHVIEW_STATE_DIR");
    unsetenv("STATE_DIRECTORY");
}

TEST(StorageFiles, AFileBesideTheProgramIsWrittenInTheStateFolderOnly) {
    TempDir state;
    setenv("DASHVIEW_STATE_DIR", state.Path().c_str(), 1);
    const std::string program = Utf16ToUtf8(ModulePath());
    const std::string folder = program.substr(0, program.rfind('/') + 1);
    const std::u16string name = Utf8ToUtf16(folder + "state_files_test.bin");
    {
        File file = File::CreateNew(name);
        ASSERT_TRUE(file.IsOpen());
        ASSERT_TRUE(file.Write("\x01\x21", 2));
    }
    EXPECT_EQ(state.Read("state_files_test.bin"), "\x01\x21");
    EXPECT_FALSE(std::filesystem::exists(folder + "state_files_test.bin"));
    EXPECT_TRUE(File::OpenExisting(name).IsOpen());
    EXPECT_TRUE(DeleteFile(name));
    EXPECT_FALSE(std::filesystem::exists(state.File("state_files_test.bin")));
    unsetenv("DASHVIEW_STATE_DIR");
}

}  // namespace
}  // namespace dashview
