#include "shell/command_line.h"

#include <string_view>

#include "platform/environment_settings.h"
#include "shell/single_instance.h"

#ifndef DASHVIEW_VERSION
#error "DASHVIEW_VERSION comes from the project's version (shell/CMakeLists.txt)"
#endif

namespace dashview {
namespace {

struct Argument {
    std::string_view name;
    std::string_view meaning;
};

constexpr Argument kArguments[] = {
    {.name = "--trace",
     .meaning = "also write every draw into the back buffer to standard output, and every "
                "placement and hide of the window beside them"},
    {.name = "--help", .meaning = "print this help and end"},
    {.name = "--version", .meaning = "print the program's version and end"},
    {.name = "2",
     .meaning = "the argument the launcher Bootpick may hand on; it is taken and changes "
                "nothing"},
};

struct ExitStatus {
    int status;
    std::string_view meaning;
};

constexpr ExitStatus kExitStatuses[] = {
    {.status = kExitNormal,
     .meaning = "a normal end (the window closed by the system, or the launcher's model "
                "differs from the board's), and for a second copy"},
    {.status = kExitNoWindowSystem,
     .meaning = "no window system could be started (a display that does not answer)"},
    {.status = kExitBoardUnreachable, .meaning = "the trip board could not be reached"},
    {.status = kExitUsage, .meaning = "an unknown command-line argument"},
};

constexpr size_t kWidth = 79;

// text as lines of at most kWidth columns (a longer word stands alone), continued after indent
// spaces; the first line goes on from column, where out already ends.
void AppendWrapped(std::string& out, std::string_view text, size_t indent, size_t column) {
    bool lineEmpty = true;
    while (!text.empty()) {
        size_t space = text.find(' ');
        std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        if (word.empty()) continue;
        if (!lineEmpty && column + 1 + word.size() > kWidth) {
            out += '\n';
            out.append(indent, ' ');
            column = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        lineEmpty = false;
    }
    out += '\n';
}

// A heading of width columns (two spaces, the name, padding), then the wrapped text.
void AppendItem(std::string& out, std::string_view name, std::string_view text, size_t width) {
    std::string head = "  " + std::string(name);
    if (head.size() + 1 > width) {
        out += head + "\n";
        out.append(width, ' ');
    } else {
        head.resize(width, ' ');
        out += head;
    }
    AppendWrapped(out, text, width, width);
}

void AppendSettings(std::string& out, std::span<const EnvironmentSetting> settings) {
    for (const EnvironmentSetting& setting : settings) {
        out += "  ";
        out += setting.name;
        out += "\n      ";
        AppendWrapped(out, setting.meaning, 6, 6);
        out += "      ";
        AppendWrapped(out, std::string("default: ").append(setting.byDefault), 6, 6);
    }
}

}  // namespace

CommandLine ParseCommandLine(std::span<char* const> arguments) {
    CommandLine line;
    for (const char* argument : arguments) {
        std::string_view a(argument);
        if (a == "--trace") {
            line.trace = true;
        } else if (a == "2") {
            // The launcher's command line began with "2"; nothing here depends on it.
        } else if (a == "--help") {
            line.action = CommandLine::Action::Help;
            return line;
        } else if (a == "--version") {
            line.action = CommandLine::Action::Version;
            return line;
        } else {
            line.action = CommandLine::Action::Usage;
            line.badArgument = a;
            return line;
        }
    }
    return line;
}

std::string UsageLine() {
    std::string line = "usage: Dashview";
    for (const Argument& argument : kArguments) line.append(" [").append(argument.name) += ']';
    return line + "\n";
}

std::string HelpText() {
    std::string out = UsageLine();
    AppendWrapped(out,
                  "The in-car information display of the head unit: it decodes what the trip "
                  "board sends over the serial line and pops up over the navigation software "
                  "as a strip or a full screen, then hides. It loads its model libraries from "
                  "its own folder.",
                  0, 0);
    out += "\narguments:\n";
    for (const Argument& argument : kArguments)
        AppendItem(out, argument.name, argument.meaning, 14);
    out += "\nenvironment:\n";
    AppendSettings(out, DashviewSettings());
    out += "\nalso read:\n";
    AppendSettings(out, SystemSettings());
    out += "\nexit status:\n";
    for (const ExitStatus& exit : kExitStatuses)
        AppendItem(out, std::to_string(exit.status), exit.meaning, 8);
    return out;
}

std::string VersionText() {
    return std::string("Dashview ") + DASHVIEW_VERSION + "\n";
}

}  // namespace dashview
