// Bad scenario lines: each gives its message at its line and column.
#include <gtest/gtest.h>

#include "tools/tripsim/script.h"

namespace tripsim {
namespace {

struct BadLine {
    const char* script;
    int line;
    int column;
    const char* message;
};

TEST(ScriptErrors, EachBadLineNamesItsPositionAndWhatWasExpected) {
    const BadLine cases[] = {
        {"volume 120\n", 1, 8, "expected a volume from 0 to 99, found '120'"},
        {"volume\n", 1, 7, "expected a volume, found the end of the line"},
        {"volume 12 13\n", 1, 11, "unexpected '13' at the end of the line"},
        {"# first\n\n  volum 3\n", 3, 3, "unknown verb 'volum'"},
        {"wait 500\n", 1, 6,
         "expected a duration such as 500ms or 2s (at most a day), found '500'"},
        {"wait 2h\n", 1, 6, "expected a duration such as 500ms or 2s (at most a day), found '2h'"},
        {"play 3:75\n", 1, 6, "expected a play time such as 3:25, found '3:75'"},
        {"clock 24:00\n", 1, 7, "expected a time of day such as 11:05, found '24:00'"},
        {"source xyz\n", 1, 8,
         "expected a source (fm, fm1, fm2, am, aux, off, mp3 or a code 1 to 12), found 'xyz'"},
        {"source fm fm2\n", 1, 11, "unexpected 'fm2' at the end of the line"},
        {"radio lw 100\n", 1, 7, "expected a band (fm or am), found 'lw'"},
        {"radio fm 107.95\n", 1, 10,
         "expected an FM frequency such as 107.9 from 0 to 999.9 with at most 1 decimal, found "
         "'107.95'"},
        {"climate driver 22.5 fan 3 wind 2\n", 1, 27,
         "expected driver, passenger, fan, flow, outside, auto, ac, mark5, mark2, fahrenheit or "
         "indicator, found 'wind'"},
        {"climate outside -80\n", 1, 17,
         "expected an outside temperature from -79 to 79, found '-80'"},
        {"climate driver 70.5 fahrenheit\n", 1, 16,
         "a Fahrenheit temperature is a whole number up to 255"},
        {"text mode 113 \"한글\"\n", 1, 15,
         "'한' is not ASCII; this text mode carries 8-bit characters only (string mode 113; Korean "
         "needs mode 114, 117, 130, 133 or 162, or utf16 in a mode that has it)"},
        {"text mode 114 \"♪ tune\"\n", 1, 15,
         "'♪' cannot be sent as Korean text (only ASCII and Hangul syllables)"},
        {"text mode 114 hangul\n", 1, 21,
         "expected the text in double quotes, found the end of the line"},
        {"text mode 113 file 3 \"x\"\n", 1, 15, "string mode 113 carries no file number"},
        {"text mode 114 utf16 \"x\"\n", 1, 15, "string mode 114 carries hangul text, not utf16"},
        {"text mode 84 devices \"ABCDEFGHI\"\n", 1, 22, "a device name has at most 8 characters"},
        {"text \"abc\"\n", 1, 6, "expected 'mode' and a string mode"},
        {"text mode 113 \"abc\n", 1, 15, "the string is not closed by '\"'"},
        {"text mode 113 \"a\\qb\"\n", 1, 17,
         "unknown escape in a string (known: \\\" \\\\ \\n \\xHH)"},
        {"menu page 16\n", 1, 11, "expected a menu page from 0 to 15, found '16'"},
        {"menu page 1 values 1,2,3,4,5,6,7\n", 1, 20, "a menu carries at most six setting values"},
        {"menu page 1 values 1,\n", 1, 22, "expected a setting value, found the end of the line"},
        {"disc current 3 loaded 1,7\n", 1, 25, "expected a loaded disc from 1 to 6, found '7'"},
        {"nav begin\n", 1, 5, "expected a navigation-control state (end or start), found 'begin'"},
        {"key 9\n", 1, 5, "expected a hard-key code from 1 to 8, found '9'"},
        {"identity 6 1.0\n", 1, 12, "a version has exactly five characters, such as 1.00A"},
        {"raw A3 1G\n", 1, 8, "expected a byte in hexadecimal (00 to FF), found '1G'"},
        {"raw A3\n", 1, 1, "a record needs at least one payload byte"},
        {"expect key within 1s\n", 1, 12,
         "expected a key code such as 0x52 (or release) from 0 to 255, found 'within'"},
        {"expect button 3\n", 1, 8,
         "expected what to expect (key, ack, nak, request or update-end), found 'button'"},
        {"volume 3 @\n", 1, 10, "unexpected character '@'"},
        {"\"volume\"\n", 1, 1, "a line starts with a verb, found a string"},
        {"repeat 3\nvolume 1\n", 1, 1, "'repeat' is not closed by 'end'"},
        {"volume 1\nend\n", 2, 1, "'end' without 'repeat' or 'burst'"},
        {"burst\nexpect ack\nend\n", 2, 1,
         "a burst holds only records, raw frames, noise and waits"},
        {"burst\nburst\nend\nend\n", 2, 1, "a burst cannot be inside another burst"},
        {"corrupt wait 1s\n", 1, 9, "'wait' is not a record verb"},
        {"noise 0\n", 1, 7, "expected a number of noise bytes from 1 to 4096, found '0'"},
    };
    for (const BadLine& c : cases) {
        Script script;
        ScriptError error;
        EXPECT_FALSE(ParseScript(c.script, "demo.tsc", script, error)) << c.script;
        EXPECT_EQ(error.ToString(), "demo.tsc:" + std::to_string(c.line) + ":" +
                                        std::to_string(c.column) + ": " + c.message)
            << c.script;
    }
}

TEST(ScriptErrors, ARecordTooLongForAFrameIsRefused) {
    std::string line = "raw A6";
    for (int i = 0; i < 151; ++i) line += " C0";  // 302 bytes once escaped
    Script script;
    ScriptError error;
    EXPECT_FALSE(ParseScript(line, "long.tsc", script, error));
    EXPECT_EQ(error.ToString(),
              "long.tsc:1:1: the record is 302 bytes long once escaped; a frame holds at most 300");
}

TEST(ScriptErrors, AMissingFileIsReported) {
    Script script;
    ScriptError error;
    EXPECT_FALSE(LoadScript("/nonexistent/scenario.tsc", script, error));
    EXPECT_EQ(error.ToString(), "/nonexistent/scenario.tsc:0:0: cannot read the script");
}

TEST(ScriptStructure, BlocksPointAtTheirEnds) {
    Script script;
    ScriptError error;
    ASSERT_TRUE(ParseScript("repeat 2\n  burst\n    volume 1\n  end\n  wait 1s\nend\n", "b.tsc",
                            script, error))
        << error.ToString();
    ASSERT_EQ(script.steps.size(), 6u);
    EXPECT_EQ(script.steps[0].op, Step::Op::RepeatBegin);
    EXPECT_EQ(script.steps[0].count, 2u);
    EXPECT_EQ(script.steps[0].partner, 5u);
    EXPECT_EQ(script.steps[5].partner, 0u);
    EXPECT_EQ(script.steps[1].partner, 3u);
    EXPECT_EQ(script.steps[3].partner, 1u);
    EXPECT_EQ(script.steps[4].ms, 1000u);
    EXPECT_EQ(script.steps[2].text, "volume 1");
    EXPECT_EQ(script.steps[2].pos.line, 3);
    EXPECT_EQ(script.steps[2].pos.column, 5);
}

TEST(ScriptStructure, ExpectationsCarryWhatAndHowLong) {
    Script script;
    ScriptError error;
    ASSERT_TRUE(
        ParseScript("expect key 0x52 within 500ms\nexpect key release\nexpect ack\n"
                    "expect request within 1.5s\nexpect update-end within 60s\n",
                    "e.tsc", script, error))
        << error.ToString();
    ASSERT_EQ(script.steps.size(), 5u);
    EXPECT_EQ(script.steps[0].expect, ExpectKind::Key);
    EXPECT_EQ(script.steps[0].key, 0x52);
    EXPECT_EQ(script.steps[0].ms, 500u);
    EXPECT_EQ(script.steps[1].key, 0x40);
    EXPECT_EQ(script.steps[1].ms, kDefaultExpectMs);
    EXPECT_EQ(script.steps[2].expect, ExpectKind::Ack);
    EXPECT_EQ(script.steps[3].expect, ExpectKind::Request);
    EXPECT_EQ(script.steps[3].ms, 1500u);
    EXPECT_EQ(script.steps[4].expect, ExpectKind::UpdateEnd);
}

}  // namespace
}  // namespace tripsim
