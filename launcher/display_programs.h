#pragma once
// Which display program serves a model value, and its start.
#include <string>
#include <string_view>

namespace dashview {

// The program file for a value of Trip.dat: "Trip_Delta.exe" for 2; "Dashview.exe" for 4, 6
// and 8; "Trip_Gamma.exe" for 9 and 10; "Trip_Beta.exe" for 101 to 105; null for any other.
const char16_t* DisplayProgramFor(int selValue);

// launchDisplayProgram: starts the program for selValue from programPath's directory with
// commandLine ("" or "2"), not waiting for it. False without a line for a value that names no
// program; false after the box "트립 파일을 찾을수 없습니다.\n트립 파일을 확인해주세요!" when its
// file is missing; otherwise true ("Run Application=%s\r\n"), even when the start failed
// ("CreateProcess is failed.\r\n").
bool launchDisplayProgram(int selValue, std::u16string_view programPath,
                          std::u16string_view commandLine);

}  // namespace dashview
