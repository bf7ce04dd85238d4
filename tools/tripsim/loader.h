#pragma once
// The board's firmware loader: entered by the update-start frame, it checks each update
// block, writes the good ones as S-record lines to the output file and says what to reply
// (1 good, 2 refused) or that the reply is to be left out, as the failure options ask.
//
// Blocks are numbered from 1 in the order they first arrive; a block equal to the one
// before it is a resend of that block (its reply was lost or refused) and is not written a
// second time.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace tripsim {

struct LoaderFaults {
    bool nakAll = false;       // answer 2 to every block
    uint32_t nakBlock = 0;     // answer 2 to the first arrival of this block (0: none)
    bool dropAll = false;      // never answer a block (each one is still taken)
    uint32_t dropBlock = 0;    // leave out the reply to the first arrival of this block
    uint32_t silentAfter = 0;  // after this many blocks the loader stops answering at all
    bool silentAfterSet = false;
};

struct LoaderReply {
    bool send = false;   // false: no reply goes out
    uint8_t status = 1;  // first payload byte of the reply: 1 good, 2 refused
    std::string note;    // what happened, for the log
};

class Loader {
  public:
    Loader(LoaderFaults faults, std::string outputPath)
        : faults_(faults), outputPath_(std::move(outputPath)) {}

    LoaderReply OnStart();
    // crcGood: the frame that carried the block passed its CRC check.
    LoaderReply OnBlock(const uint8_t* block, size_t length, bool crcGood);
    LoaderReply OnEnd();

    bool active() const { return active_; }
    uint32_t updatesEnded() const { return updatesEnded_; }
    uint32_t recordsWritten() const { return written_; }

  private:
    struct FileCloser {
        void operator()(FILE* f) const { std::fclose(f); }
    };

    bool Silent() const { return faults_.silentAfterSet && blockNumber_ > faults_.silentAfter; }

    LoaderFaults faults_;
    std::string outputPath_;
    std::unique_ptr<FILE, FileCloser> output_;
    bool active_ = false;
    uint32_t blockNumber_ = 0;  // number of the last distinct block
    uint32_t arrivals_ = 0;     // arrivals of that block
    std::vector<uint8_t> lastBlock_;
    bool lastWritten_ = false;
    uint32_t written_ = 0;
    uint32_t updatesEnded_ = 0;
};

}  // namespace tripsim
