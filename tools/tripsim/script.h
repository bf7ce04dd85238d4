#pragma once
// A scenario script, parsed into a flat list of steps. Blocks (repeat, burst) are a begin
// step and an end step that point at each other.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tripsim {

struct ScriptPosition {
    int line = 0;
    int column = 0;
};

enum class FrameFault { None, CorruptCrc, Truncate };

enum class ExpectKind { Key, Ack, Nak, Request, UpdateEnd };

struct Step {
    enum class Op { Send, Wait, Noise, Unplug, Expect, RepeatBegin, BurstBegin, End } op;
    ScriptPosition pos;
    std::string text;  // the line as written, comment and blanks trimmed (for the log)
    // Send
    uint8_t type = 0;
    std::vector<uint8_t> payload;
    FrameFault fault = FrameFault::None;
    // Wait and Unplug: the pause; Expect: the time allowed
    uint32_t ms = 0;
    // RepeatBegin: how many times; Noise: how many bytes
    uint32_t count = 0;
    // Expect
    ExpectKind expect = ExpectKind::Ack;
    uint8_t key = 0;
    // RepeatBegin, BurstBegin: index of the End step; End: index of its begin step
    size_t partner = 0;
};

struct Script {
    std::string file;
    std::vector<Step> steps;
};

struct ScriptError {
    std::string file;
    ScriptPosition pos;
    std::string message;
    std::string ToString() const;  // FILE:LINE:COLUMN: MESSAGE
};

constexpr uint32_t kDefaultExpectMs = 5000;
constexpr size_t kMaxFramePayload = 300;  // escaped payload bytes in one frame

bool ParseScript(std::string_view text, std::string_view file, Script& script, ScriptError& error);
bool LoadScript(const std::string& path, Script& script, ScriptError& error);

}  // namespace tripsim
