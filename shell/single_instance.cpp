#include "shell/single_instance.h"

#include <memory>

#include "display/model_library.h"
#include "display/text_fonts.h"
#include "link/serial_link.h"
#include "platform/debug_print.h"
#include "platform/module.h"
#include "platform/named_mutex.h"
#include "platform/service_notify.h"
#include "platform/service_watchdog.h"
#include "platform/status_properties.h"
#include "platform/termination.h"
#include "platform/window.h"
#include "shell/main_window.h"
#include "state/trip_state.h"

namespace dashview {
namespace {

constexpr uint16_t kDialogIconId = 128;

EndReason RunMainWindow(Window& window, const ProgramOptions& options) {
    // Construction in order: the library, the link (a member of the state), the fonts, the
    // icon. The state closes the link (its watch thread ended) before anything else goes.
    TripState state;
    state.library = MakeOwned<ModelLibrary>();
    state.fonts = MakeOwned<TextFonts>();
    state.resourceInstance = Module::ForProgram();
    if (auto icon = state.resourceInstance.FindResource(kDialogIconId, kResourceIcon))
        state.dialogIcon = *icon;

    if (state.dialogIcon.data != nullptr)
        window.SetIcon({state.dialogIcon.data, state.dialogIcon.size});

    MainWindow main(state, window);
    PublishStatusOn(&window);
    if (options.trace) main.EchoDrawTrace();
    main.SetUpdateDialog(options.updateDialog);
    window.SetProcedure([&main](Window&, const WindowMessage& message, int32_t& result) {
        return main.Procedure(message, result);
    });
    main.Initialise();
    window.RunModal();
    // The program ends by itself from here on; a manager that cannot be told has the debug line.
    (void)NotifyServiceStopping();
    window.SetProcedure(nullptr);
    state.link.Close();
    return main.Ended();
}

}  // namespace

int SingleInstance(const ProgramOptions& options) {
    // Held for the life of the process; the system lets it go however the process ends.
    static NamedMutex mutex(u"TRIP");
    if (mutex.AlreadyExists()) {
        DebugPrint(u"TRIP is already executing...\r\n");
        if (WindowRef first = FindWindow(u"TRIP")) first.SetForeground();
        return kExitNormal;
    }

    // The window outlives TripState and the link: the watch thread posts to it until the
    // link is closed.
    std::unique_ptr<Window> window = Window::Create(WindowOptions{}, nullptr);
    if (!window) return kExitNoWindowSystem;
    EndReason reason;
    {
        // A stop of the service ends the program as a close of its window does.
        TerminationWatch termination(window.get());
        // Fed while the UI thread's loop turns, until the teardown.
        ServiceWatchdog watchdog;
        reason = RunMainWindow(*window, options);
    }
    PublishStatusOn(nullptr);
    window.reset();
    return reason == EndReason::BoardSilent || reason == EndReason::PortFailed
               ? kExitBoardUnreachable
               : kExitNormal;
}

}  // namespace dashview
