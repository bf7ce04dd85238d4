#pragma once
// The demo's timeline: one line per thing that happened, each stamped with the seconds since
// the tour began, from whichever source saw it:
//     "12.345 board    2410 ms -> radio fm 107.9 preset 2 [C0 A9 ...]"
//     "12.360 dashview window 0,0 800x71 shown"
//     "14.002 demo touch lower half (400, 360)"
//     "14.100 frame 0007"
// Several processes append to one file, each line with a single write, so the lines may be
// out of time order; readers sort them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace demo_story {

struct TimelineLine {
    double seconds = 0;  // since the tour began
    std::string source;  // "board", "dashview", "demo", "frame"
    std::string text;
};

// "SECONDS SOURCE TEXT"; nothing for a line not of that form.
std::optional<TimelineLine> ParseTimelineLine(std::string_view line);
std::string FormatTimelineLine(const TimelineLine& line);

// Every well-formed line of the text, in time order (lines of the same time keep their order).
std::vector<TimelineLine> ReadTimeline(std::string_view text);

// The steady clock in nanoseconds: the one clock every stamp of a demo is taken from.
[[nodiscard]] int64_t MonotonicNs();

}  // namespace demo_story
