// demo_story: the timeline of ./dev demo and the story told from it.
//
//   demo_story now                                  the steady clock in nanoseconds
//   demo_story stamp SOURCE TIMELINE START [--copy FILE]
//       each line of standard input, stamped with the seconds since START (nanoseconds of
//       `now`), appended to TIMELINE; the line as it came to FILE; the step it tells printed
//   demo_story mark SOURCE TIMELINE START [--at NS] TEXT
//       one line of the demo's own (a touch, a screenshot), at NS or now
//   demo_story stamps SOURCE TIMELINE START FILE
//       the lines "LABEL NS COUNT" of FILE (Dashview's present stamps) as "SECONDS SOURCE COUNT"
//   demo_story captions TIMELINE LABELS TEXT
//       one montage label a line into LABELS, the same captions readable into TEXT
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/demo_story/story.h"
#include "tools/demo_story/timeline.h"

namespace {

using namespace demo_story;

int Usage() {
    std::fprintf(stderr,
                 "usage: demo_story now\n"
                 "       demo_story stamp SOURCE TIMELINE START [--copy FILE]\n"
                 "       demo_story mark SOURCE TIMELINE START [--at NS] TEXT\n"
                 "       demo_story stamps SOURCE TIMELINE START FILE\n"
                 "       demo_story captions TIMELINE LABELS TEXT\n");
    return 2;
}

bool ReadNs(const char* text, int64_t& value) {
    char* end = nullptr;
    const long long parsed = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0') return false;
    value = parsed;
    return true;
}

double SecondsSince(int64_t start, int64_t at) {
    return static_cast<double>(at - start) / 1e9;
}

// The timeline, opened to append: each line goes out in one write.
class Appender {
  public:
    explicit Appender(const char* path) : file_(std::fopen(path, "a")) {}
    ~Appender() {
        if (file_) (void)std::fclose(file_);  // every line was flushed already
    }
    Appender(const Appender&) = delete;
    Appender& operator=(const Appender&) = delete;
    explicit operator bool() const { return file_ != nullptr; }
    [[nodiscard]] bool Line(const std::string& line) {
        const std::string whole = line + "\n";
        return std::fwrite(whole.data(), 1, whole.size(), file_) == whole.size() &&
               std::fflush(file_) == 0;
    }

  private:
    FILE* file_;
};

void PrintStep(const TimelineLine& line, WindowNames& windows) {
    const auto event = ToEvent(line);
    if (!event) return;
    const auto text = StepText(*event, windows);
    if (!text) return;
    std::printf("%s\n", StepLine(line.seconds, *text).c_str());
    std::fflush(stdout);
}

int Stamp(int argc, char** argv) {
    if (argc != 5 && !(argc == 7 && std::strcmp(argv[5], "--copy") == 0)) return Usage();
    const std::string source = argv[2];
    int64_t start = 0;
    if (!ReadNs(argv[4], start)) return Usage();
    Appender timeline(argv[3]);
    if (!timeline) {
        std::fprintf(stderr, "demo_story: %s cannot be opened\n", argv[3]);
        return 1;
    }
    std::ofstream copy;
    if (argc == 7) copy.open(argv[6], std::ios::app);
    WindowNames windows;
    bool written = true;
    std::string text;
    while (std::getline(std::cin, text)) {
        const TimelineLine line{SecondsSince(start, MonotonicNs()), source, text};
        if (copy.is_open()) copy << text << '\n' << std::flush;
        // Dashview's trace tells every picture it draws; only its window lines matter here.
        if (source == "dashview" && !ParseWindowLine(text)) continue;
        written = timeline.Line(FormatTimelineLine(line)) && written;
        PrintStep(line, windows);
    }
    if (!written) std::fprintf(stderr, "demo_story: lines were lost writing %s\n", argv[3]);
    return written ? 0 : 1;
}

int Mark(int argc, char** argv) {
    if (argc != 6 && !(argc == 8 && std::strcmp(argv[5], "--at") == 0)) return Usage();
    int64_t start = 0, at = MonotonicNs();
    if (!ReadNs(argv[4], start) || (argc == 8 && !ReadNs(argv[6], at))) return Usage();
    Appender timeline(argv[3]);
    const TimelineLine line{SecondsSince(start, at), argv[2], argv[argc - 1]};
    if (!timeline || !timeline.Line(FormatTimelineLine(line))) {
        std::fprintf(stderr, "demo_story: %s cannot be written\n", argv[3]);
        return 1;
    }
    WindowNames windows;
    PrintStep(line, windows);
    return 0;
}

int ImportStamps(int argc, char** argv) {
    if (argc != 6) return Usage();
    int64_t start = 0;
    if (!ReadNs(argv[4], start)) return Usage();
    std::ifstream in(argv[5]);
    if (!in) return 0;  // no stamps: the events keep their own times
    Appender timeline(argv[3]);
    if (!timeline) {
        std::fprintf(stderr, "demo_story: %s cannot be opened\n", argv[3]);
        return 1;
    }
    std::string label, ns, count;
    int64_t at = 0;
    bool written = true;
    while (in >> label >> ns >> count) {
        if (!ReadNs(ns.c_str(), at)) continue;
        written =
            timeline.Line(FormatTimelineLine({SecondsSince(start, at), argv[2], count})) && written;
    }
    if (!written) std::fprintf(stderr, "demo_story: lines were lost writing %s\n", argv[3]);
    return written ? 0 : 1;
}

int WriteCaptions(int argc, char** argv) {
    if (argc != 5) return Usage();
    std::ifstream in(argv[2]);
    if (!in) {
        std::fprintf(stderr, "demo_story: %s cannot be read\n", argv[2]);
        return 1;
    }
    std::stringstream whole;
    whole << in.rdbuf();
    std::vector<Event> events;
    for (const TimelineLine& line : ReadTimeline(whole.str()))
        if (auto event = ToEvent(line)) events.push_back(std::move(*event));
    std::ofstream labels(argv[3]), text(argv[4]);
    for (const Caption& caption : Captions(events)) {
        labels << MontageLabel(caption) << '\n';
        text << CaptionText(caption) << '\n';
    }
    labels.flush();
    text.flush();
    if (!labels || !text) {
        std::fprintf(stderr, "demo_story: the captions cannot be written\n");
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    if (command == "now" && argc == 2) {
        std::printf("%lld\n", static_cast<long long>(MonotonicNs()));
        return 0;
    }
    if (command == "stamp") return Stamp(argc, argv);
    if (command == "mark") return Mark(argc, argv);
    if (command == "stamps") return ImportStamps(argc, argv);
    if (command == "captions") return WriteCaptions(argc, argv);
    return Usage();
}
