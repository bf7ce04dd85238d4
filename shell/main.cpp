// Dashview: the in-car information display of the head unit.
//
//   Dashview [--trace] [--help] [--version] [2]   ("2" is what the launcher may pass on)
#include <cstdio>

#include "platform/window_system.h"
#include "shell/command_line.h"
#include "shell/single_instance.h"
#include "update/update_dialog.h"

int main(int argc, char** argv) {
    using namespace dashview;
    CommandLine line = ParseCommandLine({argv + 1, static_cast<size_t>(argc > 0 ? argc - 1 : 0)});
    switch (line.action) {
        case CommandLine::Action::Help:
            std::fputs(HelpText().c_str(), stdout);
            return kExitNormal;
        case CommandLine::Action::Version:
            std::fputs(VersionText().c_str(), stdout);
            return kExitNormal;
        case CommandLine::Action::Usage:
            std::fprintf(stderr, "Dashview: unknown argument '%s'\n%s", line.badArgument.c_str(),
                         UsageLine().c_str());
            return kExitUsage;
        case CommandLine::Action::Run:
            break;
    }
    ProgramOptions options;
    options.trace = line.trace;
    options.updateDialog = RunUpdateDialog;
    if (!StartWindowSystem(WindowBackend::Qt)) return kExitNoWindowSystem;
    int status = SingleInstance(options);
    StopWindowSystem();
    return status;
}
