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

}  // namespace
}  // namespace dashview
