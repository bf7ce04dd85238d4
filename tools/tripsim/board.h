#pragma once
// The trip board's side of the protocol on one line: answers status requests with its
// identity, sends records and resends those refused (0x02) or left unanswered, takes the
// display's acknowledgements without acknowledging them, acknowledges and logs key frames,
// runs the firmware loader, and injects the faults it is asked for. One thread: Service()
// polls the line once and does whatever is due.
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "platform/latency_stamps.h"
#include "tools/tripsim/capture.h"
#include "tools/tripsim/event_log.h"
#include "tools/tripsim/line_pacer.h"
#include "tools/tripsim/loader.h"
#include "tools/tripsim/script.h"
#include "tools/tripsim/serial_line.h"
#include "tools/tripsim/stream_decoder.h"

namespace tripsim {

struct BoardOptions {
    uint8_t model = 6;
    std::string version = "1.00A";
    uint32_t retries = 3;         // resends of a record after the first sending
    uint32_t ackTimeoutMs = 500;  // wait for an acknowledgement before a resend
    bool ackKeys = true;          // acknowledge the display's key frames
    bool answer = true;           // false: only listen and log (replay)
    double noiseRate = 0;         // chance of 1..4 noise bytes before a frame
    double corruptRate = 0;       // chance that a frame goes out with a wrong CRC
    double truncateRate = 0;      // chance that only the first half of a frame goes out
    uint32_t seed = 1;
    bool pacing = true;  // bytes no faster than the line's baud rate (false: --no-pacing)
    LoaderFaults loaderFaults;
    std::string loaderOut;
    std::string stampFile;  // --stamps: "sent NS N" when the last byte of record N is written
};

struct RecordOutcome {
    bool resolved = false;  // acknowledged with 0x01, or given up
    bool acked = false;
    bool refused = false;  // at least one 0x02 came back
};

class Board {
  public:
    Board(SerialLine& line, const BoardOptions& options, EventLog& log, CaptureWriter* capture);

    uint32_t Now() const;  // milliseconds of the clock since the board started

    // Sends a record; with resend it is sent again while refused or unanswered (up to the
    // retries). Returns an id for RecordOutcome.
    size_t SendRecord(uint8_t type, const std::vector<uint8_t>& payload, FrameFault fault,
                      bool resend, const std::string& text);
    RecordOutcome Outcome(size_t id) const { return outcomes_.at(id); }
    void SendNoise(size_t count);
    void SendBytes(const std::vector<uint8_t>& bytes);  // as they are (replay)

    void Unplug();
    bool Replug();
    bool plugged() const { return line_.is_open(); }

    // What the display has sent so far.
    const std::vector<uint8_t>& keys() const { return keys_; }
    uint32_t statusRequests() const { return statusRequests_; }
    uint32_t updatesEnded() const { return loader_.updatesEnded(); }
    // The firmware loader runs: no records go out (the display would take any reply-shaped
    // frame for an update acknowledgement), resends wait until it ends.
    bool loaderActive() const { return loader_.active(); }
    // When the first bytes came from the display (Now() time); false while none came.
    bool FirstInput(uint32_t& ms) const {
        ms = firstInputMs_;
        return anyInput_;
    }

    // Polls the line for at most maxWaitMs (clock time), reads and handles what arrived,
    // resends what timed out, writes what is waiting.
    void Service(uint32_t maxWaitMs);
    // Nothing waits for an acknowledgement and nothing waits to be written.
    bool Idle() const { return pending_.empty() && out_.empty(); }

  private:
    struct Pending {
        size_t id;
        uint8_t type;
        std::vector<uint8_t> frame;  // the frame as it should be, faults not applied
        std::string text;
        uint32_t sends;
        uint32_t deadline;
        bool resend;
    };

    void Transmit(const std::vector<uint8_t>& frame, FrameFault fault, const std::string& text);
    // The record frame just queued ends at the queued byte count; stamped once written.
    void MarkRecordEnd();
    void StampWrittenRecords();
    void Queue(const uint8_t* bytes, size_t count);
    void Flush();
    // Reads what waits; hungUp: poll reported a hang-up or error on the line.
    void ReadLine(bool hungUp);
    // Closes the line and forgets what was still to go out or half read on it.
    void DropLine();
    void LoseLine();
    void OnFrame(const DecodedFrame& frame);
    void OnAck(uint8_t type, bool accepted);
    void CheckTimeouts();
    void RetryOrGiveUp(Pending& p, const char* why);
    void Reply(uint8_t type, uint8_t status, const std::string& why);
    bool Chance(double rate);

    SerialLine& line_;
    BoardOptions options_;
    EventLog& log_;
    CaptureWriter* capture_;
    uint32_t start_;
    StreamDecoder decoder_;
    Loader loader_;
    std::deque<Pending> pending_;
    std::vector<RecordOutcome> outcomes_;
    std::vector<uint8_t> out_;  // bytes not yet taken by the line
    dashview::LatencyStampFile stamps_;
    uint64_t queuedBytes_ = 0;         // every byte ever queued
    uint64_t writtenBytes_ = 0;        // every byte ever taken by the line (or dropped unplugged)
    uint64_t recordsSent_ = 0;         // record frames whose last byte was written
    std::deque<uint64_t> recordEnds_;  // queued-byte counts at which a record frame ends
    LinePacer pacer_;
    std::vector<uint8_t> keys_;
    uint32_t statusRequests_ = 0;
    std::mt19937 random_;
    uint32_t nextReopen_ = 0;  // when a lost device is tried again
    bool lost_ = false;        // the device went away by itself
    bool anyInput_ = false;
    uint32_t firstInputMs_ = 0;
};

}  // namespace tripsim
