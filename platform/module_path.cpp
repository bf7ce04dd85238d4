#include "platform/module_path.h"

#include <algorithm>
#include <string>

#include "platform/debug_print.h"
#include "platform/program_files.h"

namespace dashview {

bool MakeModulePathFrom(std::u16string_view programPath, char16_t* name, int levelsUp) {
    if (name == nullptr) return false;
    // The program's path as the platform reports it, cut to the buffer it would be read into.
    std::u16string path(programPath.substr(0, kModulePathCapacity - 1));
    const char16_t root = !path.empty() && path[0] == u'/' ? u'/' : u'\\';
    // Scan back from the last character to the second; the (levelsUp + 1)th separator ends the
    // directory.
    std::u16string directory(1, root);
    int counter = levelsUp + 1;
    for (size_t i = path.size(); i-- > 1;) {
        if (path[i] != u'\\' && path[i] != u'/') continue;
        if (--counter == 0) {
            directory = path.substr(0, i + 1);
            break;
        }
    }
    size_t nameLength = 0;
    while (nameLength < kModulePathCapacity && name[nameLength] != 0) ++nameLength;
    if (nameLength == kModulePathCapacity) return false;  // no terminated name in the buffer
    if (directory.size() + nameLength >= kModulePathCapacity) return false;
    std::u16string result = directory + std::u16string(name, nameLength);
    std::copy(result.begin(), result.end(), name);
    name[result.size()] = 0;
    return true;
}

bool MakeModulePath(char16_t* name, int levelsUp) {
    if (MakeModulePathFrom(ModulePath(), name, levelsUp)) return true;
    // The caller stops: a bare name would be looked up in the current folder or, for a
    // library, along the library search path.
    if (name != nullptr &&
        std::find(name, name + kModulePathCapacity, u'\0') != name + kModulePathCapacity)
        DebugPrint(u"MakeModulePath: %s does not fit %d units beside the program\r\n", name,
                   static_cast<int>(kModulePathCapacity));
    else
        DebugPrint(u"MakeModulePath: no file name\r\n");
    return false;
}

}  // namespace dashview
