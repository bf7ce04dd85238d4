// Scenario scripts are outside input to tripsim: the parser must either accept a script, every
// record of which fits a frame and reads back from its own account, or name a position inside
// the text. (The stream decoder gets any bytes from fuzz_tripsim_hex, through `decode`.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/tripsim/describe.h"
#include "tools/tripsim/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    tripsim::Script script;
    tripsim::ScriptError error;
    if (tripsim::ParseScript(text, "fuzz", script, error)) {
        for (const tripsim::Step& step : script.steps) {
            if (step.op != tripsim::Step::Op::Send) continue;
            if (step.payload.empty() || step.payload.size() > 300) std::abort();
            std::string account =
                tripsim::DescribeRecord(step.type, step.payload.data(), step.payload.size());
            tripsim::Script again;
            if (!tripsim::ParseScript(account.substr(0, account.find(" (am ")), "again", again,
                                      error) ||
                again.steps.size() != 1 || again.steps[0].payload != step.payload ||
                again.steps[0].type != step.type)
                std::abort();
        }
    } else {
        int lines = 1;
        for (char c : text) lines += c == '\n';
        if (error.pos.line < 1 || error.pos.line > lines || error.pos.column < 1 ||
            error.message.empty())
            std::abort();
    }
    return 0;
}
