// A capture is a text file that may come from a car, be cut short or edited by hand. The
// reader must take it or name a line of it; what it takes, written again by the capture
// writer, must read back the same, and decode in both directions.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_temp_file.h"
#include "tools/tripsim/capture.h"
#include "tools/tripsim/commands.h"

namespace {

const std::string& FilePath() {
    static const std::string path = dashview::fuzz::TempFile("again.cap");
    return path;
}

bool Same(const std::vector<tripsim::CaptureChunk>& a,
          const std::vector<tripsim::CaptureChunk>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].ms != b[i].ms || a[i].direction != b[i].direction || a[i].bytes != b[i].bytes)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<tripsim::CaptureChunk> chunks;
    std::string why;
    if (!tripsim::ParseCapture(text, "fuzz.cap", chunks, why)) {
        if (why.rfind("fuzz.cap:", 0) != 0) std::abort();  // the failure names the file and line
        return 0;
    }
    for (size_t i = 1; i < chunks.size(); ++i)
        if (chunks[i].ms < chunks[i - 1].ms) std::abort();
    {
        tripsim::CaptureWriter writer;
        if (!writer.Open(FilePath())) std::abort();
        for (const tripsim::CaptureChunk& c : chunks)
            writer.Write(c.ms, c.direction, c.bytes.data(), c.bytes.size());
    }
    std::vector<tripsim::CaptureChunk> again;
    if (!tripsim::ReadCapture(FilePath(), again, why) || !Same(chunks, again)) std::abort();

    tripsim::Options options;
    options.decodeCapture = FilePath();
    std::istringstream none;
    std::ostringstream out, err;
    if (tripsim::RunDecode(options, none, out, err) != 0) std::abort();
    return 0;
}
