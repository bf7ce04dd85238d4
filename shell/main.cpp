// Dashview: the in-car information display of the head unit.
#include "platform/window_system.h"
#include "shell/single_instance.h"

int main() {
    using namespace dashview;
    if (!StartWindowSystem(WindowBackend::Qt)) return kExitNoWindowSystem;
    int status = SingleInstance();
    StopWindowSystem();
    return status;
}
