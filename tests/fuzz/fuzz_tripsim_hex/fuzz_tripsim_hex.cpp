// The hex input of `tripsim decode` and `tripsim frame` is typed by hand or pasted from
// logs. Any text: the words are taken or refused with a reason; bytes taken, printed in hex
// again, read back the same; `decode` on the text (standard input, '#' comments) ends with
// status 0 or 2, and `frame` either prints one frame or refuses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tools/tripsim/commands.h"
#include "tools/tripsim/describe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> words;
    std::istringstream split(text);
    for (std::string word; split >> word;) words.push_back(word);

    std::vector<uint8_t> bytes;
    std::string error;
    if (tripsim::ParseHexWords(words, bytes, error)) {
        std::vector<uint8_t> again;
        if (!tripsim::ParseHexWords({tripsim::HexBytes(bytes.data(), bytes.size())}, again,
                                    error) ||
            again != bytes)
            std::abort();
    } else if (error.empty()) {
        std::abort();
    }

    for (bool fromDisplay : {false, true}) {
        tripsim::Options options;
        options.fromDisplay = fromDisplay;
        std::istringstream in(text);
        std::ostringstream out, err;
        int status = tripsim::RunDecode(options, in, out, err);
        if (status != 0 && status != 2) std::abort();
    }
    std::ostringstream out, err;
    int status = tripsim::RunFrame(words, out, err);
    if ((status == 0) == out.str().empty()) std::abort();
    return 0;
}
