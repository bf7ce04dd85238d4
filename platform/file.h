#pragma once
// Files on the device: a small owner of an open file with the operations the Parts use
// (open or create, read, write, move to the start, size) and the deletion of a file. Paths are
// UTF-16, as the Parts keep them; they are handed to the system as UTF-8, a storage card's
// path ("SDMMC\\TRIP\\x") through StorageFileFor (program_files.h).
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dashview {

class File {
  public:
    File() = default;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Opens for reading and writing, creating an empty file when there is none.
    static File OpenAlways(std::u16string_view path);
    // Opens an existing file for reading only.
    static File OpenExisting(std::u16string_view path);
    // Opens an existing file for reading and writing; fails when there is none.
    static File OpenExistingReadWrite(std::u16string_view path);
    // Creates a new, empty file for reading and writing; fails when one exists already.
    static File CreateNew(std::u16string_view path);
    // Every open takes regular files only, and never waits: a FIFO, a device or a folder in
    // the place of the file fails the open with EINVAL.

    bool IsOpen() const { return fd_ >= 0; }
    // The system error code of the failed open (or of the last failed operation).
    int LastError() const { return error_; }

    // Reads up to size bytes at the current position; *got is what was read (0 at the end).
    bool Read(void* buffer, size_t size, size_t* got);
    // Writes all size bytes at the current position, or fails.
    bool Write(const void* data, size_t size);
    bool SeekToStart();
    // The file's size in bytes, -1 on failure.
    int64_t Size();
    void Close();

  private:
    static File Open(std::u16string_view path, int flags);
    explicit File(int fd, int error) : fd_(fd), error_(error) {}
    int fd_ = -1;
    int error_ = 0;
};

// Deletes the file at path; false (with the system error code in *error when given) when it
// cannot be deleted.
bool DeleteFile(std::u16string_view path, int* error = nullptr);

}  // namespace dashview
