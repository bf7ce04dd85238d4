#include "tools/demo_story/timeline.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>

namespace demo_story {

std::optional<TimelineLine> ParseTimelineLine(std::string_view line) {
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    const size_t firstSpace = line.find(' ');
    if (firstSpace == std::string_view::npos || firstSpace == 0) return std::nullopt;
    TimelineLine parsed;
    const char* begin = line.data();
    const char* end = begin + firstSpace;
    auto [stop, error] = std::from_chars(begin, end, parsed.seconds);
    if (error != std::errc() || stop != end) return std::nullopt;
    std::string_view rest = line.substr(firstSpace + 1);
    const size_t secondSpace = rest.find(' ');
    parsed.source = std::string(rest.substr(0, secondSpace));
    if (parsed.source.empty()) return std::nullopt;
    if (secondSpace != std::string_view::npos)
        parsed.text = std::string(rest.substr(secondSpace + 1));
    return parsed;
}

std::string FormatTimelineLine(const TimelineLine& line) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", line.seconds);
    return std::string(seconds) + " " + line.source + " " + line.text;
}

std::vector<TimelineLine> ReadTimeline(std::string_view text) {
    std::vector<TimelineLine> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (auto parsed = ParseTimelineLine(line)) lines.push_back(std::move(*parsed));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    std::stable_sort(lines.begin(), lines.end(), [](const TimelineLine& a, const TimelineLine& b) {
        return a.seconds < b.seconds;
    });
    return lines;
}

int64_t MonotonicNs() {
    // The steady clock is CLOCK_MONOTONIC here, so stamps of separate processes compare.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace demo_story
