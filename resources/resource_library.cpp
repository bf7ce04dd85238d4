// The shell of a resource library: its application object and nothing else. The pictures are
// compiled in beside it (rcc) under the library's own root and are reached only through the
// handle of the loaded library (platform/module.h); no code here refers to them.
#include "platform/resource_registration.h"

namespace {

// Created when the library is loaded; its initialisation always succeeds.
class ResourceLibraryApplication {
  public:
    ResourceLibraryApplication() : initialised_(InitInstance()) {}
    bool Initialised() const { return initialised_; }

  private:
    // The framework's base initialisation of the library: its resources become known.
    static bool InitInstance() { return dashview::RegisterLibraryResources(); }
    bool initialised_;
};

ResourceLibraryApplication theApplication;

}  // namespace
