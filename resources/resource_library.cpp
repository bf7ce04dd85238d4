// The shell of a resource library: its application object and nothing else. The pictures are
// compiled in beside it (rcc) under the library's own root and are reached only through the
// handle of the loaded library (platform/module.h); no code here refers to them.
#include <QtCore/qglobal.h>
#include <QtCore/qresource.h>

// DASHVIEW_RESOURCE_ROOT names the library's root; the indirection expands it first.
#define DASHVIEW_INIT_RESOURCE(root) Q_INIT_RESOURCE(root)

// The framework's base initialisation of the library: its resources become known.
static bool RegisterLibraryResources() {
    DASHVIEW_INIT_RESOURCE(DASHVIEW_RESOURCE_ROOT);
    return true;
}

namespace {

// Created when the library is loaded; its initialisation always succeeds.
class ResourceLibraryApplication {
public:
    ResourceLibraryApplication() : initialised_(InitInstance()) {}
    bool Initialised() const { return initialised_; }

private:
    static bool InitInstance() { return RegisterLibraryResources(); }
    bool initialised_;
};

ResourceLibraryApplication theApplication;

}  // namespace
