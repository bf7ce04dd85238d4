#pragma once
// The command line of tripsim: what to run (the board on a line, or one of the helper
// commands) and every setting of the board.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/tripsim/board.h"

namespace tripsim {

struct Options {
    enum class Command {
        Board,
        Frame,
        Decode,
        Check,
        UpdateFile,
        Help,
        Version
    } command = Command::Board;
    // Board
    std::string ptyLink;
    std::string device;
    std::string script;
    std::string replay;
    bool fast = false;
    bool stay = false;
    std::string capture;
    std::string log;
    bool quiet = false;
    BoardOptions board;
    bool seedGiven = false;
    // frame, decode
    std::vector<std::string> hex;
    bool fromDisplay = false;
    std::string decodeCapture;
};

// False with `error` set (one sentence naming the option) on a bad command line.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

const char* UsageText();

}  // namespace tripsim
