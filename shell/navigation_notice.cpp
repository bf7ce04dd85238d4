#include "shell/navigation_notice.h"

#include "platform/window.h"

namespace dashview {

void NotifyNavigationWindow() {
    // Sent without waiting: a navigation program that hangs cannot hold up the display.
    NotifyCopyData(u"Pilo", kHiddenNoticeData, {});
}

}  // namespace dashview
