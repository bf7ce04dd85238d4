#pragma once
// The small rules of the main window's touch handling: the 200 ms filter, the tap counter of
// the service area and the model-8 view toggle. The areas themselves are display/touch/.
#include <cstdint>

#include "state/display_kind.h"

namespace dashview {

// Drops a touch that comes less than 200 ms after the last accepted one. Times are tick counts
// in milliseconds (they may wrap); the last accepted time starts at 0.
class TouchFilter {
  public:
    static constexpr uint32_t kMinimumGapMs = 200;
    bool Accept(uint32_t nowMs);

  private:
    uint32_t lastAcceptedMs_ = 0;
};

// Counts taps on the service area; every third tap shows the version line.
class ServiceTapCounter {
  public:
    // True for the third tap (the counter then starts again).
    bool Tap();
    uint8_t Count() const { return taps_; }

  private:
    uint8_t taps_ = 0;
};

// The model-8 touch outside the close area switches between the full display and the strip.
struct Model8View {
    DisplayKind displayKind;
    uint8_t viewHalf;       // '0' upper half, '1' lower half (kept as it was when unchanged)
    bool clearFrameDrawn;   // the full display's background must be drawn again
    bool clearFrameDrawn2;  // the strip's background must be drawn again
};
Model8View ToggleModel8View(DisplayKind displayKind, uint8_t viewHalf, int y);

}  // namespace dashview
