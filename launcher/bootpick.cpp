#include "launcher/bootpick.h"

#include "launcher/selection_dialog.h"
#include "platform/debug_print.h"
#include "platform/named_mutex.h"
#include "platform/service_notify.h"

namespace dashview {

std::u16string DisplayCommandLine(std::u16string_view ownCommandLine) {
    if (ownCommandLine.empty() || ownCommandLine.front() != u'2') return {};
    DebugPrint(u"Argument 2 executing...\r\n");
    return u"2";
}

int RunBootpick(std::u16string_view programPath, std::u16string_view ownCommandLine) {
    // At its end, under a service manager, the display program started last takes over the
    // service (or the service's start is complete when none runs).
    ServiceHandOver handOver;
    // Held while the program runs, so that the name exists; the system lets it go at the end.
    NamedMutex running(u"BOOTPICK");
    if (running.AlreadyExists()) {
        DebugPrint(u"TRIP is already executing...\r\n");
        return kBootpickExitNormal;
    }
    SelectionDialog dialog({std::u16string(programPath), DisplayCommandLine(ownCommandLine)});
    dialog.Run();
    return kBootpickExitNormal;
}

}  // namespace dashview
