// Each record verb gives the payload the display reads, byte for byte; the decoded form of a
// record, read back as a script line, gives the same bytes again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/tripsim/describe.h"
#include "tools/tripsim/script.h"

namespace tripsim {
namespace {

struct VerbCase {
    const char* line;
    uint8_t type;
    std::vector<uint8_t> payload;
};

std::vector<VerbCase> Cases() {
    return {
        {"identity 4 1.00A", 0xA0, {0x04, '1', '.', '0', '0', 'A'}},
        {"clock 11:05", 0xA1, {0x11, 0x05}},
        {"clock 0:59", 0xA1, {0x00, 0x59}},
        {"flags 0x80 1 0", 0xA2, {0x80, 0x01, 0x00}},
        {"volume 12", 0xA3, {0x12}},
        {"volume mute", 0xA3, {0x00}},
        {"play 3:25", 0xA4, {0x03, 0x25}},
        {"play 62:07", 0xA4, {0x62, 0x07}},
        {"source fm", 0xA5, {0x02, 0x00, 0x00}},
        {"source fm2 track 258", 0xA5, {0x03, 0x01, 0x02}},
        {"source 5 track 12", 0xA5, {0x05, 0x00, 0x0C}},
        {"source off", 0xA5, {0x0A, 0x00, 0x00}},
        {"radio fm 107.9 preset 2", 0xA9, {0x00, 0x02, 0x10, 0x79}},
        {"radio fm 87.5", 0xA9, {0x00, 0x00, 0x08, 0x75}},
        {"radio am 1130 preset 6", 0xA9, {0x00, 0x06, 0x11, 0x30}},
        {"climate driver 22.5 passenger LOW fan 3 flow 2 outside -5 auto ac",
         0xAA,
         {0x48, 0x02, 0x25, 0x01, 0x70, 0x02, 0x03, 0x00, 0x00, 0x85}},
        {"climate driver HIGH passenger 17.5 fan 7 outside 23 mark5 mark2 indicator",
         0xAA,
         {0x24, 0x03, 0x20, 0x01, 0x75, 0x00, 0x07, 0x00, 0x01, 0x23}},
        {"climate driver 72 passenger HIGH fahrenheit fan 1",
         0xAA,
         {0x80, 0x00, 0x72, 0x00, 0x90, 0x00, 0x01, 0x00, 0x00, 0x00}},
        {"status 37", 0xA8, {37}},
        {"menu page 5 item 1 select 3 values 1,2,3", 0xA7, {0x51, 0x03, 1, 2, 3, 0, 0, 0}},
        {"menu page 1", 0xA7, {0x10, 0, 0, 0, 0, 0, 0, 0}},
        {"key 7", 0xAB, {0x07}},
        {"disc current 3 loaded 1,3", 0xAC, {0x00, 0x03, 0x05}},
        {"disc current 1 loaded none", 0xAC, {0x00, 0x01, 0x00}},
        {"nav start", 0xAD, {0x02}},
        {"nav end", 0xAD, {0x01}},
        {"touchkey 0x52", 0xAF, {0x52}},
        {"raw A2 00 c0 FF", 0xA2, {0x00, 0xC0, 0xFF}},
        // Text: kind, mode, header fields, counted string, optional marked second string.
        {"text mode 113 \"Song\"", 0xA6, {0, 113, 0, 0, 0, 4, 'S', 'o', 'n', 'g'}},
        {"text mode 113 \"Song\" second \"Band\"",
         0xA6,
         {0, 113, 0, 0, 0, 4, 'S', 'o', 'n', 'g', 64, 4, 'B', 'a', 'n', 'd'}},
        {"text mode 114 \"한글\"", 0xA6, {0, 114, 0, 0, 0, 4, 0xC7, 0xD1, 0xB1, 0xDB}},
        {"text mode 130 \"A텭\"", 0xA6, {0, 130, 0, 0, 0, 3, 'A', 0xB6, 0xA0}},
        {"text mode 115 file 12 \"a.mp3\"",
         0xA6,
         {0, 115, 0x00, 0x0C, 0x00, 5, 'a', '.', 'm', 'p', '3'}},
        {"text mode 115 file 300 \"노래\"",
         0xA6,
         {0, 115, 0x01, 0x2C, 17, 4, 0x78, 0xB1, 0x98, 0xB7}},
        {"text mode 117 \"노래\"", 0xA6, {0, 117, 0, 0, 0, 4, 0xB3, 0xEB, 0xB7, 0xA1}},
        {"text mode 117 utf16 \"노래\"", 0xA6, {0, 117, 0, 0, 17, 4, 0x78, 0xB1, 0x98, 0xB7}},
        {"text mode 144 file 12 of 345 \"x\"", 0xA6, {0, 144, 0x00, 0x0C, 0x01, 0x59, 0, 1, 'x'}},
        {"text mode 144 file 1 of 2 \"가\" second \"나\"",
         0xA6,
         {0, 144, 0, 1, 0, 2, 16, 2, 0x00, 0xAC, 80, 2, 0x98, 0xB0}},
        {"text mode 112", 0xA6, {0, 112, 0, 0}},
        {"text mode 86 kind 129 \"전화\"", 0xA6, {129, 86, 0, 4, 0x04, 0xC8, 0x54, 0xD6}},
        {"text mode 86 kind 146 \"AB\"", 0xA6, {146, 86, 0, 0, 4, 'A', 0, 'B', 0}},
        {"text mode 84 devices \"Phone\" \"Car\"",
         0xA6,
         {0, 84, 0,   0, 32,  'P', 0,   'h', 0, 'o', 0, 'n', 0, 'e', 0, 0, 0, 0, 0,
          0, 0,  'C', 0, 'a', 0,   'r', 0,   0, 0,   0, 0,   0, 0,   0, 0, 0, 0}},
        {"text mode 21 kind 0xF1 header 0 3 0 9 utf16be \"가\"",
         0xA6,
         {0xF1, 21, 0, 3, 0, 9, 2, 0xAC, 0x00}},
    };
}

TEST(RecordVerbs, EachVerbGivesThePayloadTheDisplayReads) {
    for (const VerbCase& c : Cases()) {
        Script script;
        ScriptError error;
        ASSERT_TRUE(ParseScript(c.line, "v.tsc", script, error)) << error.ToString();
        ASSERT_EQ(script.steps.size(), 1u) << c.line;
        const Step& step = script.steps[0];
        EXPECT_EQ(step.op, Step::Op::Send) << c.line;
        EXPECT_EQ(step.type, c.type) << c.line;
        EXPECT_EQ(step.payload, c.payload) << c.line;
    }
}

TEST(RecordVerbs, TheDecodedFormOfARecordReadsBackToTheSameBytes) {
    for (const VerbCase& c : Cases()) {
        std::string described = DescribeRecord(c.type, c.payload.data(), c.payload.size());
        // The radio's band is the source record's business; the account names both readings.
        size_t note = described.find(" (am ");
        if (note != std::string::npos) described.resize(note);
        Script script;
        ScriptError error;
        ASSERT_TRUE(ParseScript(described, "d.tsc", script, error))
            << c.line << " -> " << described << ": " << error.ToString();
        EXPECT_EQ(script.steps[0].type, c.type) << described;
        EXPECT_EQ(script.steps[0].payload, c.payload) << c.line << " -> " << described;
    }
}

TEST(RecordVerbs, FaultPrefixesKeepTheRecordAndMarkTheFault) {
    Script script;
    ScriptError error;
    ASSERT_TRUE(ParseScript("corrupt volume 3\ntruncate raw A5 01 00 02\nvolume 4\n", "f.tsc",
                            script, error))
        << error.ToString();
    EXPECT_EQ(script.steps[0].fault, FrameFault::CorruptCrc);
    EXPECT_EQ(script.steps[0].payload, std::vector<uint8_t>{0x03});
    EXPECT_EQ(script.steps[1].fault, FrameFault::Truncate);
    EXPECT_EQ(script.steps[1].type, 0xA5);
    EXPECT_EQ(script.steps[2].fault, FrameFault::None);
}

TEST(RecordVerbs, KeyCodesAreNamedByTheirKeypadButton) {
    EXPECT_EQ(DescribeKey(0x52), "0x52 (button 3, id 1004)");
    EXPECT_EQ(DescribeKey(0x61), "0x61 (button 0, id 1001)");
    EXPECT_EQ(DescribeKey(0x63), "0x63 (button 21, id 1022)");
    EXPECT_EQ(DescribeKey(0x40), "0x40 (release)");
    EXPECT_EQ(DescribeKey(0x12), "0x12 (no button)");
}

}  // namespace
}  // namespace tripsim
