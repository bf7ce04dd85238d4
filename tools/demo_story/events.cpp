#include "tools/demo_story/events.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace demo_story {
namespace {

bool IsHexDigit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// The record type of a frame written as hex words "C0 A9 00 04 ...": the word after the start.
std::optional<uint8_t> FrameType(std::string_view hex) {
    if (hex.size() < 5 || hex.substr(0, 3) != "C0 ") return std::nullopt;
    if (!IsHexDigit(hex[3]) || !IsHexDigit(hex[4])) return std::nullopt;
    if (hex.size() > 5 && hex[5] != ' ') return std::nullopt;
    unsigned value = 0;
    if (std::sscanf(std::string(hex.substr(3, 2)).c_str(), "%x", &value) != 1) return std::nullopt;
    return static_cast<uint8_t>(value);
}

}  // namespace

std::optional<Event> ParseBoardLine(std::string_view line) {
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    size_t at = 0;
    while (at < line.size() && line[at] == ' ') ++at;
    const size_t digits = at;
    while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at]))) ++at;
    if (at == digits || line.substr(at, 4) != " ms ") return std::nullopt;
    at += 4;
    const std::string_view arrow = line.substr(at, 2);
    if (line.size() < at + 3 || line[at + 2] != ' ') return std::nullopt;
    std::string_view text = line.substr(at + 3);
    // The frame's bytes close the line in brackets; notes have none.
    std::string_view hex;
    if (!text.empty() && text.back() == ']') {
        const size_t open = text.rfind(" [");
        if (open != std::string_view::npos) {
            hex = text.substr(open + 2, text.size() - open - 3);
            text = text.substr(0, open);
        }
    }
    if (text.empty()) return std::nullopt;
    Event event;
    event.text = std::string(text);
    if (arrow == "->") {
        const auto type = FrameType(hex);
        if (!type) return std::nullopt;
        event.kind = Event::Kind::Record;
        event.type = *type;
    } else if (arrow == "<-") {
        if (text.starts_with("ack ")) return std::nullopt;
        event.kind = Event::Kind::DisplayFrame;
    } else if (arrow == "--") {
        event.kind = Event::Kind::BoardNote;
    } else {
        return std::nullopt;
    }
    return event;
}

std::optional<Event> ParseWindowLine(std::string_view line) {
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    Event event;
    if (line == "window hidden") {
        event.kind = Event::Kind::WindowHidden;
        event.text = std::string(line);
        return event;
    }
    if (!line.starts_with("window ") || !line.ends_with(" shown")) return std::nullopt;
    int x = 0, y = 0, width = 0, height = 0, used = 0;
    const std::string copy(line);
    if (std::sscanf(copy.c_str(), "window %d,%d %dx%d shown%n", &x, &y, &width, &height, &used) !=
            4 ||
        static_cast<size_t>(used) != copy.size() || width <= 0 || height <= 0)
        return std::nullopt;
    event.kind = Event::Kind::WindowShown;
    event.text = copy;
    event.x = x, event.y = y, event.width = width, event.height = height;
    return event;
}

std::optional<Event> ToEvent(const TimelineLine& line) {
    std::optional<Event> event;
    if (line.source == "board") {
        event = ParseBoardLine(line.text);
    } else if (line.source == "dashview") {
        event = ParseWindowLine(line.text);
    } else if (line.source == "demo" && !line.text.empty()) {
        event = Event{.kind = Event::Kind::Action, .text = line.text};
    } else if (line.source == "frame" && !line.text.empty()) {
        event = Event{.kind = Event::Kind::Frame, .text = line.text};
    } else if (line.source == "present") {
        uint64_t count = 0;
        const char* end = line.text.data() + line.text.size();
        auto [stop, error] = std::from_chars(line.text.data(), end, count);
        if (error == std::errc() && stop == end && !line.text.empty())
            event = Event{.kind = Event::Kind::Present, .text = line.text, .count = count};
    }
    if (event) event->seconds = line.seconds;
    return event;
}

}  // namespace demo_story
