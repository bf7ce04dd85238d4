// The resources built into the running program itself, and strings by id.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/module.h"
#include "platform/wide_format.h"

namespace dashview {
namespace {

TEST(ProgramModule, FindsTheProgramsOwnResourcesAndNoLibrarys) {
    Module program = Module::ForProgram();
    ASSERT_TRUE(program.IsLoaded());
    EXPECT_FALSE(program.File().empty());
    std::optional<Resource> wave = program.FindResource(9, kResourceWave);
    ASSERT_TRUE(wave);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(wave->data), wave->size), "RIFF");
    EXPECT_EQ(wave->language, kLanguageKorean);
    EXPECT_EQ(program.LoadString(7), u"Dashview 안녕하세요");
    char16_t shortBuffer[9];
    EXPECT_EQ(program.LoadString(7, shortBuffer, 9), 8);
    EXPECT_EQ(std::u16string(shortBuffer), u"Dashview");
    EXPECT_EQ(program.LoadString(8, shortBuffer, 9), 0);
    EXPECT_EQ(shortBuffer[0], 0);
    EXPECT_EQ(program.LoadString(7, shortBuffer, 0), 0);

    // A loaded library's resources are its own; the program's are not the library's.
    const char* dir = std::getenv("DASHVIEW_BINARY_DIR");
    Module falcon;
    ASSERT_TRUE(falcon.Load(
        Utf8ToUtf16(std::string(dir != nullptr ? dir : "build") + "/bin/dll_falcon.dll")));
    EXPECT_FALSE(program.FindResource(3074, kResourceBitmap));
    EXPECT_FALSE(falcon.FindResource(9, kResourceWave));
    EXPECT_FALSE(falcon.FindResource(7, kResourceString));
    program.Free();
    EXPECT_FALSE(program.FindResource(9, kResourceWave));
}

}  // namespace
}  // namespace dashview
