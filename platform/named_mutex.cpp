#include "platform/named_mutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/wide_format.h"

namespace dashview {
namespace {

bool UsableFolder(const char* path) {
    struct stat info {};
    return path && *path == '/' && stat(path, &info) == 0 && S_ISDIR(info.st_mode) &&
           access(path, W_OK) == 0;
}

}  // namespace

std::string NamedMutex::LockPath(std::u16string_view name) {
    // The name becomes part of one file name: anything but letters, digits, '-' and '_' is
    // written as '_' followed by its code, so that no name reaches outside the folder.
    std::string file = "dashview-mutex-";
    for (char16_t c : name) {
        bool plain = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                     (c >= u'0' && c <= u'9') || c == u'-';
        if (plain) {
            file += static_cast<char>(c);
        } else {
            file += '_' + std::to_string(static_cast<unsigned>(c));
        }
    }
    file += ".lock";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (UsableFolder(runtime)) return std::string(runtime) + "/" + file;
    // /tmp is shared by every user: the user id keeps their names apart.
    return "/tmp/" + std::to_string(getuid()) + "-" + file;
}

NamedMutex::NamedMutex(std::u16string_view name) {
    const std::string path = LockPath(name);
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        error_ = static_cast<uint32_t>(errno);
        return;
    }
    // The lock belongs to the open file, so it goes with the process, whatever ends it.
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            alreadyExists_ = true;
            error_ = kErrorAlreadyExists;
        } else {
            error_ = static_cast<uint32_t>(errno);
            close(fd_);
            fd_ = -1;
        }
    }
}

NamedMutex::~NamedMutex() {
    if (fd_ >= 0) close(fd_);
}

}  // namespace dashview
