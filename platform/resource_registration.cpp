#include "platform/resource_registration.h"

#include <QtCore/qglobal.h>
#include <QtCore/qresource.h>

// DASHVIEW_RESOURCE_ROOT names the library's root; the indirection expands it first.
#define DASHVIEW_INIT_RESOURCE(root) Q_INIT_RESOURCE(root)

// At global scope: the registration function rcc generates is declared where it is called.
static void InitLibraryResources() {
    DASHVIEW_INIT_RESOURCE(DASHVIEW_RESOURCE_ROOT);
}

namespace dashview {

bool RegisterLibraryResources() {
    InitLibraryResources();
    return true;
}

}  // namespace dashview
