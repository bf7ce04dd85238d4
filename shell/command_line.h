#pragma once
// Dashview's command line: what it asks for, the usage line, the help and the version texts.
#include <span>
#include <string>

namespace dashview {

struct CommandLine {
    enum class Action { Run, Help, Version, Usage } action = Action::Run;
    bool trace = false;       // --trace
    std::string badArgument;  // the first argument not understood (Action::Usage)
};

// The arguments after the program's name. "2", which the launcher may hand on, is taken and
// changes nothing.
CommandLine ParseCommandLine(std::span<char* const> arguments);

std::string UsageLine();    // "usage: Dashview [--trace] ...\n"
std::string HelpText();     // the usage, every argument, every setting, the exit statuses
std::string VersionText();  // "Dashview 1.12\n", the project's version

}  // namespace dashview
