#pragma once
// What the timeline's lines mean: the records the board sent (tripsim's decoded log), the
// frames Dashview sent it, the board's notes, Dashview's window changes (its --trace lines
// "window 0,414 800x66 shown" and "window hidden"), Dashview's presents (DASHVIEW_LATENCY_LOG:
// when, and how many records it had decoded by then), the demo's own touches and posts, and
// the screenshots it kept.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tools/demo_story/timeline.h"

namespace demo_story {

struct Event {
    enum class Kind {
        Record,        // a record the board sent: type and its wording in the script's verbs
        DisplayFrame,  // a frame Dashview sent the board other than an acknowledgement
        BoardNote,     // the board's own note
        Action,        // the demo's own touch or window message
        WindowShown,   // Dashview's window placed and shown
        WindowHidden,  // Dashview's window hidden
        Frame,         // a screenshot kept, text its number
        Present,       // Dashview presented a frame, count records decoded by then
    };
    Kind kind = Kind::Record;
    double seconds = 0;
    std::string text;
    uint8_t type = 0;                         // Record: the record type
    int x = 0, y = 0, width = 0, height = 0;  // WindowShown
    uint64_t count = 0;                       // Present
};

// One line of tripsim's decoded log, "   2410 ms -> radio fm 107.9 preset 2 [C0 A9 ...]".
// Acknowledgements Dashview sent, and lines of no known form, give nothing.
std::optional<Event> ParseBoardLine(std::string_view line);

// One line of Dashview's standard output with --trace: only its window lines mean something.
std::optional<Event> ParseWindowLine(std::string_view line);

// A timeline line by its source.
std::optional<Event> ToEvent(const TimelineLine& line);

}  // namespace demo_story
