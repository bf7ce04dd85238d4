#pragma once
// The registration of a resource library's compiled-in pictures with the resource system.
// resource_registration.cpp is built into each resource library itself (not into
// dashview_platform), where DASHVIEW_RESOURCE_ROOT names the library's resource root.

namespace dashview {

// Makes the resources compiled into this library known; always succeeds.
bool RegisterLibraryResources();

}  // namespace dashview
