#include "tools/demo_story/story.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace demo_story {
namespace {

// Caption lines are cut to what fits under a 320-pixel picture.
constexpr size_t kCaptionColumns = 50;
constexpr size_t kCausesShown = 2;

bool IsFull(const Event& shown) {
    // The full display covers the screen; strips are a band of it.
    return shown.height > 240;
}

// The length of a UTF-8 sequence from its lead byte, and the columns its letter takes:
// Hangul and the other wide letters (three-byte sequences from U+1100 on) take two.
size_t SequenceLength(unsigned char lead) {
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}
size_t Columns(const std::string& text, size_t at, size_t length) {
    if (length != 3) return 1;
    const unsigned high = (static_cast<unsigned char>(text[at]) & 0x0F) << 4 |
                          (static_cast<unsigned char>(text[at + 1]) & 0x3C) >> 2;
    return high >= 0x11 ? 2 : 1;  // the code point's top eight bits
}

// The text, cut with "..." where it would not fit a caption line.
std::string Fit(const std::string& text) {
    std::vector<size_t> ends;  // the byte after each letter and the columns up to it
    std::vector<size_t> widths;
    size_t columns = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t length =
            std::min(SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
        columns += Columns(text, at, length);
        at += length;
        ends.push_back(at);
        widths.push_back(columns);
    }
    if (columns <= kCaptionColumns) return text;
    size_t keep = 0;
    while (keep < ends.size() && widths[keep] <= kCaptionColumns - 3) ++keep;
    return text.substr(0, keep == 0 ? 0 : ends[keep - 1]) + "...";
}

std::string Cause(const Event& event) {
    if (event.kind == Event::Kind::Record) {
        char type[8];
        std::snprintf(type, sizeof type, "0x%02X ", event.type);
        return type + event.text;
    }
    return event.text;
}

}  // namespace

std::optional<std::string> WindowNames::Name(const Event& event) {
    if (event.kind == Event::Kind::WindowHidden) {
        if (known_ && !shown_) return std::nullopt;
        const bool wasKnown = known_;
        known_ = true;
        shown_ = false;
        if (!wasKnown) return "Dashview's window hidden";
        return std::string(IsFull(last_) ? "full display" : "strip") + " hidden";
    }
    if (event.kind != Event::Kind::WindowShown) return std::nullopt;
    if (known_ && shown_ && last_.x == event.x && last_.y == event.y &&
        last_.width == event.width && last_.height == event.height)
        return std::nullopt;
    known_ = true;
    shown_ = true;
    last_ = event;
    if (IsFull(event)) return "full display shown";
    return "strip shown at " + std::to_string(event.x) + "," + std::to_string(event.y);
}

std::optional<std::string> StepText(const Event& event, WindowNames& windows) {
    switch (event.kind) {
        case Event::Kind::Record:
        case Event::Kind::Action:
            return event.text;
        case Event::Kind::DisplayFrame:
            return "Dashview sent " + event.text;
        case Event::Kind::BoardNote:
            return "board: " + event.text;
        case Event::Kind::WindowShown:
        case Event::Kind::WindowHidden:
            return windows.Name(event);
        case Event::Kind::Frame:
        case Event::Kind::Present:
            break;
    }
    return std::nullopt;
}

std::string StepLine(double seconds, const std::string& text) {
    char time[32];
    std::snprintf(time, sizeof time, "%6.1f s  ", seconds);
    return time + text;
}

std::vector<Event> InScreenOrder(const std::vector<Event>& events) {
    std::vector<const Event*> presents;
    for (const Event& event : events)
        if (event.kind == Event::Kind::Present) presents.push_back(&event);
    std::vector<Event> ordered = events;
    if (presents.empty()) return ordered;
    uint64_t records = 0;
    for (Event& event : ordered) {
        const Event* shown = nullptr;
        if (event.kind == Event::Kind::Record) {
            // The board's Nth record is the Nth that Dashview decodes.
            const uint64_t n = ++records;
            for (const Event* present : presents)
                if (present->count >= n) {
                    shown = present;
                    break;
                }
        } else if (event.kind == Event::Kind::WindowShown) {
            for (const Event* present : presents)
                if (present->seconds >= event.seconds) {
                    shown = present;
                    break;
                }
        }
        if (shown) event.seconds = shown->seconds;
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Event& a, const Event& b) { return a.seconds < b.seconds; });
    return ordered;
}

std::vector<Caption> Captions(const std::vector<Event>& timeline) {
    const std::vector<Event> events = InScreenOrder(timeline);
    std::vector<Caption> captions;
    WindowNames windows;
    std::vector<std::string> causes;
    std::optional<std::string> window;
    std::string lastCause;
    for (const Event& event : events) {
        switch (event.kind) {
            case Event::Kind::Record:
            case Event::Kind::Action:
                causes.push_back(Cause(event));
                break;
            case Event::Kind::WindowShown:
            case Event::Kind::WindowHidden:
                if (auto name = windows.Name(event)) window = std::move(name);
                break;
            case Event::Kind::Frame: {
                Caption caption{.frame = event.text, .seconds = event.seconds, .lines = {}};
                if (causes.size() > kCausesShown) {
                    const size_t others = causes.size() - kCausesShown;
                    caption.lines.push_back("(" + std::to_string(others) + " more before)");
                    causes.erase(causes.begin(), causes.end() - kCausesShown);
                }
                for (const std::string& cause : causes) caption.lines.push_back(Fit(cause));
                if (window) caption.lines.push_back(*window);
                if (caption.lines.empty()) {
                    // The display changed by itself (a redraw after a pause, for example).
                    caption.lines.push_back("no new record or touch");
                    if (!lastCause.empty()) caption.lines.push_back(Fit("last: " + lastCause));
                }
                captions.push_back(std::move(caption));
                if (!causes.empty()) lastCause = causes.back();
                causes.clear();
                window.reset();
                break;
            }
            case Event::Kind::DisplayFrame:
            case Event::Kind::BoardNote:
            case Event::Kind::Present:
                break;
        }
    }
    return captions;
}

std::string MontageLabel(const Caption& caption) {
    char head[48];
    std::snprintf(head, sizeof head, "%03d  %.1f s", std::atoi(caption.frame.c_str()),
                  caption.seconds);
    std::string label;
    auto append = [&label](const std::string& text) {
        for (char c : text) {
            if (c == '%')
                label += "%%";
            else if (c == '\\')
                label += "\\\\";
            else if (c == '\n')
                label += ' ';
            else
                label.push_back(c);
        }
    };
    append(head);
    for (const std::string& line : caption.lines) {
        label += "\\n";
        append(line);
    }
    return label;
}

std::string CaptionText(const Caption& caption) {
    char head[64];
    std::snprintf(head, sizeof head, "screen-%03d  %6.1f s  ", std::atoi(caption.frame.c_str()),
                  caption.seconds);
    std::string text = head;
    for (size_t i = 0; i < caption.lines.size(); ++i) {
        if (i > 0) text += " | ";
        text += caption.lines[i];
    }
    return text;
}

}  // namespace demo_story
