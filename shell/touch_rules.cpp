#include "shell/touch_rules.h"

namespace dashview {

bool TouchFilter::Accept(uint32_t nowMs) {
    if (nowMs - lastAcceptedMs_ < kMinimumGapMs) return false;
    lastAcceptedMs_ = nowMs;
    return true;
}

bool ServiceTapCounter::Tap() {
    if (taps_++ == 2) {
        taps_ = 0;
        return true;
    }
    return false;
}

Model8View ToggleModel8View(DisplayKind displayKind, uint8_t viewHalf, int y) {
    if (displayKind == DisplayKind::Full)
        return {DisplayKind::Second, static_cast<uint8_t>(y > 240 ? '1' : '0'), false, true};
    return {DisplayKind::Full, viewHalf, true, false};
}

}  // namespace dashview
