#include "tools/tripsim/event_log.h"

namespace tripsim {

EventLog::EventLog() : file_(stdout) {}

bool EventLog::OpenFile(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    file_.reset(f);
    return true;
}

void EventLog::Line(uint32_t ms, const char* arrow, const std::string& text,
                    const std::string& hex) {
    if (quiet_) return;
    if (hex.empty())
        std::fprintf(file_.get(), "%7u ms %s %s\n", ms, arrow, text.c_str());
    else
        std::fprintf(file_.get(), "%7u ms %s %s [%s]\n", ms, arrow, text.c_str(), hex.c_str());
    std::fflush(file_.get());
}

void EventLog::Received(uint32_t ms, const std::string& text, const std::string& hex) {
    Line(ms, "<-", text, hex);
}

void EventLog::Sent(uint32_t ms, const std::string& text, const std::string& hex) {
    Line(ms, "->", text, hex);
}

void EventLog::Note(uint32_t ms, const std::string& text) {
    Line(ms, "--", text, "");
}

void EventLog::Alert(uint32_t ms, const std::string& text) {
    if (quiet_)
        std::fprintf(stderr, "%7u ms -- %s\n", ms, text.c_str());
    else
        Line(ms, "--", text, "");
}

}  // namespace tripsim
