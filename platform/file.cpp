#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/program_files.h"

namespace dashview {

File::~File() {
    Close();
}

File::File(File&& other) noexcept : fd_(other.fd_), error_(other.error_) {
    other.fd_ = -1;
}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        error_ = other.error_;
        other.fd_ = -1;
    }
    return *this;
}

namespace {

// The system's name of a path; empty when it cannot be one (empty, or with a 0 in it).
std::string SystemName(std::u16string_view path) {
    std::string name = StorageFileFor(path);
    if (name.find('\0') != std::string::npos) return {};
    return name;
}

}  // namespace

// Opens without waiting (a FIFO would wait for its other end) and keeps only regular files:
// a FIFO or a device in the place of a settings file would block every read or never end.
File File::Open(std::u16string_view path, int flags) {
    std::string name = SystemName(path);
    if (name.empty()) return File(-1, ENOENT);
    int fd = ::open(name.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) return File(-1, errno);
    struct stat st {};
    const bool known = ::fstat(fd, &st) == 0;
    if (!known || !S_ISREG(st.st_mode)) {
        int error = known ? EINVAL : errno;
        ::close(fd);
        return File(-1, error);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return File(fd, 0);
}

File File::OpenAlways(std::u16string_view path) {
    return Open(path, O_RDWR | O_CREAT);
}

File File::OpenExisting(std::u16string_view path) {
    return Open(path, O_RDONLY);
}

File File::OpenExistingReadWrite(std::u16string_view path) {
    return Open(path, O_RDWR);
}

File File::CreateNew(std::u16string_view path) {
    return Open(path, O_RDWR | O_CREAT | O_EXCL);
}

bool File::Read(void* buffer, size_t size, size_t* got) {
    *got = 0;
    if (fd_ < 0) return false;
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (*got < size) {
        ssize_t n = ::read(fd_, bytes + *got, size - *got);
        if (n < 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            return false;
        }
        if (n == 0) break;
        *got += static_cast<size_t>(n);
    }
    return true;
}

bool File::Write(const void* data, size_t size) {
    if (fd_ < 0) return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd_, bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool File::SeekToStart() {
    if (fd_ < 0) return false;
    if (::lseek(fd_, 0, SEEK_SET) < 0) {
        error_ = errno;
        return false;
    }
    return true;
}

int64_t File::Size() {
    if (fd_ < 0) return -1;
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        error_ = errno;
        return -1;
    }
    return static_cast<int64_t>(info.st_size);
}

void File::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool DeleteFile(std::u16string_view path, int* error) {
    std::string name = SystemName(path);
    int code = name.empty() ? ENOENT : (::unlink(name.c_str()) == 0 ? 0 : errno);
    if (error) *error = code;
    return code == 0;
}

}  // namespace dashview
