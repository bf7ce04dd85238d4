#pragma once
// The registry of the head unit, kept in a text file in the .reg format that stands for
// HKEY_LOCAL_MACHINE. Path: DASHVIEW_REGISTRY, default /etc/dashview/registry.reg.
//
//   Windows Registry Editor Version 5.00        (optional; or REGEDIT4)
//   ; a comment
//   [HKEY_LOCAL_MACHINE\SOFTWARE\KESTREL]
//   "Device"="QX-4000"                           a string; \\ and \" are escapes
//   "TP_PT"=dword:00000003                       a 32-bit number, 1 to 8 hex digits
//   @="text"                                     the key's default value (empty name)
//
// Key paths and value names compare without regard to ASCII case; a key may appear more than
// once, and the last definition of a value counts. A key exists with every key above it (after
// an import of [...\SOFTWARE\A\B], SOFTWARE\A exists too, without values). Keys of other
// roots are ignored. A line that is none of these (hex data, deletions, a value outside a key,
// a broken quote) is skipped; the first eight skipped lines are written as debug lines naming
// the file and the line, any further ones as one line with their count. The file may be UTF-8
// (with or without a byte order mark) or UTF-16LE with its byte order mark, as regedit writes
// it.
//
// The file is read once per run, at the first lookup (again only when DASHVIEW_REGISTRY names
// another file, or after ReloadRegistryFile). Only a regular file of at most 4 MiB is read; a
// FIFO, a device or a folder fails the open with EINVAL (never waiting for a writer), a bigger
// file with EFBIG.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dashview {

enum class RegistryRoot { LocalMachine };

inline constexpr uint32_t kRegistryString = 1;  // text
inline constexpr uint32_t kRegistryDword = 4;   // 32-bit number

// Reads one value into buffer (size in bytes): a string as UTF-16 units with a terminating 0,
// a number as a uint32_t. Failures return false with a debug line: a missing file or key
// "RegOpenKeyEx is failed(ErrorCode=%d).\r\n" (ENOENT; the open error of the file), a missing
// value, a value of the other type (EINVAL) or one that does not fit the buffer whole (ERANGE)
// "RegQueryValueEx is failed(ErrorCode=%d).\r\n"; nothing is written to buffer then. A type
// other than string or number reads nothing and returns false.
bool ReadRegistryValue(RegistryRoot root, std::u16string_view keyPath, uint32_t type,
                       std::u16string_view valueName, void* buffer, size_t size);

// The same lookup of a string value without debug lines (platform defaults such as the serial
// device of a port name). False when the file, key or value is missing or not a string.
bool LookupRegistryString(std::u16string_view keyPath, std::u16string_view valueName,
                          std::u16string* value);

// Forget the file read, so that the next lookup reads it again (tests that rewrite it).
void ReloadRegistryFile();

// The file in use: DASHVIEW_REGISTRY or the default.
std::string RegistryFilePath();

}  // namespace dashview
