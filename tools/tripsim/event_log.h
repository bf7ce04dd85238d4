#pragma once
// The decoded log: one line per frame in either direction and per event of the board, each
// with the milliseconds since the start:
//     "   1234 ms <- status request [C0 A0 00 01 FF B4 9D CA]"
// "<-" came from the display, "->" went to it, "--" is the board's own note.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace tripsim {

class EventLog {
  public:
    EventLog();  // to standard output
    bool OpenFile(const std::string& path);
    void SetQuiet(bool quiet) { quiet_ = quiet; }

    void Received(uint32_t ms, const std::string& text, const std::string& hex);
    void Sent(uint32_t ms, const std::string& text, const std::string& hex);
    void Note(uint32_t ms, const std::string& text);
    // A note that matters even with --quiet (a failed expectation, a record given up): it
    // goes to standard error then.
    void Alert(uint32_t ms, const std::string& text);

  private:
    void Line(uint32_t ms, const char* arrow, const std::string& text, const std::string& hex);
    struct FileCloser {
        void operator()(FILE* f) const {
            if (f != stdout) std::fclose(f);
        }
    };
    std::unique_ptr<FILE, FileCloser> file_;
    bool quiet_ = false;
};

}  // namespace tripsim
