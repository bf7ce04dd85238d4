#pragma once
// The private messages of Dashview's main window, defined once: the watch thread posts
// kWmTripPacket and kWmTripLink, the main window posts the update and version messages to itself,
// and another program may post kWmTripTest.
#include "platform/messages.h"

namespace dashview {

constexpr MessageId kWmTripTest = kWmUser + 82;     // the model-8 test screen
constexpr MessageId kWmTripUpdate = kWmUser + 84;   // open the firmware-update dialog
constexpr MessageId kWmTripPacket = kWmUser + 85;   // a record is in the ring: decode and draw
constexpr MessageId kWmTripVersion = kWmUser + 86;  // draw the version line
// The link went down (the device hung up; SerialLink::linkUp says whether it still is down);
// posted by the watch thread.
constexpr MessageId kWmTripLink = kWmUser + 87;
static_assert(kWmTripTest == 1106 && kWmTripUpdate == 1108 && kWmTripPacket == 1109 &&
              kWmTripVersion == 1110);

}  // namespace dashview
