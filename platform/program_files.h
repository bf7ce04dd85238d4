#pragma once
// The program's own file, and the one place where file names in the original's form become
// the Linux files: "Dashview.exe" is the program file Dashview, "dll_kite.dll" the shared
// object dll_kite.so (see LibraryFileFor in module.h), backslashes are slashes.
#include <string>
#include <string_view>

namespace dashview {

// The full path of the running program's executable (/proc/self/exe); empty if unknown.
std::u16string ModulePath();

// The Linux file for a path in the original's form (UTF-8 for the system calls).
std::string ProgramFileFor(std::u16string_view path);

// A storage card's files: a path whose first element names a card ("SDMMC\\TRIP\\x.bin", with
// or without a leading backslash) is that file under the card's mount point, which the
// registry file gives under HKEY_LOCAL_MACHINE\\Platform\\Storage ("SDMMC"="/media/sd"); the
// name SDMMC without an entry there is mounted at kDefaultSdCardMount. The backslashes of
// such a path become slashes. Every other path is only converted to UTF-8.
//
// A file directly beside the running program (the files the programs write there: TRIP.ini,
// Trip.dat, VELO_PRJ.bin) lies in the state folder when one is configured (StateFolder);
// the program's libraries and programs are not files of this kind and stay where they are.
inline constexpr const char* kDefaultSdCardMount = "/media/SDMMC";
std::string StorageFileFor(std::u16string_view path);

// The folder for the files written beside the program: DASHVIEW_STATE_DIR, else the first
// folder of the service manager's STATE_DIRECTORY (a colon-separated list); empty when neither
// is set (a build tree: the files stay beside the program).
std::string StateFolder();

}  // namespace dashview
