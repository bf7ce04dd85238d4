#pragma once
#include <cstdint>

namespace dashview {

// The notice to the navigation program that the trip display has just been hidden:
// WM_COPYDATA with dwData 1325 and no data to the window titled exactly "Pilo". Nothing is
// sent when there is no such window; the answer is not awaited.
constexpr uint64_t kHiddenNoticeData = 1325;
void NotifyNavigationWindow();

}  // namespace dashview
