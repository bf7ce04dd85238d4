#include "shell/port_config.h"

#include <algorithm>
#include <iterator>

#include "platform/debug_print.h"
#include "platform/registry.h"

namespace dashview {
namespace {

// Compares exactly count UTF-16 units (the buffer is always at least count long).
bool StartsWith(const char16_t* text, const char16_t* prefix, size_t count) {
    return std::equal(prefix, prefix + count, text);
}

void SetPort(PortConfig& config, const char16_t* name) {
    std::copy(name, name + 6, config.portName);
}

bool Read(const char16_t* keyPath, uint32_t type, const char16_t* valueName, void* buffer,
          size_t size) {
    return ReadRegistryValue(RegistryRoot::LocalMachine, keyPath, type, valueName, buffer, size);
}

}  // namespace

PortConfig ReadPortConfig() {
    PortConfig config;
    // One buffer of 10 units, starting empty, for every string value.
    char16_t buffer[10] = {};
    constexpr uint32_t kStringBytes = sizeof buffer;
    Read(u"SOFTWARE\\KESTREL", kRegistryString, u"Device", buffer, kStringBytes);

    if (StartsWith(buffer, u"QX-4000", 7) || StartsWith(buffer, u"QX-4100", 7)) {
        SetPort(config, u"COM4:");
    } else if (Read(u"SOFTWARE\\NorthPlain\\Vane", kRegistryString, u"MODELID", buffer,
                    kStringBytes)) {
        SetPort(config, u"COM2:");
    } else if (Read(u"SOFTWARE\\TRIP", kRegistryString, u"COMPANY", buffer, kStringBytes)) {
        SetPort(config, u"COM3:");
    } else {
        uint32_t port = 0;
        if (Read(u"SOFTWARE\\KESTREL", kRegistryDword, u"TP_PT", &port, sizeof port)) {
            static const char16_t* const kPorts[] = {u"COM1:", u"COM2:", u"COM3:", u"COM4:"};
            if (port >= 1 && port <= 4) SetPort(config, kPorts[port - 1]);
        } else {
            SetPort(config, u"COM4:");
        }
    }
    std::copy(std::begin(buffer), std::end(buffer), config.deviceModel);
    config.deviceModel[9] = 0;  // a value that filled the buffer is cut, never unterminated
    config.title = StartsWith(config.deviceModel, u"MOBILE", 6) ? u"TRIP_KES" : u"TRIP";
    DebugPrint(u"Trip.exe(COM=%s ,Model=%s)\r\n", config.portName, config.deviceModel);
    return config;
}

}  // namespace dashview
