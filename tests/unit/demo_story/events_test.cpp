// The demo's sources read line by line: tripsim's decoded log, Dashview's window lines and
// the timeline's own form.
#include <gtest/gtest.h>

#include "support/case_names.h"
#include "tools/demo_story/events.h"
#include "tools/demo_story/timeline.h"

namespace demo_story {
namespace {

using Kind = Event::Kind;

struct BoardCase {
    const char* name;
    const char* line;
    bool meaningful;
    Kind kind = Kind::Record;
    const char* text = "";
    uint8_t type = 0;
};

class BoardLine : public ::testing::TestWithParam<BoardCase> {};

TEST_P(BoardLine, GivesTheRecordItsTypeAndWordsOrNothing) {
    const BoardCase& c = GetParam();
    const auto event = ParseBoardLine(c.line);
    ASSERT_EQ(event.has_value(), c.meaningful);
    if (!event) return;
    EXPECT_EQ(event->kind, c.kind);
    EXPECT_EQ(event->text, c.text);
    EXPECT_EQ(event->type, c.type);
}

// Lines as tripsim writes them (tools/tripsim/README.md); the record types are the protocol's.
INSTANTIATE_TEST_SUITE_P(
    DecodedLog, BoardLine,
    ::testing::Values(
        BoardCase{"radio",
                  "   9352 ms -> radio fm 95.1 preset 4 [C0 A9 00 04 00 04 09 51 7E C2 CA]", true,
                  Kind::Record, "radio fm 95.1 preset 4", 0xA9},
        BoardCase{
            "korean_text",
            "  27384 ms -> text mode 117 \"별 헤는 밤\" [C0 A6 00 10 00 75 00 00 00 0A BA B0 20 "
            "C7 EC B4 C2 20 B9 E3 90 62 CA]",
            true, Kind::Record, "text mode 117 \"별 헤는 밤\"", 0xA6},
        BoardCase{"resend",
                  "    689 ms -> corrupt volume 13 (refused; sending 2) [C0 A3 00 01 13 BC 32 CA]",
                  true, Kind::Record, "corrupt volume 13 (refused; sending 2)", 0xA3},
        BoardCase{"text_with_brackets",
                  "   100 ms -> text mode 113 \"[A] x\" [C0 A6 00 03 00 71 00 CA]", true,
                  Kind::Record, "text mode 113 \"[A] x\"", 0xA6},
        BoardCase{"key_frame",
                  "  73767 ms <- key 0x52 (button 3, id 1004) [C0 AF 00 01 52 78 8B CA]", true,
                  Kind::DisplayFrame, "key 0x52 (button 3, id 1004)"},
        BoardCase{"status_request", "   2328 ms <- status request [C0 A0 00 01 FF B4 9D CA]", true,
                  Kind::DisplayFrame, "status request"},
        BoardCase{"note", "      0 ms -- expectation met: expect request within 30s", true,
                  Kind::BoardNote, "expectation met: expect request within 30s"},
        BoardCase{"acknowledgement", "   2336 ms <- ack A0 accepted [C0 A0 00 01 01 AA 6C CA]",
                  false},
        BoardCase{"sent_without_bytes", "   2336 ms -> volume 3", false},
        BoardCase{"no_milliseconds", "-> volume 3 [C0 A3 00 01 03 00 00 CA]", false},
        BoardCase{"other_arrow", "   12 ms => volume 3 [C0 A3 00 01 03 00 00 CA]", false},
        BoardCase{"bytes_not_a_frame", "   12 ms -> volume 3 [A3 00 01 03]", false},
        BoardCase{"empty", "", false}),
    dashview::testing::CaseName{});

struct WindowCase {
    const char* name;
    const char* line;
    bool meaningful;
    Kind kind = Kind::WindowHidden;
    int x = 0, y = 0, width = 0, height = 0;
};

class WindowLine : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowLine, OnlyTheWindowsOwnLinesCount) {
    const WindowCase& c = GetParam();
    const auto event = ParseWindowLine(c.line);
    ASSERT_EQ(event.has_value(), c.meaningful);
    if (!event) return;
    EXPECT_EQ(event->kind, c.kind);
    EXPECT_EQ(event->x, c.x);
    EXPECT_EQ(event->y, c.y);
    EXPECT_EQ(event->width, c.width);
    EXPECT_EQ(event->height, c.height);
}

// Dashview's draw trace as --trace echoes it.
INSTANTIATE_TEST_SUITE_P(
    Trace, WindowLine,
    ::testing::Values(
        WindowCase{"strip_at_the_foot", "window 0,414 800x66 shown", true, Kind::WindowShown, 0,
                   414, 800, 66},
        WindowCase{"full_display", "window 0,0 800x480 shown", true, Kind::WindowShown, 0, 0, 800,
                   480},
        WindowCase{"hidden", "window hidden", true},
        WindowCase{"bitmap", "bitmap 322 at 0,273 from 0,0 800x207", false},
        WindowCase{"text", "text \"window hidden\" in 1,2,3,4 font 1 colour 0x00FFFFFF format 0",
                   false},
        WindowCase{"trailing_junk", "window 0,0 800x480 shown twice", false},
        WindowCase{"empty_window", "window 0,0 0x66 shown", false}),
    dashview::testing::CaseName{});

TEST(Timeline, LinesReadBackAsWrittenAndSortByTime) {
    const TimelineLine written{12.3456, "board",
                               "   2410 ms -> volume 20 [C0 A3 00 01 20 BF 2A CA]"};
    const std::string formatted = FormatTimelineLine(written);
    EXPECT_EQ(formatted, "12.346 board    2410 ms -> volume 20 [C0 A3 00 01 20 BF 2A CA]");
    const auto read = ParseTimelineLine(formatted);
    ASSERT_TRUE(read);
    EXPECT_DOUBLE_EQ(read->seconds, 12.346);
    EXPECT_EQ(read->source, "board");
    EXPECT_EQ(read->text, written.text);

    // Lines come from several writers; each keeps its place among equal times.
    const auto lines = ReadTimeline(
        "2.5 frame 2\n1.0 board a\nnot a line\n1.0 board b\n"
        "x.5 frame 3\n0.5 demo touch lower half");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "touch lower half");
    EXPECT_EQ(lines[1].text, "a");
    EXPECT_EQ(lines[2].text, "b");
    EXPECT_EQ(lines[3].text, "2");
}

}  // namespace
}  // namespace demo_story
