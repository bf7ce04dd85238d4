// What Bootpick's selection dialog shows, on the Qt backend (offscreen), as it waits for the
// driver's choice: each text is legible on its ground and lies on a plain one, and the
// controls lie on plain parts of the picture, their grounds one surface with it
// (support/dialog_checks.h).
#include <gtest/gtest.h>
#include <stdlib.h>

#include "launcher/selection_dialog.h"
#include "launcher/selection_template.h"
#include "platform/wide_format.h"
#include "platform/window_system.h"
#include "support/dialog_checks.h"
#include "support/process_harness.h"

namespace dashview {
namespace {

TEST(SelectionDialogLook, TheDialogAsItWaitsForTheChoice) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/dashview-test-bus", 1);
    ASSERT_TRUE(StartWindowSystem(WindowBackend::Qt));
    {
        testing::TempDir dir;  // the launcher's folder, without Trip.dat
        SelectionDialog launcher(LauncherSettings{Utf8ToUtf16(dir.File("Bootpick")), u""});
        ASSERT_TRUE(launcher.Initialise());
        ASSERT_NE(launcher.GetDialog(), nullptr);
        testing::ExpectDialogTextsChecked(*launcher.GetDialog(), SelectionDialogTemplate(),
                                          "the selection dialog");
        testing::ExpectControlsOnPlainGround(*launcher.GetDialog(), SelectionDialogTemplate(),
                                             "the selection dialog");
    }
    StopWindowSystem();
}

}  // namespace
}  // namespace dashview
