#pragma once
// A signalled/non-signalled event, manual or auto reset, waited on through the Clock so that
// tests on the manual clock control its time-outs.
#include <cstdint>

#include "platform/clock.h"

namespace dashview {

class Event {
  public:
    explicit Event(bool manualReset, bool initiallySet = false)
        : manualReset_(manualReset), signalled_(initiallySet) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Set();
    void Reset();
    // True when the event was (or became) signalled within ms of clock time; an auto-reset
    // event is reset by the wait that sees it. ms = 0 only tests; kInfinite waits forever.
    bool Wait(uint32_t ms);

  private:
    const bool manualReset_;
    bool signalled_;  // guarded by Clock::Get().Lock()
};

}  // namespace dashview
