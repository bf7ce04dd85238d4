#include "tools/tripsim/board.h"

#include <poll.h>

#include <chrono>

#include "link/framing.h"
#include "platform/clock.h"
#include "tools/tripsim/describe.h"
#include "tools/tripsim/record_verbs.h"

namespace tripsim {
namespace {

constexpr uint32_t kReopenPeriodMs = 1000;
constexpr size_t kReadChunk = 1024;

std::vector<uint8_t> Frame(uint8_t type, const std::vector<uint8_t>& payload) {
    uint8_t buffer[dashview::kMaxFrameSize + 16];
    size_t n = dashview::BuildFrame(type, payload, buffer);
    return std::vector<uint8_t>(buffer, buffer + n);
}

// The display acknowledges records, and also the loader's replies that reach it after it
// has left update mode; update frames of its own carry 0x00 or a block.
bool IsAckShaped(const DecodedFrame& f) {
    return f.payload.size() == 1 &&
           (f.payload[0] == dashview::kAckAccepted || f.payload[0] == dashview::kAckRejected) &&
           ((f.type >= 0xA0 && f.type <= 0xAF) || f.type == dashview::kTypeUpdateStart ||
            f.type == dashview::kTypeUpdateEnd);
}

}  // namespace

Board::Board(SerialLine& line, const BoardOptions& options, EventLog& log, CaptureWriter* capture)
    : line_(line),
      options_(options),
      log_(log),
      capture_(capture),
      start_(dashview::Clock::Get().TickCount()),
      decoder_([this](const DecodedFrame& f) { OnFrame(f); },
               [this](const DroppedBytes& d) {
                   std::string why;
                   for (const std::string& r : d.reasons)
                       if (why.find(r) == std::string::npos) why += (why.empty() ? "" : ", ") + r;
                   log_.Received(Now(),
                                 "dropped " + std::to_string(d.bytes.size()) + " bytes" +
                                     (why.empty() ? "" : " (" + why + ")"),
                                 HexBytes(d.bytes.data(), d.bytes.size()));
               }),
      loader_(options.loaderFaults, options.loaderOut),
      stamps_(options.stampFile.c_str()),
      pacer_(options.pacing ? SerialLine::kBaudRate : 0),
      random_(options.seed) {}

uint32_t Board::Now() const {
    return dashview::Clock::Get().TickCount() - start_;
}

bool Board::Chance(double rate) {
    if (rate <= 0) return false;
    return std::uniform_real_distribution<double>(0, 1)(random_) < rate;
}

void Board::Queue(const uint8_t* bytes, size_t count) {
    if (!line_.is_open()) return;
    out_.insert(out_.end(), bytes, bytes + count);
    queuedBytes_ += count;
    Flush();
}

void Board::Flush() {
    while (!out_.empty() && line_.is_open()) {
        size_t allowed = pacer_.Allowed(out_.size());
        if (allowed == 0) break;
        long n = line_.Write(out_.data(), allowed);
        if (n <= 0) break;
        pacer_.Sent(static_cast<size_t>(n));
        if (capture_) capture_->Write(Now(), Direction::Out, out_.data(), static_cast<size_t>(n));
        out_.erase(out_.begin(), out_.begin() + n);
        writtenBytes_ += static_cast<uint64_t>(n);
        StampWrittenRecords();
    }
}

void Board::MarkRecordEnd() {
    if (!stamps_.enabled() || !line_.is_open()) return;
    recordEnds_.push_back(queuedBytes_);
    StampWrittenRecords();
}

void Board::StampWrittenRecords() {
    while (!recordEnds_.empty() && recordEnds_.front() <= writtenBytes_) {
        recordEnds_.pop_front();
        stamps_.Stamp("sent", ++recordsSent_);
    }
}

void Board::Transmit(const std::vector<uint8_t>& frame, FrameFault fault, const std::string& text) {
    if (!line_.is_open()) {
        log_.Note(Now(), "line is down; not sent: " + text);
        return;
    }
    if (Chance(options_.noiseRate))
        SendNoise(1 + std::uniform_int_distribution<size_t>(0, 3)(random_));
    if (fault == FrameFault::None && Chance(options_.corruptRate)) fault = FrameFault::CorruptCrc;
    if (fault == FrameFault::None && Chance(options_.truncateRate)) fault = FrameFault::Truncate;
    std::vector<uint8_t> wire = frame;
    std::string note;
    if (fault == FrameFault::CorruptCrc && wire.size() >= 3) {
        wire[wire.size() - 2] ^= 0x01;  // low CRC byte
        note = " (CRC corrupted)";
    } else if (fault == FrameFault::Truncate) {
        wire.resize(wire.size() / 2);
        note = " (truncated to " + std::to_string(wire.size()) + " bytes)";
    }
    log_.Sent(Now(), text + note, HexBytes(wire.data(), wire.size()));
    Queue(wire.data(), wire.size());
}

size_t Board::SendRecord(uint8_t type, const std::vector<uint8_t>& payload, FrameFault fault,
                         bool resend, const std::string& text) {
    size_t id = outcomes_.size();
    outcomes_.push_back({});
    std::vector<uint8_t> frame = Frame(type, payload);
    pending_.push_back({id, type, frame, text, 1, Now() + options_.ackTimeoutMs, resend});
    Transmit(frame, fault, text);
    MarkRecordEnd();
    return id;
}

void Board::SendNoise(size_t count) {
    std::vector<uint8_t> noise(count);
    // Never a start marker: noise is meant to be dropped, not to swallow the next frame.
    for (uint8_t& b : noise) {
        do {
            b = static_cast<uint8_t>(random_() & 0xFF);
        } while (b == dashview::kFrameStart);
    }
    log_.Sent(Now(), "noise, " + std::to_string(count) + " bytes", HexBytes(noise.data(), count));
    Queue(noise.data(), noise.size());
}

void Board::SendBytes(const std::vector<uint8_t>& bytes) {
    log_.Sent(Now(), "replayed " + std::to_string(bytes.size()) + " bytes",
              HexBytes(bytes.data(), bytes.size()));
    Queue(bytes.data(), bytes.size());
}

void Board::DropLine() {
    line_.Close();
    out_.clear();
    writtenBytes_ = queuedBytes_;  // what was not written is gone with the line
    recordEnds_.clear();
    decoder_.Reset();
}

void Board::Unplug() {
    DropLine();
    log_.Note(Now(), "line closed (unplugged)");
}

bool Board::Replug() {
    std::string error;
    if (!line_.Reopen(error)) {
        log_.Note(Now(), "line cannot be opened again: " + error);
        return false;
    }
    lost_ = false;
    log_.Note(Now(), "line open again: " + line_.slavePath());
    return true;
}

void Board::Reply(uint8_t type, uint8_t status, const std::string& why) {
    std::vector<uint8_t> frame = Frame(type, {status});
    char text[64];
    std::snprintf(text, sizeof text, "reply %02X %02X", type, status);
    Transmit(frame, FrameFault::None, std::string(text) + (why.empty() ? "" : ": " + why));
}

void Board::OnAck(uint8_t type, bool accepted) {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->type != type) continue;
        if (accepted) {
            outcomes_[it->id].resolved = true;
            outcomes_[it->id].acked = true;
            pending_.erase(it);
        } else {
            outcomes_[it->id].refused = true;
            RetryOrGiveUp(*it, "refused");
        }
        return;
    }
    log_.Note(Now(), "acknowledgement for nothing waiting (taken, not answered)");
}

