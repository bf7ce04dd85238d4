#include "shell/touch_rules.h"

namespace dashview {

bool InServiceArea(int x, int y) {
    return x >= 296 && x <= 494 && y >= 1 && y <= 44;
}

bool InModel8CloseArea(int x, int y) {
    return x >= 751 && x <= 799 && y >= 1 && y <= 39;
}

bool InsideExclusive(const int32_t rect[4], int x, int y) {
    return x > rect[0] && y > rect[1] && x < rect[2] && y < rect[3];
}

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

Model8View ToggleModel8View(uint8_t displayKind, uint8_t viewHalf, int y) {
    if (displayKind == kFullDisplay)
        return {kSecondDisplay, static_cast<uint8_t>(y > 240 ? '1' : '0'), false, true};
    return {kFullDisplay, viewHalf, true, false};
}

}  // namespace dashview
