#include "platform/program_files.h"

#include <unistd.h>

#include "platform/module.h"
#include "platform/wide_format.h"

namespace dashview {

std::u16string ModulePath() {
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return {};
    return Utf8ToUtf16(std::string_view(self, static_cast<size_t>(n)));
}

std::string ProgramFileFor(std::u16string_view path) {
    constexpr std::u16string_view kExe = u".exe";
    if (path.size() > kExe.size()) {
        std::u16string_view tail = path.substr(path.size() - kExe.size());
        bool exe = true;
        for (size_t i = 0; i < kExe.size(); ++i) {
            char16_t c = tail[i];
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
            exe = exe && c == kExe[i];
        }
        if (exe) path = path.substr(0, path.size() - kExe.size());
    }
    // Libraries and the separators: the rule of module.h.
    return LibraryFileFor(path);
}

}  // namespace dashview
