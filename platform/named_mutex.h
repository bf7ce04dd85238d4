#pragma once
// A mutex with a name that every program of the user sees ("TRIP", "BOOTPICK"): the mark that
// a program is running. Held from creation for the life of the object, and released by the
// system when the process ends, however it ends.
#include <cstdint>
#include <string>
#include <string_view>

namespace dashview {

constexpr uint32_t kErrorAlreadyExists = 183;

class NamedMutex {
  public:
    // Creates the mutex and takes it; when another holder has it already, the object is still
    // valid but AlreadyExists() is true (LastError() 183), as the original reports it.
    explicit NamedMutex(std::u16string_view name);
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    bool IsValid() const { return fd_ >= 0; }
    bool AlreadyExists() const { return alreadyExists_; }
    bool Owned() const { return IsValid() && !alreadyExists_; }
    // 0, kErrorAlreadyExists, or the system error of a failed creation.
    uint32_t LastError() const { return error_; }

    // The lock file that stands for the name (in $XDG_RUNTIME_DIR, or /tmp).
    static std::string LockPath(std::u16string_view name);

  private:
    int fd_ = -1;
    bool alreadyExists_ = false;
    uint32_t error_ = 0;
};

}  // namespace dashview
