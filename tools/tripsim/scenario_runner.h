#pragma once
// Runs a scenario script against the board, one step after another, without blocking: Step()
// does what is due and says how long the runner can sleep. A record waits for its
// acknowledgement (or for the board to give up) before the next step, except inside a burst.
#include <cstdint>
#include <vector>

#include "tools/tripsim/board.h"
#include "tools/tripsim/script.h"

namespace tripsim {

class ScenarioRunner {
  public:
    ScenarioRunner(const Script& script, Board& board, EventLog& log);

    // Runs every step that can run now; returns the milliseconds until something is due.
    uint32_t Step();
    bool finished() const { return pc_ >= script_.steps.size(); }
    uint32_t failures() const { return failures_; }

  private:
    enum class Blocked { No, Time, Record, Expect, Unplugged };

    bool Evaluate(const tripsim::Step& step, bool& passed);
    void Advance();

    const Script& script_;
    Board& board_;
    EventLog& log_;
    size_t pc_ = 0;
    std::vector<uint32_t> loops_;  // remaining passes of each open repeat, innermost last
    bool inBurst_ = false;
    Blocked blocked_ = Blocked::No;
    uint32_t until_ = 0;
    size_t record_ = 0;       // id of the record waited for
    bool anyRecord_ = false;  // a record has been sent (outside a burst)
    size_t lastRecord_ = 0;
    size_t keysTaken_ = 0;  // keys before this index have been matched by an expectation
    uint32_t requestsTaken_ = 0;
    uint32_t updateEndsTaken_ = 0;
    uint32_t failures_ = 0;
    bool heldForLoader_ = false;
};

}  // namespace tripsim
