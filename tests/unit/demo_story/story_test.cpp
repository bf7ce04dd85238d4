// The demo's story from a real timeline of model 8's tour (model8_tour.timeline: the timeline
// ./dev demo --model 8 wrote, at DASHVIEW_TIME_SCALE 0.5). The captions expected are
// the scenario's own statements (tools/tripsim/scenarios/model8_demo.tsim) with the types of
// their records, and the window's changes of the tour: the strip at the foot (TRIP.ini's
// default half) until the upper half is touched.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/demo_story/story.h"
#include "tools/demo_story/timeline.h"

namespace demo_story {
namespace {

std::string Fixture() {
    const char* source = std::getenv("DASHVIEW_SOURCE_DIR");
    std::ifstream in(std::string(source ? source : ".") +
                     "/tests/unit/demo_story/model8_tour.timeline");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<Event> EventsOf(const std::string& text) {
    std::vector<Event> events;
    for (const TimelineLine& line : ReadTimeline(text))
        if (auto event = ToEvent(line)) events.push_back(std::move(*event));
    return events;
}

struct Expected {
    const char* frame;
    double seconds;
    std::vector<std::string> lines;
};

const std::vector<Expected>& TourCaptions() {
    const std::string foot = "strip shown at 0,414", hidden = "strip hidden";
    static const std::vector<Expected> expected = {
        // Dashview hides its window at the start; the identity is not drawn.
        {"1", 1.285, {"Dashview's window hidden"}},
        // Identity, clock, flags, source and climate: the display is ready and the climate
        // strip pops up, at the foot (TRIP.ini's default half).
        {"2",
         1.922,
         {"(3 more before)", "0xA5 source fm2",
          "0xAA climate driver 22.0 passenger 22.0 fan 3 f...", foot}},
        {"3", 3.901, {hidden}},
        {"4", 4.932, {"0xA9 radio fm 95.1 preset 4", foot}},
        {"5", 6.940, {hidden}},
        {"6", 7.934, {"0xA3 volume 20", foot}},
        {"7", 9.865, {hidden}},
        {"8",
         10.886,
         {"(1 more before)", "0xA6 text mode 144 file 2 of 118 \"Night Train\" ...",
          "0xA4 play 1:15", foot}},
        {"9", 12.890, {hidden}},
        {"10", 13.886, {"0xA6 text mode 117 \"별 헤는 밤\"", foot}},
        {"11", 15.944, {hidden}},
        {"12", 16.942, {"0xA5 source 12", "0xA6 text mode 162 utf16 \"음성 안내\"", foot}},
        {"13", 18.943, {hidden}},
        {"14", 19.902, {"0xAC disc current 4 loaded 1,2,3,4", foot}},
        {"15", 21.836, {hidden}},
        {"16", 22.966, {"0xA8 status 37", foot}},
        {"17", 24.950, {hidden}},
        {"18", 25.942, {"0xAA climate driver HIGH passenger 18.5 fan 6 f...", foot}},
        {"19", 27.970, {hidden}},
        // The hard keys draw nothing; the menu brings up the full display, which stays.
        {"20",
         29.438,
         {"(3 more before)", "0xAB key 8", "0xA7 menu page 0 item 0 select 3",
          "full display shown"}},
        {"21", 30.919, {"0xA7 menu page 0 item 1 select 2 values 10,14,6"}},
        {"22", 32.463, {"0xA7 menu page 0 item 1 select 4 values 10,14,6..."}},
        {"23", 33.967, {"0xA7 menu page 1 item 0 select 1"}},
        {"24", 35.451, {"(1 more before)", "0xA9 radio fm 107.9 preset 2", "0xA3 volume 35"}},
        {"25", 36.993, {"0xA8 status 33"}},
        // The demo's touches: the strip in the half touched, hidden by its timer.
        {"26", 38.615, {"touch lower half", foot}},
        {"27", 40.543, {hidden}},
        {"28", 41.017, {"0xA2 flags 0x00 0x00 0x00", "full display shown"}},
        {"29", 42.486, {"touch upper half", "strip shown at 0,0"}},
        {"30", 44.570, {hidden}},
        {"31", 45.006, {"0xA2 flags 0x00 0x01 0x00", "full display shown"}},
        {"32", 46.486, {"0xA2 flags 0x00 0x00 0x00", "full display hidden"}},
        {"33", 47.518, {"0xA5 source off", "strip shown at 0,0"}},
        {"34", 49.492, {hidden}},
        // The window messages the demo posts at the end.
        {"35", 52.049, {"post WM_TRIP_TEST (1106)", "full display shown"}},
        {"36", 54.010, {"post WM_TRIP_VERSION (1110)"}},
    };
    return expected;
}

void ExpectTourCaptions(const std::vector<Caption>& captions) {
    const auto& expected = TourCaptions();
    ASSERT_EQ(captions.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("frame " + std::string(expected[i].frame));
        EXPECT_EQ(captions[i].frame, expected[i].frame);
        EXPECT_NEAR(captions[i].seconds, expected[i].seconds, 1e-9);
        EXPECT_EQ(captions[i].lines, expected[i].lines);
    }
}

TEST(DemoCaptions, EachScreenshotNamesTheRecordOrTouchThatCausedIt) {
    const std::string fixture = Fixture();
    ASSERT_FALSE(fixture.empty());
    ExpectTourCaptions(Captions(EventsOf(fixture)));
}

TEST(DemoCaptions, ScreenshotLinesWrittenLateChangeNothing) {
    // The capture loop marks a screenshot after it has compared it, so its line can land in
    // the file after lines stamped later.
    std::istringstream in(Fixture());
    std::string line, others, frames;
    while (std::getline(in, line))
        (line.find(" frame ") != std::string::npos ? frames : others) += line + "\n";
    ASSERT_FALSE(frames.empty());
    ExpectTourCaptions(Captions(EventsOf(frames + others)));
    ExpectTourCaptions(Captions(EventsOf(others + frames)));
}

TEST(DemoCaptions, LongKoreanRecordsAreCutOnALetterWithinTheLine) {
    const std::vector<Event> events = {
        {.kind = Event::Kind::Record,
         .seconds = 1,
         .text = "text mode 114 \"한강 드라이브 한강 드라이브 한강\"",
         .type = 0xA6},
        {.kind = Event::Kind::Frame, .seconds = 2, .text = "1"},
    };
    const auto captions = Captions(events);
    ASSERT_EQ(captions.size(), 1u);
    // 50 columns, a Hangul syllable taking two: 47 of them and "...".
    EXPECT_EQ(captions[0].lines,
              std::vector<std::string>{"0xA6 text mode 114 \"한강 드라이브 한강 드라이브..."});
}

TEST(DemoCaptions, ShortRecordsAndTheFirstScreenshotStandAsTheyAre) {
    const std::vector<Event> events = {
        {.kind = Event::Kind::Frame, .seconds = 0.4, .text = "1"},
        {.kind = Event::Kind::Record, .seconds = 1, .text = "volume mute", .type = 0xA3},
        {.kind = Event::Kind::Frame, .seconds = 2, .text = "2"},
    };
    const auto captions = Captions(events);
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0].lines, std::vector<std::string>{"no new record or touch"});
    EXPECT_EQ(captions[1].lines, std::vector<std::string>{"0xA3 volume mute"});
}

Event Record(double seconds, const char* text, uint8_t type) {
    return {.kind = Event::Kind::Record, .seconds = seconds, .text = text, .type = type};
}
Event Frame(double seconds, const char* number) {
    return {.kind = Event::Kind::Frame, .seconds = seconds, .text = number};
}
Event Present(double seconds, uint64_t count) {
    return {.kind = Event::Kind::Present, .seconds = seconds, .text = "", .count = count};
}
Event StripShown(double seconds) {
    return {.kind = Event::Kind::WindowShown,
            .seconds = seconds,
            .text = "",
            .x = 0,
            .y = 0,
            .width = 800,
            .height = 71};
}

TEST(DemoCaptions, ARecordGoesWithTheScreenshotThatFollowsItsPresent) {
    const std::vector<Event> events = {
        // Logged before the first screenshot, drawn only after it (a busy display).
        Record(0.790, "climate driver 22.5 passenger 23.0 fan 3 flow 2 outside -5 auto ac", 0xAA),
        Frame(0.800, "1"),
        StripShown(0.810),
        Present(0.820, 1),
        Frame(1.000, "2"),
        // Drawn before its log line came: still the screenshot's.
        Present(2.001, 2),
        Frame(2.003, "3"),
        Record(2.006, "radio fm 107.9 preset 2", 0xA9),
        // A hard key draws nothing; it shows with the next record's present.
        Record(3.000, "key 1", 0xAB),
        Record(3.500, "volume 13", 0xA3),
        Present(3.505, 4),
        Frame(3.600, "4"),
        // Nothing new.
        Frame(4.000, "5"),
    };
    const auto captions = Captions(events);
    ASSERT_EQ(captions.size(), 5u);
    EXPECT_EQ(captions[0].lines, std::vector<std::string>{"no new record or touch"});
    EXPECT_EQ(captions[1].lines,
              (std::vector<std::string>{"0xAA climate driver 22.5 passenger 23.0 fan 3 f...",
                                        "strip shown at 0,0"}));
    EXPECT_EQ(captions[2].lines, std::vector<std::string>{"0xA9 radio fm 107.9 preset 2"});
    EXPECT_EQ(captions[3].lines, (std::vector<std::string>{"0xAB key 1", "0xA3 volume 13"}));
    EXPECT_EQ(captions[4].lines,
              (std::vector<std::string>{"no new record or touch", "last: 0xA3 volume 13"}));
    // Without presents the records keep their log's times.
    std::vector<Event> unstamped;
    for (const Event& e : events)
        if (e.kind != Event::Kind::Present) unstamped.push_back(e);
    EXPECT_EQ(Captions(unstamped)[0].lines,
              std::vector<std::string>{"0xAA climate driver 22.5 passenger 23.0 fan 3 f..."});
}

TEST(DemoCaptions, MontageLabelsEscapeWhatImageMagickReadsAsCodes) {
    Caption caption{.frame = "4",
                    .seconds = 4.776,
                    .lines = {"0xA9 radio fm 95.1 preset 4", "strip shown at 0,414"}};
    EXPECT_EQ(MontageLabel(caption),
              "004  4.8 s\\n0xA9 radio fm 95.1 preset 4\\nstrip shown at 0,414");
    EXPECT_EQ(CaptionText(caption),
              "screen-004     4.8 s  0xA9 radio fm 95.1 preset 4 | strip shown at 0,414");
    // '%' starts a property and '\' an escape in a label; a text record may hold both.
    caption.lines = {"0xA6 text mode 113 \"100% a\\b\""};
    EXPECT_EQ(MontageLabel(caption), "004  4.8 s\\n0xA6 text mode 113 \"100%% a\\\\b\"");
}

TEST(DemoSteps, TheTerminalShowsRecordsTouchesAndWindowChangesNotAcknowledgements) {
    WindowNames windows;
    std::vector<std::string> printed;
    for (const TimelineLine& line : ReadTimeline(Fixture())) {
        if (line.seconds > 7.0) break;
        if (auto event = ToEvent(line))
            if (auto text = StepText(*event, windows))
                printed.push_back(StepLine(line.seconds, *text));
    }
    const std::vector<std::string> want = {
        "   0.0 s  board: board of model 8, version 1.00A on /dev/pts/2 "
        "(/tmp/dashview-demo-XXXXXX/ttyTRIP), seed 1798306433",
        "   1.2 s  Dashview's window hidden",
        "   1.3 s  Dashview sent status request",
        "   1.3 s  identity 8 1.00A",
        "   1.3 s  board: expectation met: expect request within 30s",
        "   1.8 s  clock 8:30",
        "   1.8 s  flags 0x00 0x01 0x00",
        "   1.8 s  source fm2",
        "   1.8 s  climate driver 22.0 passenger 22.0 fan 3 flow 2 outside 18 auto",
        "   1.8 s  strip shown at 0,414",
        "   3.8 s  strip hidden",
        "   4.8 s  radio fm 95.1 preset 4",
        "   4.8 s  strip shown at 0,414",
        "   6.8 s  strip hidden",
    };
    EXPECT_EQ(printed, want);
}

TEST(DemoSteps, WindowLinesThatChangeNothingAreNotRepeated) {
    WindowNames windows;
    auto shown = [](int x, int y, int w, int h) {
        return Event{
            .kind = Event::Kind::WindowShown, .text = "", .x = x, .y = y, .width = w, .height = h};
    };
    const Event hidden{.kind = Event::Kind::WindowHidden, .text = "window hidden"};
    EXPECT_EQ(windows.Name(shown(0, 0, 800, 480)), "full display shown");
    EXPECT_EQ(windows.Name(shown(0, 0, 800, 480)), std::nullopt);
    EXPECT_EQ(windows.Name(shown(0, 414, 800, 66)), "strip shown at 0,414");
    EXPECT_EQ(windows.Name(hidden), "strip hidden");
    EXPECT_EQ(windows.Name(hidden), std::nullopt);
    EXPECT_EQ(windows.Name(shown(0, 414, 800, 66)), "strip shown at 0,414");
    EXPECT_EQ(windows.Name(shown(0, 0, 800, 480)), "full display shown");
    EXPECT_EQ(windows.Name(hidden), "full display hidden");
}

}  // namespace
}  // namespace demo_story
