// Dashview: the in-car information display of the head unit.
//
//   Dashview [--trace] [2]      ("2" is what the launcher may pass on; it changes nothing)
#include <cstdio>
#include <cstring>

#include "platform/window_system.h"
#include "shell/single_instance.h"
#include "update/update_dialog.h"

int main(int argc, char** argv) {
    using namespace dashview;
    ProgramOptions options;
    options.updateDialog = RunUpdateDialog;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--trace") == 0) {
            options.trace = true;
        } else if (std::strcmp(argv[i], "2") == 0) {
            // The launcher's command line, started with "2"; nothing here depends on it.
        } else {
            std::fprintf(stderr, "usage: Dashview [--trace] [2]\n");
            return kExitUsage;
        }
    }
    if (!StartWindowSystem(WindowBackend::Qt)) return kExitNoWindowSystem;
    int status = SingleInstance(options);
    StopWindowSystem();
    return status;
}
