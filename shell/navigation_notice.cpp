#include "shell/navigation_notice.h"

#include "platform/window.h"

namespace dashview {

void NotifyNavigationWindow() {
    WindowRef navigation = FindWindow(u"Pilo");
    if (!navigation) return;
    SendCopyData(navigation, kHiddenNoticeData, {});
}

}  // namespace dashview
