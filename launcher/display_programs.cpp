#include "launcher/display_programs.h"

#include "platform/debug_print.h"
#include "platform/message_box.h"
#include "platform/module_path.h"
#include "platform/process.h"

namespace dashview {
namespace {

struct ProgramRange {
    int first, last;
    const char16_t* file;
};

constexpr ProgramRange kPrograms[] = {
    {2, 2, u"Trip_Delta.exe"}, {4, 4, u"Dashview.exe"},    {6, 6, u"Dashview.exe"},
    {8, 8, u"Dashview.exe"},   {9, 10, u"Trip_Gamma.exe"}, {101, 105, u"Trip_Beta.exe"},
};

}  // namespace

const char16_t* DisplayProgramFor(int selValue) {
    for (const ProgramRange& range : kPrograms)
        if (selValue >= range.first && selValue <= range.last) return range.file;
    return nullptr;
}

bool launchDisplayProgram(int selValue, std::u16string_view programPath,
                          std::u16string_view commandLine) {
    const char16_t* file = DisplayProgramFor(selValue);
    if (file == nullptr) return false;
    char16_t path[kModulePathCapacity] = {};
    std::u16string_view name(file);
    name.copy(path, name.size());
    if (!MakeModulePathFrom(programPath, path, 0)) return false;
    if (!ProgramFileExists(path)) {
        MessageBox(u"트립 파일을 찾을수 없습니다.\n트립 파일을 확인해주세요!", u"ERROR", true);
        return false;
    }
    if (!StartProcess(path, commandLine)) DebugPrint(u"CreateProcess is failed.\r\n");
    DebugPrint(u"Run Application=%s\r\n", path);
    return true;
}

}  // namespace dashview
