// The demo's story from a real timeline of model 8's tour (model8_tour.timeline: a part of the
// timeline ./dev demo --model 8 wrote, at DASHVIEW_TIME_SCALE 0.5). The captions expected are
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
    static const std::vector<Expected> expected = {
        {"1", 1.200, {"0xA0 identity 8 1.00A", "Dashview's window hidden"}},
        // clock, flags, source, climate: the display is ready and the climate strip pops up.
        {"2",
         1.815,
         {"(2 more before)", "0xA5 source fm2",
          "0xAA climate driver 22.0 passenger 22.0 fan 3 f...", "strip shown at 0,414"}},
        {"3", 3.828, {"strip hidden"}},
        {"4", 4.776, {"0xA9 radio fm 95.1 preset 4", "strip shown at 0,414"}},
        {"5", 6.864, {"strip hidden"}},
        {"6", 7.782, {"0xA3 volume 20", "strip shown at 0,414"}},
        {"7", 9.812, {"strip hidden"}},
        {"8",
         10.716,
         {"(1 more before)", "0xA6 text mode 144 file 2 of 118 \"Night Train\" ...",
          "0xA4 play 1:15", "strip shown at 0,414"}},
        // The strip drawn on after the screenshot before: nothing new caused it.
        {"9", 10.880, {"no new record or touch", "last: 0xA4 play 1:15"}},
        {"10", 12.740, {"strip hidden"}},
        // The hard keys draw nothing; the menu brings up the full display.
        {"21",
         29.336,
         {"(3 more before)", "0xAB key 8", "0xA7 menu page 0 item 0 select 3",
          "full display shown"}},
        {"26", 36.879, {"0xA8 status 33"}},
        {"27", 38.500, {"touch lower half", "strip shown at 0,414"}},
        {"28", 40.464, {"strip hidden"}},
        {"29", 40.876, {"0xA2 flags 0x00 0x00 0x00", "full display shown"}},
        {"30", 42.514, {"touch upper half", "strip shown at 0,0"}},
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
        "   0.0 s  board: board of model 8, version 1.00A on /dev/pts/3 "
        "(/tmp/dashview-demo-XXXXXX/ttyTRIP), seed 1798305576",
        "   1.1 s  Dashview's window hidden",
        "   1.2 s  Dashview sent status request",
        "   1.2 s  identity 8 1.00A",
        "   1.2 s  board: expectation met: expect request within 30s",
        "   1.7 s  clock 8:30",
        "   1.7 s  flags 0x00 0x01 0x00",
        "   1.7 s  source fm2",
        "   1.7 s  climate driver 22.0 passenger 22.0 fan 3 flow 2 outside 18 auto",
        "   1.7 s  strip shown at 0,414",
        "   3.7 s  strip hidden",
        "   4.7 s  radio fm 95.1 preset 4",
        "   4.7 s  strip shown at 0,414",
        "   6.7 s  strip hidden",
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
