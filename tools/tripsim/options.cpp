#include "tools/tripsim/options.h"

#include <cstdlib>

#include "tools/tripsim/script_args.h"

namespace tripsim {
namespace {

bool ParseCount(const std::string& text, long min, long max, long& value) {
    return ParseInteger(text, value) && value >= min && value <= max;
}

bool ParseRate(const std::string& text, double& rate) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != 0 || !(v >= 0 && v <= 1)) return false;
    rate = v;
    return true;
}

// "all" or a block number from 1.
bool ParseBlockChoice(const std::string& text, bool& all, uint32_t& block) {
    if (text == "all") {
        all = true;
        return true;
    }
    long n = 0;
    if (!ParseCount(text, 1, 10000000, n)) return false;
    block = static_cast<uint32_t>(n);
    return true;
}

}  // namespace

const char* UsageText() {
    return "usage:\n"
           "  tripsim --pty LINK | --device PATH [options]   play the trip board on a line\n"
           "  tripsim frame TYPE HEX...                      print the frame of one record\n"
           "  tripsim decode [--from-display] [HEX...]       split bytes (or stdin) into frames\n"
           "  tripsim decode --capture FILE                  decode both sides of a capture\n"
           "  tripsim check SCRIPT                           check a scenario script\n"
           "  tripsim update-file RECORDS OUT                make an update file of S-records\n"
           "  tripsim --help | --version                     this text, or tripsim's version\n"
           "options of the board:\n"
           "  --model N               model id it reports (0..255, default 6)\n"
           "  --board-version TEXT    firmware version it reports, five characters (1.00A)\n"
           "  --script FILE           run a scenario, then end (status 1: an expectation failed)\n"
           "  --replay FILE           play the board's side of a capture with its timing\n"
           "  --fast                  replay without the pauses\n"
           "  --stay                  keep serving after the script or replay\n"
           "  --no-pacing             write as fast as the pty takes it, not at 57600 baud\n"
           "  --stamps FILE           append \"sent NS N\" when record N's last byte is written\n"
           "  --capture FILE          write every byte on the line with time and direction\n"
           "  --log FILE              decoded log into FILE instead of standard output\n"
           "  --quiet                 no decoded log\n"
           "  --retries N             resends of a refused or unanswered record (3)\n"
           "  --ack-timeout MS        wait for an acknowledgement before resending (500)\n"
           "  --no-key-ack            do not acknowledge key frames\n"
           "  --loader-out FILE       write the firmware records received to FILE\n"
           "  --loader-nak all|N      answer 2 to every block, or to the first arrival of block N\n"
           "  --loader-drop all|N     leave out the reply to every block, or to block N once\n"
           "  --loader-silent-after M stop answering after M blocks\n"
           "  --noise-rate R          chance (0..1) of noise bytes before a frame\n"
           "  --corrupt-rate R        chance (0..1) that a frame goes out with a wrong CRC\n"
           "  --truncate-rate R       chance (0..1) that only half of a frame goes out\n"
           "  --seed N                seed of the fault dice (logged when not given)\n";
}

bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    size_t i = 0;
    if (!args.empty()) {
        const std::string& first = args[0];
        if (first == "frame" || first == "decode" || first == "check" || first == "update-file") {
            o.command = first == "frame"    ? Options::Command::Frame
                        : first == "decode" ? Options::Command::Decode
                        : first == "check"  ? Options::Command::Check
                                            : Options::Command::UpdateFile;
            for (i = 1; i < args.size(); ++i) {
                if (o.command == Options::Command::Decode && args[i] == "--from-display") {
                    o.fromDisplay = true;
                } else if (o.command == Options::Command::Decode && args[i] == "--capture") {
                    if (i + 1 >= args.size()) {
                        error = "--capture needs a file";
                        return false;
                    }
                    o.decodeCapture = args[++i];
                } else {
                    o.hex.push_back(args[i]);
                }
            }
            if (o.command == Options::Command::Frame && o.hex.empty()) {
                error = "frame needs a type and the payload bytes in hex";
                return false;
            }
            if (o.command == Options::Command::Check && o.hex.size() != 1) {
                error = "check needs one script file";
                return false;
            }
            if (o.command == Options::Command::UpdateFile && o.hex.size() != 2) {
                error = "update-file needs the S-record file and the file to write";
                return false;
            }
            return true;
        }
    }
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        long n = 0;
        // The value of an option that takes a whole number from low to high, into n.
        auto count = [&](long low, long high, const char* wanted) {
            if (!value(v)) return false;
            if (!ParseCount(v, low, high, n)) {
                error = a + " needs " + wanted;
                return false;
            }
            return true;
        };
        if (a == "--help" || a == "-h") {
            o.command = Options::Command::Help;
            return true;
        } else if (a == "--version") {
            o.command = Options::Command::Version;
            return true;
        } else if (a == "--pty") {
            if (!value(o.ptyLink)) return false;
        } else if (a == "--device") {
            if (!value(o.device)) return false;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--replay") {
            if (!value(o.replay)) return false;
        } else if (a == "--fast") {
            o.fast = true;
        } else if (a == "--stay") {
            o.stay = true;
        } else if (a == "--no-pacing") {
            o.board.pacing = false;
        } else if (a == "--capture") {
            if (!value(o.capture)) return false;
        } else if (a == "--log") {
            if (!value(o.log)) return false;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--no-key-ack") {
            o.board.ackKeys = false;
        } else if (a == "--model") {
            if (!value(v)) return false;
            if (!ParseCount(v, 0, 255, n)) {
                error = "--model needs a number from 0 to 255, not '" + v + "'";
                return false;
            }
            o.board.model = static_cast<uint8_t>(n);
        } else if (a == "--board-version") {
            if (!value(v)) return false;
            if (v.size() != 5) {
                error = "--board-version needs five characters, such as 1.00A";
                return false;
            }
            o.board.version = v;
        } else if (a == "--retries") {
            if (!count(0, 100, "a number from 0 to 100")) return false;
            o.board.retries = static_cast<uint32_t>(n);
        } else if (a == "--ack-timeout") {
            if (!count(1, 600000, "milliseconds from 1 to 600000")) return false;
            o.board.ackTimeoutMs = static_cast<uint32_t>(n);
        } else if (a == "--loader-out") {
            if (!value(o.board.loaderOut)) return false;
        } else if (a == "--stamps") {
            if (!value(o.board.stampFile)) return false;
        } else if (a == "--loader-nak") {
            if (!value(v)) return false;
            if (!ParseBlockChoice(v, o.board.loaderFaults.nakAll, o.board.loaderFaults.nakBlock)) {
                error = "--loader-nak needs 'all' or a block number from 1";
                return false;
            }
        } else if (a == "--loader-drop") {
            if (!value(v)) return false;
            if (!ParseBlockChoice(v, o.board.loaderFaults.dropAll,
                                  o.board.loaderFaults.dropBlock)) {
                error = "--loader-drop needs 'all' or a block number from 1";
                return false;
            }
        } else if (a == "--loader-silent-after") {
            if (!count(0, 10000000, "a number of blocks")) return false;
            o.board.loaderFaults.silentAfter = static_cast<uint32_t>(n);
            o.board.loaderFaults.silentAfterSet = true;
        } else if (a == "--noise-rate" || a == "--corrupt-rate" || a == "--truncate-rate") {
            if (!value(v)) return false;
            double& rate = a == "--noise-rate"     ? o.board.noiseRate
                           : a == "--corrupt-rate" ? o.board.corruptRate
                                                   : o.board.truncateRate;
            if (!ParseRate(v, rate)) {
                error = a + " needs a chance from 0 to 1, such as 0.1";
                return false;
            }
        } else if (a == "--seed") {
            if (!count(0, 0x7FFFFFFF, "a number")) return false;
            o.board.seed = static_cast<uint32_t>(n);
            o.seedGiven = true;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    if (o.ptyLink.empty() == o.device.empty()) {
        error = "give one of --pty LINK and --device PATH";
        return false;
    }
    if (!o.script.empty() && !o.replay.empty()) {
        error = "--script and --replay cannot run together";
        return false;
    }
    if (o.fast && o.replay.empty()) {
        error = "--fast belongs to --replay";
        return false;
    }
    if (!o.replay.empty()) o.board.answer = false;
    return true;
}

}  // namespace tripsim
