#pragma once
// Update files for the firmware-update tests: S-record lines with their checksums, and the
// file around a payload (44 bytes, the payload's CRC-16 high byte first, the payload).
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "link/crc16.h"

namespace dashview::testing {

// One S1 record line (two address bytes) with its checksum, upper-case hex, CR LF.
inline std::string S1Line(uint16_t address, const std::vector<uint8_t>& data) {
    const uint8_t count = static_cast<uint8_t>(data.size() + 3);
    uint32_t sum = count + (address >> 8) + (address & 0xFF);
    std::string line = "S1";
    char hex[3];
    auto put = [&](uint8_t byte) {
        std::snprintf(hex, sizeof hex, "%02X", byte);
        line += hex;
    };
    put(count);
    put(static_cast<uint8_t>(address >> 8));
    put(static_cast<uint8_t>(address & 0xFF));
    for (uint8_t b : data) {
        put(b);
        sum += b;
    }
    put(static_cast<uint8_t>(0xFF - (sum & 0xFF)));
    return line + "\r\n";
}

// records S1 lines of width data bytes each (a header and a termination record around them),
// with data bytes that include the framing's special values 0xC0, 0xC5 and 0xCA.
inline std::string FirmwareText(int records, int width) {
    std::string text = "S00600004844521B\r\n";
    for (int r = 0; r < records; ++r) {
        std::vector<uint8_t> data(static_cast<size_t>(width));
        for (int i = 0; i < width; ++i) data[i] = static_cast<uint8_t>(0xC0 + (r * 7 + i) % 16);
        text += S1Line(static_cast<uint16_t>(r * width), data);
    }
    return text + "S9030000FC\r\n";
}

// The update file of payload; a wrong CRC when asked.
inline std::string UpdateFileOf(const std::string& payload, bool wrongCrc = false) {
    uint16_t crc = Crc16(reinterpret_cast<const uint8_t*>(payload.data()), payload.size());
    if (wrongCrc) crc ^= 0x0100;
    std::string file(44, '\0');
    file += static_cast<char>(crc >> 8);
    file += static_cast<char>(crc & 0xFF);
    return file + payload;
}

}  // namespace dashview::testing
