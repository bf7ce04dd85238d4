#include "tools/tripsim/capture.h"

#include <fstream>
#include <sstream>

#include "tools/tripsim/hex_digit.h"

namespace tripsim {

bool CaptureWriter::Open(const std::string& path) {
    file_.reset(std::fopen(path.c_str(), "w"));
    if (!file_) return false;
    std::fputs(
        "# tripsim capture: milliseconds, direction (out: board to display, in: display "
        "to board), bytes\n",
        file_.get());
    std::fflush(file_.get());
    return true;
}

void CaptureWriter::Write(uint32_t ms, Direction direction, const uint8_t* bytes, size_t count) {
    if (!file_ || count == 0) return;
    std::fprintf(file_.get(), "%u %s", ms, direction == Direction::Out ? "out" : "in");
    for (size_t i = 0; i < count; ++i) std::fprintf(file_.get(), " %02X", bytes[i]);
    std::fputc('\n', file_.get());
    std::fflush(file_.get());
}

bool ParseCapture(const std::string& text, const std::string& name,
                  std::vector<CaptureChunk>& chunks, std::string& why) {
    chunks.clear();
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    uint32_t last = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        auto fail = [&](const std::string& what) {
            why = name + ":" + std::to_string(lineNumber) + ": " + what;
            return false;
        };
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream words(line);
        std::string ms, dir, hex;
        words >> ms >> dir;
        CaptureChunk chunk;
        if (ms.empty() || ms.size() > 10 || ms.find_first_not_of("0123456789") != std::string::npos)
            return fail("expected the milliseconds at the start of the line");
        unsigned long value = std::stoul(ms);
        if (value > 0xFFFFFFFFul) return fail("time out of range");
        chunk.ms = static_cast<uint32_t>(value);
        if (chunk.ms < last) return fail("time goes backwards");
        last = chunk.ms;
        if (dir == "out")
            chunk.direction = Direction::Out;
        else if (dir == "in")
            chunk.direction = Direction::In;
        else
            return fail("expected 'in' or 'out' after the time");
        while (words >> hex) {
            if (hex.size() != 2 || HexDigit(hex[0]) < 0 || HexDigit(hex[1]) < 0)
                return fail("'" + hex + "' is not a byte in hex");
            chunk.bytes.push_back(static_cast<uint8_t>(HexDigit(hex[0]) * 16 + HexDigit(hex[1])));
        }
        if (chunk.bytes.empty()) return fail("a chunk holds at least one byte");
        chunks.push_back(std::move(chunk));
    }
    return true;
}

bool ReadCapture(const std::string& path, std::vector<CaptureChunk>& chunks, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = path + ": cannot read the capture";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseCapture(text.str(), path, chunks, why);
}

}  // namespace tripsim
