#include "tools/tripsim/scenario_runner.h"

#include <cstdio>

#include "tools/tripsim/describe.h"

namespace tripsim {
namespace {

bool Due(uint32_t now, uint32_t at) {
    return static_cast<int32_t>(now - at) >= 0;
}

std::string Where(const Script& script, const Step& step) {
    return script.file + ":" + std::to_string(step.pos.line);
}

// An expectation met by a count that has grown past what earlier ones took: it takes them all.
bool TakeNewer(uint32_t count, uint32_t& taken, bool& passed) {
    if (count <= taken) return false;
    taken = count;
    passed = true;
    return true;
}

}  // namespace

ScenarioRunner::ScenarioRunner(const Script& script, Board& board, EventLog& log)
    : script_(script), board_(board), log_(log) {}

// Tri-state through the return value and `passed`: true when decided.
bool ScenarioRunner::Evaluate(const tripsim::Step& step, bool& passed) {
    switch (step.expect) {
        case ExpectKind::Key: {
            const std::vector<uint8_t>& keys = board_.keys();
            for (size_t i = keysTaken_; i < keys.size(); ++i)
                if (keys[i] == step.key) {
                    keysTaken_ = i + 1;
                    passed = true;
                    return true;
                }
            return false;
        }
        case ExpectKind::Request:
            return TakeNewer(board_.statusRequests(), requestsTaken_, passed);
        case ExpectKind::UpdateEnd:
            return TakeNewer(board_.updatesEnded(), updateEndsTaken_, passed);
        case ExpectKind::Ack:
        case ExpectKind::Nak: {
            if (!anyRecord_) {
                passed = false;
                return true;
            }
            RecordOutcome o = board_.Outcome(lastRecord_);
            if (step.expect == ExpectKind::Nak && o.refused) {
                passed = true;
                return true;
            }
            if (!o.resolved) return false;
            passed = step.expect == ExpectKind::Ack ? o.acked : o.refused;
            return true;
        }
    }
    return false;
}

void ScenarioRunner::Advance() {
    ++pc_;
}

uint32_t ScenarioRunner::Step() {
    constexpr uint32_t kIdleMs = 1000;
    constexpr uint32_t kLoaderPollMs = 100;
    while (pc_ < script_.steps.size()) {
        const tripsim::Step& step = script_.steps[pc_];
        uint32_t now = board_.Now();
        switch (blocked_) {
            case Blocked::Time:
                if (!Due(now, until_)) return until_ - now;
                blocked_ = Blocked::No;
                Advance();
                continue;
            case Blocked::Unplugged:
                if (!Due(now, until_)) return until_ - now;
                blocked_ = Blocked::No;
                board_.Replug();
                Advance();
                continue;
            case Blocked::Record:
                if (!board_.Outcome(record_).resolved) return kIdleMs;
                blocked_ = Blocked::No;
                Advance();
                continue;
            case Blocked::Expect: {
                bool passed = false;
                bool decided = Evaluate(step, passed);
                if (!decided && !Due(now, until_)) return std::min(until_ - now, uint32_t{20});
                blocked_ = Blocked::No;
                if (decided && passed) {
                    log_.Note(now, "expectation met: " + step.text);
                } else {
                    ++failures_;
                    log_.Alert(now,
                               "EXPECTATION FAILED at " + Where(script_, step) + ": " + step.text);
                }
                Advance();
                continue;
            }
            case Blocked::No:
                break;
        }
        if ((step.op == Step::Op::Send || step.op == Step::Op::Noise) && board_.loaderActive()) {
            if (!heldForLoader_) log_.Note(now, "the loader runs; the script waits");
            heldForLoader_ = true;
            return kLoaderPollMs;
        }
        heldForLoader_ = false;
        switch (step.op) {
            case Step::Op::Send: {
                size_t id =
                    board_.SendRecord(step.type, step.payload, step.fault, !inBurst_, step.text);
                if (inBurst_) {
                    Advance();
                } else {
                    anyRecord_ = true;
                    lastRecord_ = id;
                    record_ = id;
                    blocked_ = Blocked::Record;
                }
                break;
            }
            case Step::Op::Wait:
                blocked_ = Blocked::Time;
                until_ = now + step.ms;
                break;
            case Step::Op::Noise:
                board_.SendNoise(step.count);
                Advance();
                break;
            case Step::Op::Unplug:
                board_.Unplug();
                blocked_ = Blocked::Unplugged;
                until_ = now + step.ms;
                break;
            case Step::Op::Expect:
                blocked_ = Blocked::Expect;
                until_ = now + step.ms;
                break;
            case Step::Op::RepeatBegin:
                if (step.count == 0) {
                    pc_ = step.partner + 1;
                } else {
                    loops_.push_back(step.count);
                    Advance();
                }
                break;
            case Step::Op::BurstBegin:
                inBurst_ = true;
                Advance();
                break;
            case Step::Op::End: {
                const tripsim::Step& begin = script_.steps[step.partner];
                if (begin.op == Step::Op::BurstBegin) {
                    inBurst_ = false;
                    Advance();
                } else if (--loops_.back() > 0) {
                    pc_ = step.partner + 1;
                } else {
                    loops_.pop_back();
                    Advance();
                }
                break;
            }
        }
    }
    return kIdleMs;
}

}  // namespace tripsim
