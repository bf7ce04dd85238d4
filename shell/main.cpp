// Dashview: the in-car information display of the head unit.
//
//   Dashview [--trace]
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
        } else {
            std::fprintf(stderr, "usage: Dashview [--trace]\n");
            return kExitUsage;
        }
    }
    if (!StartWindowSystem(WindowBackend::Qt)) return kExitNoWindowSystem;
    int status = SingleInstance(options);
    StopWindowSystem();
    return status;
}