void Board::RetryOrGiveUp(Pending& p, const char* why) {
    if (p.resend && p.sends <= options_.retries) {
        ++p.sends;
        p.deadline = Now() + options_.ackTimeoutMs;
        Transmit(p.frame, FrameFault::None,
                 p.text + " (" + why + "; sending " + std::to_string(p.sends) + ")");
        MarkRecordEnd();
        return;
    }
    if (p.resend)
        log_.Alert(Now(), "gave up on '" + p.text + "' after " + std::to_string(p.sends) +
                              " sendings (" + why + ")");
    else
        log_.Note(Now(), "'" + p.text + "' " + why + " (burst: not sent again)");
    outcomes_[p.id].resolved = true;
    size_t id = p.id;
    for (auto it = pending_.begin(); it != pending_.end(); ++it)
        if (it->id == id) {
            pending_.erase(it);
            break;
        }
}

void Board::CheckTimeouts() {
    uint32_t now = Now();
    if (loader_.active()) {
        for (Pending& p : pending_) p.deadline = now + options_.ackTimeoutMs;
        return;
    }
    // One at a time: RetryOrGiveUp may remove the entry.
    for (size_t i = 0; i < pending_.size(); ++i) {
        Pending& p = pending_[i];
        if (static_cast<int32_t>(now - p.deadline) >= 0) {
            size_t before = pending_.size();
            RetryOrGiveUp(p, "no answer");
            if (pending_.size() < before) --i;
        }
    }
}

