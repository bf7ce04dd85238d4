// TRIP.ini is a file anyone with the card may change. Any bytes as the file: reading gives
// valid settings, keeps a valid file as it was and otherwise writes the defaults over its
// first four bytes, leaving the rest; writing stores exactly the four fields.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/debug_print.h"
#include "platform/wide_format.h"
#include "state/settings_file.h"
#include "tests/fuzz/fuzz_temp_file.h"

namespace {

const std::string& FilePath() {
    static const std::string path = dashview::fuzz::TempFile("TRIP.ini");
    return path;
}

std::string Contents() {
    std::ifstream in(FilePath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string before(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(FilePath(), std::ios::binary | std::ios::trunc);
        out << before;
    }
    dashview::SetDebugSink([](std::u16string_view) {});
    const std::u16string path = dashview::Utf8ToUtf16(FilePath());
    uint8_t hideMode = 0xEE, kind = 0xEE, half = 0xEE, option = 0xEE;
    if (!dashview::LoadSettings(path, dashview::kSettingsRead, {hideMode, kind, half, option}))
        std::abort();
    if (hideMode > 4 || kind < 32 || kind > 34 || (half != '0' && half != '1')) std::abort();
    const bool valid = size >= 4 && static_cast<uint8_t>(before[0]) <= 4 &&
                       static_cast<uint8_t>(before[1]) >= 32 &&
                       static_cast<uint8_t>(before[1]) <= 34 &&
                       (before[2] == '0' || before[2] == '1');
    std::string expected = before;
    if (!valid) {
        if (expected.size() < 4) expected.resize(4);
        expected.replace(0, 4, std::string("\x01\x21\x31\x00", 4));
    }
    if (Contents() != expected) std::abort();
    if (valid && (hideMode != before[0] || option != static_cast<uint8_t>(before[3]))) std::abort();

    hideMode = 4, kind = 32, half = '0', option = size > 0 ? data[0] : 7;
    if (!dashview::LoadSettings(path, dashview::kSettingsWrite, {hideMode, kind, half, option}))
        std::abort();
    if (Contents().substr(0, 4) != std::string{4, 32, '0', static_cast<char>(option)}) std::abort();
    dashview::SetDebugSink(nullptr);
    return 0;
}
