// Any bytes as a WAVE file: the chunk walk must stay inside them, and what it accepts must
// describe samples that lie inside them too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dashview::WaveFormat format;
    std::span<const uint8_t> bytes(data, size);
    if (dashview::ParseWave(bytes, &format)) {
        const uint8_t* begin = format.samples.data();
        if (begin < data || begin + format.samples.size() > data + size) std::abort();
        if (format.channels < 1 || format.channels > 2) std::abort();
        if (format.bitsPerSample != 8 && format.bitsPerSample != 16) std::abort();
    }
    return 0;
}