void Board::OnFrame(const DecodedFrame& f) {
    uint32_t now = Now();
    std::string hex = HexBytes(f.bytes.data(), f.bytes.size());
    std::string what = DescribeDisplayFrame(f.type, f.payload.data(), f.payload.size());
    if (!f.CrcGood()) {
        char crc[64];
        std::snprintf(crc, sizeof crc, " (CRC mismatch: computed %04X, received %04X)",
                      f.computedCrc, f.receivedCrc);
        log_.Received(now, what + crc, hex);
        if (!options_.answer) return;
        if (f.type == dashview::kTypeUpdateData) {
            LoaderReply r = loader_.OnBlock(f.payload.data(), f.payload.size(), false);
            if (r.send) Reply(f.type, r.status, r.note);
            return;
        }
        // Never acknowledge what may be an acknowledgement.
        if (!IsAckShaped(f)) Reply(f.type, dashview::kAckRejected, "CRC mismatch");
        return;
    }
    log_.Received(now, what, hex);
    if (f.type == dashview::kTypeStatus && f.payload.size() == 1 &&
        f.payload[0] == dashview::kStatusRequestPayload) {
        ++statusRequests_;
        if (options_.answer)
            SendRecord(
                dashview::kTypeStatus, IdentityPayload(options_.model, options_.version),
                FrameFault::None, true,
                DescribeRecord(0xA0, IdentityPayload(options_.model, options_.version).data(), 6));
        return;
    }
    if (IsAckShaped(f)) {
        if (options_.answer) OnAck(f.type, f.payload[0] == dashview::kAckAccepted);
        return;
    }
    if (f.type == dashview::kTypeKey && f.payload.size() == 1) {
        keys_.push_back(f.payload[0]);
        if (options_.answer && options_.ackKeys) Reply(f.type, dashview::kAckAccepted, "key taken");
        return;
    }
    if (!options_.answer) return;
    if (f.type == dashview::kTypeUpdateStart || f.type == dashview::kTypeUpdateData ||
        f.type == dashview::kTypeUpdateEnd) {
        LoaderReply r = f.type == dashview::kTypeUpdateStart ? loader_.OnStart()
                        : f.type == dashview::kTypeUpdateEnd
                            ? loader_.OnEnd()
                            : loader_.OnBlock(f.payload.data(), f.payload.size(), true);
        if (r.send)
            Reply(f.type, r.status, r.note);
        else
            log_.Note(now, "no reply: " + r.note);
        return;
    }
    Reply(f.type, dashview::kAckAccepted, "");
}

void Board::LoseLine() {
    log_.Note(Now(), "the line went away; trying it again every second");
    DropLine();
    lost_ = true;
    nextReopen_ = Now() + kReopenPeriodMs;
}

void Board::ReadLine(bool hungUp) {
    uint8_t buffer[kReadChunk];
    bool any = false;
    while (line_.is_open()) {
        long n = line_.Read(buffer, sizeof buffer);
        if (n < 0 || (n == 0 && hungUp && !any)) {
            LoseLine();
            return;
        }
        if (n == 0) return;
        any = true;
        if (!anyInput_) {
            anyInput_ = true;
            firstInputMs_ = Now();
        }
        if (capture_) capture_->Write(Now(), Direction::In, buffer, static_cast<size_t>(n));
        decoder_.Feed(buffer, static_cast<size_t>(n));
    }
}

void Board::Service(uint32_t maxWaitMs) {
    if (lost_ && static_cast<int32_t>(Now() - nextReopen_) >= 0) {
        std::string error;
        if (line_.Reopen(error)) {
            lost_ = false;
            log_.Note(Now(), "line open again: " + line_.slavePath());
        } else {
            nextReopen_ = Now() + kReopenPeriodMs;
        }
    }
    // Wake for the earliest acknowledgement deadline.
    uint32_t now = Now();
    for (const Pending& p : pending_) {
        int32_t left = static_cast<int32_t>(p.deadline - now);
        if (left < 0) left = 0;
        if (static_cast<uint32_t>(left) < maxWaitMs) maxWaitMs = static_cast<uint32_t>(left);
    }
    if (lost_) maxWaitMs = std::min(maxWaitMs, kReopenPeriodMs);
    auto real = dashview::Clock::Get().ToReal(maxWaitMs);
    int timeout = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(real).count());
    // Bytes held back by the line's pace wake the board when the next may go, not POLLOUT.
    bool writable = !out_.empty();
    if (writable) {
        int paced = pacer_.MsUntilNext();
        if (paced > 0) {
            writable = false;
            timeout = std::min(timeout, paced);
        }
    }
    pollfd pfd{line_.fd(), static_cast<short>(POLLIN | (writable ? POLLOUT : 0)), 0};
    int ready = poll(&pfd, line_.is_open() ? 1 : 0, timeout);
    if (ready > 0 && (pfd.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)))
        ReadLine((pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0);
    line_.ForgetClosedPeers();
    Flush();
    CheckTimeouts();
}

}  // namespace tripsim
