#include "platform/program_files.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/module.h"
#include "platform/registry.h"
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

std::string StateFolder() {
    const char* own = std::getenv("DASHVIEW_STATE_DIR");
    if (own != nullptr && *own != '\0') return own;
    const char* manager = std::getenv("STATE_DIRECTORY");
    if (manager == nullptr) return {};
    std::string_view list(manager);
    return std::string(list.substr(0, list.find(':')));
}

namespace {

// The file in the state folder for a file directly in the running program's folder; empty for
// any other path, or when no state folder is configured.
std::string StateFileFor(std::u16string_view path) {
    if (path.empty() || path.front() != u'/') return {};
    const std::string state = StateFolder();
    if (state.empty()) return {};
    const std::string program = Utf16ToUtf8(ModulePath());
    const size_t slash = program.rfind('/');
    if (slash == std::string::npos) return {};
    const std::string_view folder(program.data(), slash + 1);
    const std::string file = Utf16ToUtf8(path);
    if (file.size() <= folder.size() || file.compare(0, folder.size(), folder) != 0) return {};
    const std::string_view name = std::string_view(file).substr(folder.size());
    if (name.find('/') != std::string_view::npos || name == "." || name == "..") return {};
    std::string mapped = state;
    if (mapped.back() != '/') mapped.push_back('/');
    return mapped.append(name);
}

}  // namespace

std::string StorageFileFor(std::u16string_view path) {
    if (std::string state = StateFileFor(path); !state.empty()) return state;
    std::u16string_view rest = path;
    if (!rest.empty() && rest.front() == u'\\') rest.remove_prefix(1);
    const size_t end = rest.find_first_of(u"\\/");
    if (end == std::u16string_view::npos || end == 0 || path.front() == u'/')
        return Utf16ToUtf8(path);
    const std::u16string_view card = rest.substr(0, end);
    std::u16string mount;
    if (!LookupRegistryString(u"Platform\\Storage", card, &mount) || mount.empty()) {
        constexpr std::u16string_view kSdCard = u"SDMMC";
        bool sdCard = card.size() == kSdCard.size();
        for (size_t i = 0; sdCard && i < card.size(); ++i) {
            char16_t c = card[i];
            if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
            sdCard = c == kSdCard[i];
        }
        if (!sdCard) return Utf16ToUtf8(path);
        mount = Utf8ToUtf16(kDefaultSdCardMount);
    }
    std::u16string file = mount;
    if (file.back() != u'/') file.push_back(u'/');
    for (char16_t c : rest.substr(end + 1)) file.push_back(c == u'\\' ? u'/' : c);
    return Utf16ToUtf8(file);
}

}  // namespace dashview
