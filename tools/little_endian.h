#pragma once
// Little-endian fields appended to a byte buffer: the file generators here and the file
// builders of the tests (BMP, WAVE, icon and version layouts).
#include <cstdint>
#include <vector>

namespace little_endian {

inline void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
// A four-character chunk tag ("RIFF", "fmt ").
inline void PutTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace little_endian
