#pragma once
// Which serial port the trip board is on and what the head unit is, from the registry.
#include <cstdint>

namespace dashview {

struct PortConfig {
    char16_t portName[6] = {};        // "COM1:" .. "COM4:", or empty
    char16_t deviceModel[10] = {};    // the value last read into the model buffer
    const char16_t* title = u"TRIP";  // "TRIP_KES" on devices whose model begins "MOBILE"
};

// The rules, in order: a "Device" of "QX-4000"/"QX-4100" gives COM4:; else "MODELID" present
// gives COM2:, "COMPANY" present COM3:, "TP_PT" 1..4 that port (another number: none), nothing
// at all COM4:. Writes "Trip.exe(COM=%s ,Model=%s)\r\n".
PortConfig ReadPortConfig();

}  // namespace dashview
