#pragma once
// A program run to its end with exactly the environment given (nothing inherited, so that a
// test controls DISPLAY and QT_QPA_PLATFORM), its standard output and error kept apart.
#include <cstdint>
#include <string>
#include <vector>

namespace dashview::testing {

struct ProgramRun {
    int status = -1;  // exit status 0..255, 128 + signal when killed, -1: did not end in time
    std::string out;
    std::string err;
};

// argv[0] is a path, or a name looked up on env's PATH. folder holds the output files.
// Waits up to timeoutMs of real time; a program still running then is killed.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                      const std::string& folder, uint32_t timeoutMs = 60000);

// PATH, a UTF-8 locale, HOME and XDG_RUNTIME_DIR in folder, and the sanitizers' options when
// set: what every run here starts from.
std::vector<std::string> BaseEnvironment(const std::string& folder);

// The project's version, read from the top-level CMakeLists.txt ("project(Dashview VERSION
// 1.12 ..."); empty when it cannot be read.
std::string ProjectVersion();

// A whole file; empty when missing.
std::string ReadWholeFile(const std::string& path);

}  // namespace dashview::testing
