#include "tools/tripsim/loader.h"

#include <algorithm>

#include "tools/tripsim/srecord.h"

namespace tripsim {

LoaderReply Loader::OnStart() {
    active_ = true;
    blockNumber_ = 0;
    arrivals_ = 0;
    lastBlock_.clear();
    lastWritten_ = false;
    written_ = 0;
    LoaderReply reply{true, 1, "loader mode"};
    if (!outputPath_.empty()) {
        output_.reset(std::fopen(outputPath_.c_str(), "wb"));
        if (!output_) reply.note += "; cannot write " + outputPath_;
    }
    return reply;
}

LoaderReply Loader::OnBlock(const uint8_t* block, size_t length, bool crcGood) {
    if (!active_) return {false, 0, "update block outside loader mode, ignored"};
    bool resend =
        lastBlock_.size() == length && std::equal(lastBlock_.begin(), lastBlock_.end(), block);
    if (resend) {
        ++arrivals_;
    } else {
        ++blockNumber_;
        arrivals_ = 1;
        lastBlock_.assign(block, block + length);
        lastWritten_ = false;
    }
    std::string name = "block " + std::to_string(blockNumber_) +
                       (arrivals_ > 1 ? " (sent " + std::to_string(arrivals_) + " times)" : "");
    if (Silent()) return {false, 0, name + ": loader has fallen silent"};

    std::string why;
    if (!crcGood) return {true, 2, name + ": CRC mismatch"};
    if (!CheckBlock(block, length, why)) return {true, 2, name + ": " + why};
    if (faults_.nakAll || (faults_.nakBlock == blockNumber_ && arrivals_ == 1))
        return {true, 2, name + ": refused as asked"};

    LoaderReply reply{true, 1, name};
    if (!lastWritten_) {
        lastWritten_ = true;
        ++written_;
        if (output_) {
            std::string line = BlockToLine(block, length);
            std::fwrite(line.data(), 1, line.size(), output_.get());
            std::fflush(output_.get());
        }
    } else {
        reply.note += ", already written";
    }
    if (faults_.dropAll || (faults_.dropBlock == blockNumber_ && arrivals_ == 1)) {
        reply.send = false;
        reply.note += ", reply left out as asked";
    }
    return reply;
}

LoaderReply Loader::OnEnd() {
    if (!active_) return {false, 0, "update end outside loader mode, ignored"};
    if (Silent()) return {false, 0, "update end: loader has fallen silent"};
    active_ = false;
    output_.reset();
    ++updatesEnded_;
    return {true, 1,
            "update end: " + std::to_string(written_) + " records" +
                (outputPath_.empty() ? "" : " written to " + outputPath_)};
}

}  // namespace tripsim
