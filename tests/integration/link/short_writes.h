#pragma once
// A line that takes only a few bytes per write, as a UART with a full transmit buffer does.
// While enabled, every write() of this test program to a terminal (the serial port under
// test) is cut to 1..3 bytes, so that frames go out in many pieces.
namespace dashview::testing {

void SetShortWrites(bool enabled);

}  // namespace dashview::testing
