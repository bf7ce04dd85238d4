// The registry file is outside input (an integrator writes it, a head unit may ship a broken
// one). Any bytes as the file: the port choice must give a port of its four or none, a
// terminated model and one of the two titles; the serial mapping a whole path or none; and the
// reader must write at most its eight skipped lines and one count, however bad the file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/debug_print.h"
#include "platform/registry.h"
#include "platform/serial_port.h"
#include "shell/port_config.h"
#include "tests/fuzz/fuzz_temp_file.h"

namespace {

const std::string& FilePath() {
    static const std::string path = [] {
        std::string file = dashview::fuzz::TempFile("registry.reg");
        setenv("DASHVIEW_REGISTRY", file.c_str(), 1);
        return file;
    }();
    return path;
}

size_t skippedLines = 0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = FilePath();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    dashview::ReloadRegistryFile();
    skippedLines = 0;
    dashview::SetDebugSink([](std::u16string_view line) {
        if (line.find(u"skipped") != std::u16string_view::npos) ++skippedLines;
    });

    dashview::PortConfig config = dashview::ReadPortConfig();
    const std::u16string_view port(config.portName);
    if (!port.empty() && port != u"COM1:" && port != u"COM2:" && port != u"COM3:" &&
        port != u"COM4:")
        std::abort();
    if (std::char_traits<char16_t>::find(config.deviceModel, 10, u'\0') == nullptr) std::abort();
    const std::u16string_view title(config.title);
    if (title != u"TRIP" && title != u"TRIP_KES") std::abort();
    for (const char16_t* name : {u"COM1:", u"COM2:", u"COM3:", u"COM4:"}) {
        std::string device = dashview::SerialDevicePath(name);
        if (device.find('\0') != std::string::npos) std::abort();  // a path cut short
    }
    if (skippedLines > 9) std::abort();  // the file is read once, its junk reported in 9 lines
    dashview::SetDebugSink(nullptr);
    return 0;
}
