// The audio strip's draws, block by block and model by model, against the real model
// libraries: records go through the decoder, the strip draws into a traced back buffer, and
// the lines of one call are compared with the positions and texts the strip must use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "integration/display/strip_fixture.h"
#include "platform/clock.h"
#include "support/debug_capture.h"

namespace dashview {
namespace {

using testing::Bytes;
using testing::Centred;
using testing::P;
using testing::S;
using testing::StripScreen;

constexpr ColorRef kPink = 0x00B7B7F9;

struct Record {
    uint8_t type;
    Bytes payload;
};

// A text record that the decoder files as a title (text mode 'B').
const Record kTitle = {0xA6, {0, 113, 0, 0, 0, 5, 'T', 'i', 't', 'l', 'e'}};

struct StripCase {
    const char* name;
    int model;
    std::vector<Record> before;   // drawn in a call of its own first
    std::vector<Record> records;  // the call looked at
    std::vector<std::string> lines;
};

void RunCases(const std::vector<StripCase>& cases) {
    for (const StripCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", model " + std::to_string(c.model));
        StripScreen screen(c.model);
        screen.state.frameDrawn2 = 1;  // the background is a case of its own
        for (const Record& r : c.before) screen.Send(r.type, r.payload);
        if (!c.before.empty()) screen.Draw();
        for (const Record& r : c.records) screen.Send(r.type, r.payload);
        EXPECT_EQ(screen.Draw(), screen.Expand(c.lines));
    }
}

TEST(StripRadio, FrequencyAsTextOnModels4And6AndAsDigitPicturesOnModel8) {
    RunCases({
        {"FM 107.9, preset 2",
         6,
         {},
         {{0xA5, {2, 0, 1}}, {0xA9, {0, 2, 0x10, 0x79}}},
         {S(6, 92, 0), S(78, 367, 0), S(43, 92, 0), S(29, 370, 4),
          Centred("107.9", 130, 20, 280, 60, 11), S(46, 4, 17), S(48, 4, 17)}},
        {"AM 1130, no preset",
         6,
         {},
         {{0xA5, {4, 0, 0}}, {0xA9, {0, 7, 0x11, 0x30}}},
         {S(6, 92, 0), S(78, 367, 0), S(41, 92, 0), S(27, 370, 4),
          Centred("1130", 130, 20, 280, 60, 11), S(46, 4, 17), S(44, 4, 17)}},
        {"FM 2 with preset 6",
         4,
         {},
         {{0xA5, {3, 0, 1}}, {0xA9, {0, 6, 0x09, 0x91}}},
         {S(6, 92, 0), S(78, 367, 0), S(43, 92, 0), S(33, 370, 4),
          Centred("99.1", 130, 20, 280, 60, 11), S(46, 4, 17), S(49, 4, 17)}},
        {"another source: the backgrounds and the preset, no frequency text",
         6,
         {{0xA5, {1, 0, 1}}},
         {{0xA9, {0, 1, 0x10, 0x79}}},
         {S(6, 92, 0), S(78, 367, 0), S(28, 370, 4), S(46, 4, 17), S(47, 4, 17)}},
        {"FM 107.9 in digits",
         8,
         {},
         {{0xA5, {2, 0, 1}}, {0xA9, {0, 2, 0x10, 0x79}}},
         {S(61, 116, 0), P(1, 244, 13, 31, 0, 31, 39), P(1, 275, 13, 0, 0, 31, 39),
          P(1, 306, 13, 217, 0, 31, 39), S(16, 342, 42), P(1, 356, 13, 279, 0, 31, 39),
          S(18, 400, 13), S(66, 697, 38), S(36, 697, 38), S(6, 0, 0)}},
        {"FM 97.9: byte 2 is 0x09, so no digit at 244",
         8,
         {},
         {{0xA5, {2, 0, 1}}, {0xA9, {0, 2, 0x09, 0x79}}},
         {S(61, 116, 0), P(1, 275, 13, 279, 0, 31, 39), P(1, 306, 13, 217, 0, 31, 39),
          S(16, 342, 42), P(1, 356, 13, 279, 0, 31, 39), S(18, 400, 13), S(66, 697, 38),
          S(36, 697, 38), S(6, 0, 0)}},
        {"AM 1130 in digits, preset 4, no point",
         8,
         {},
         {{0xA5, {4, 0, 0}}, {0xA9, {0, 4, 0x11, 0x30}}},
         {S(61, 116, 0), P(1, 244, 13, 31, 0, 31, 39), P(1, 275, 13, 31, 0, 31, 39),
          P(1, 306, 13, 93, 0, 31, 39), P(1, 337, 13, 0, 0, 31, 39), S(17, 400, 13), S(66, 697, 38),
          S(34, 697, 38), S(2, 0, 0)}},
        {"no preset: no preset icon",
         8,
         {},
         {{0xA5, {3, 0, 1}}, {0xA9, {0, 0, 0x10, 0x15}}},
         {S(61, 116, 0), P(1, 244, 13, 31, 0, 31, 39), P(1, 275, 13, 0, 0, 31, 39),
          P(1, 306, 13, 31, 0, 31, 39), S(16, 342, 42), P(1, 356, 13, 155, 0, 31, 39),
          S(18, 400, 13), S(66, 697, 38), S(7, 0, 0)}},
    });
}

TEST(StripVolume, ZeroIsAPictureAndANumberOnModels4And6AndAPictureAloneOnModel8) {
    RunCases({
        {"volume 0",
         6,
         {},
         {{0xA3, {0x00}}},
         {S(63, 727, 36), S(77, 754, 36), Centred("00", 754, 40, 794, 68, 6)}},
        {"volume 0",
         4,
         {},
         {{0xA3, {0x00}}},
         {S(63, 727, 36), S(77, 754, 36), Centred("00", 754, 40, 794, 68, 6)}},
        {"volume 0", 8, {}, {{0xA3, {0x00}}}, {S(47, 769, 38), S(46, 769, 38)}},
        {"volume 12 (BCD)",
         6,
         {},
         {{0xA3, {0x12}}},
         {S(64, 727, 36), S(77, 754, 36), Centred("12", 754, 40, 794, 68, 6)}},
        {"volume 35 (BCD), left-aligned",
         8,
         {},
         {{0xA3, {0x35}}},
         {S(47, 769, 38), Centred("35", 769, 38, 799, 66, 6, 0x00FFFFFF, 0)}},
    });
}

TEST(StripClock, TheRecordsHourAndMinuteOnModel6WhileTheAudioUnitIsOff) {
    StripScreen screen(6);
    screen.state.frameDrawn2 = 1;
    screen.Send(0xA1, {0x91, 0x05});
    EXPECT_TRUE(screen.Draw().empty()) << "no clock while the audio unit is on";
    EXPECT_EQ(screen.state.clockHour, 11) << "bit 7 of the hour byte is ignored";
    EXPECT_EQ(screen.state.clockMinute, 5);
    EXPECT_EQ(screen.state.clockValid, 1);
    EXPECT_EQ(screen.state.changedFlags & 0x2, 0u);

    screen.state.sourceOverlay = 1;
    screen.Send(0xA1, {0x91, 0x05});
    EXPECT_EQ(screen.Draw(), screen.Expand({S(53, 0, 0), Centred("11:05", 250, 15, 550, 75, 9)}));
    screen.Send(0xA1, {0x09, 0x30});
    EXPECT_EQ(screen.Draw(), screen.Expand({S(53, 0, 0), Centred(" 9:30", 250, 15, 550, 75, 9)}))
        << "the hour in two places, space-filled";
}

class LocalClock : public ::testing::Test {
  protected:
    void SetUp() override { Clock::Get().SetManual(1000); }
    void TearDown() override { Clock::Get().SetReal(); }
};

TEST_F(LocalClock, Model8ShowsTheUnitsLocalTimeInTwelveHourFormAndEndsTheCall) {
    struct Case {
        int hour, minute;
        const char* shown;
        uint8_t digits[4];
    };
    const Case cases[] = {
        {0, 7, "12:07", {1, 2, 0, 7}},   {12, 0, "12:00", {1, 2, 0, 0}},
        {13, 45, "01:45", {0, 1, 4, 5}}, {23, 59, "11:59", {1, 1, 5, 9}},
        {9, 30, "09:30", {0, 9, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        StripScreen screen(8);
        screen.state.frameDrawn2 = 1;
        screen.state.sourceOverlay = 1;
        Clock::Get().SetManualTimeOfDay(c.hour, c.minute);
        // The record's own time is not used; a volume in the same call is not drawn.
        screen.Send(0xA1, {0x11, 0x11});
        screen.Send(0xA3, {0x12});
        EXPECT_EQ(screen.Draw(),
                  screen.Expand({S(60, 0, 0), S(61, 116, 0), S(62, 612, 35), S(63, 612, 46),
                                 S(64, 633, 2), S(66, 697, 38), S(47, 769, 38),
                                 Centred(c.shown, 350, 17, 450, 47, 9)}));
        EXPECT_EQ(screen.state.clockHour, c.digits[0]);
        EXPECT_EQ(screen.state.clockDigits[0], c.digits[1]);
        EXPECT_EQ(screen.state.clockMinute, c.digits[2]);
        EXPECT_EQ(screen.state.clockDigits[1], c.digits[3]);
        EXPECT_EQ(screen.state.changedFlags & 0x8, 0x8u) << "the volume waits for the next call";
        EXPECT_EQ(screen.window.presents, 1);
    }
}

TEST(StripClock, Model4HasNoClock) {
    StripScreen screen(4);
    screen.state.frameDrawn2 = 1;
    screen.state.sourceOverlay = 1;
    screen.Send(0xA1, {0x11, 0x05});
    EXPECT_TRUE(screen.Draw().empty());
    EXPECT_EQ(screen.state.changedFlags & 0x2, 0x2u) << "the bit is not this screen's";
    EXPECT_EQ(screen.state.clockValid, 0);
}

TEST(StripSourceIcon, EachModelsIconTextsAndPowerOffScreenOnEveryCall) {
    RunCases({
        {"FM", 6, {}, {{0xA5, {2, 0, 1}}}, {S(46, 4, 17), S(48, 4, 17)}},
        {"disc", 6, {}, {{0xA5, {1, 0, 1}}}, {S(46, 4, 17), S(47, 4, 17)}},
        {"source 9: the base icon only", 6, {}, {{0xA5, {9, 0, 0}}}, {S(46, 4, 17)}},
        {"aux",
         6,
         {},
         {{0xA5, {8, 0, 0}}},
         {S(46, 4, 17), S(45, 4, 17), S(6, 92, 0), S(78, 367, 0),
          Centred("Connected", 250, 15, 550, 55, 9)}},
        {"aux",
         4,
         {},
         {{0xA5, {8, 0, 0}}},
         {S(46, 4, 17), S(45, 4, 17), S(6, 92, 0), S(78, 367, 0),
          Centred("Aux Input", 250, 15, 550, 55, 9)}},
        {"mp3",
         6,
         {},
         {{0xA5, {11, 0, 0}}},
         {S(46, 4, 17), S(80, 4, 17), S(6, 92, 0), S(78, 367, 0),
          Centred("♬ MP3 PLAY", 250, 15, 550, 55, 9)}},
        {"audio off: the clock",
         6,
         {},
         {{0xA5, {10, 0, 0}}},
         {S(46, 4, 17), S(53, 0, 0), Centred(" 0:00", 250, 15, 550, 75, 9)}},
        {"audio off: Power OFF and never a clock",
         4,
         {},
         {{0xA5, {10, 0, 0}}},
         {S(46, 4, 17), S(53, 0, 0), Centred("Power OFF", 260, 20, 560, 50, 6)}},
        {"FM", 8, {}, {{0xA5, {2, 0, 1}}}, {S(6, 0, 0)}},
        {"aux",
         8,
         {},
         {{0xA5, {8, 0, 0}}},
         {S(3, 0, 0), S(61, 116, 0), Centred("Connected", 250, 15, 550, 55, 9)}},
        {"mp3",
         8,
         {},
         {{0xA5, {11, 0, 0}}},
         {S(9, 0, 0), S(61, 116, 0), Centred("♬ MP3 PLAY", 250, 15, 550, 55, 9)}},
        {"source 12: the title block in mode H and the status icon",
         8,
         {},
         {{0xA5, {12, 0, 0}}},
         {S(4, 0, 0), "media H", S(66, 697, 38), S(63, 612, 46)}},
        {"source 9 draws nothing", 8, {}, {{0xA5, {9, 0, 0}}}, {}},
        {"the icon again on a call for another record",
         6,
         {{0xA5, {5, 0, 2}}},
         {},
         {S(46, 4, 17), S(51, 4, 17)}},
    });
}

TEST(StripSourceIcon, PowerOffEndsModel8sCallAndStaysOnLaterCalls) {
    StripScreen screen(8);
    screen.state.frameDrawn2 = 1;
    screen.Send(0xA5, {10, 0, 0});
    screen.Send(0xA8, {1});
    const std::vector<std::string> clock =
        screen.Expand({S(60, 0, 0), S(61, 116, 0), S(62, 612, 35), S(63, 612, 46), S(64, 633, 2),
                       S(66, 697, 38), S(47, 769, 38), Centred("00:00", 350, 17, 450, 47, 9)});
    EXPECT_EQ(screen.Draw(), clock);
    EXPECT_EQ(screen.state.sourceOverlay, 1);
    EXPECT_EQ(screen.state.changedFlags & 0x100, 0x100u) << "the message waits";
    EXPECT_EQ(screen.Draw(), clock) << "the power-off screen on every call";
}

TEST(StripSourceIcon, Model8sSource7TakesThePhoneTextMode) {
    StripScreen screen(8);
    screen.state.frameDrawn2 = 1;
    screen.Send(0xA5, {7, 0, 0});
    EXPECT_EQ(screen.Draw(), screen.Expand({S(9, 0, 0)}));
    EXPECT_EQ(screen.state.stringInfoMode, 1);
}

TEST(StripPlayTime, PlacedByTheDiscChangerAndShownOnlyForTheMediaSources) {
    const Record source1 = {0xA5, {1, 0, 1}};
    const Record disc = {0xAC, {0, 1, 0x01}};
    const Record play = {0xA4, {0x03, 0x25}};
    RunCases({
        {"without the disc changer",
         6,
         {source1, kTitle},
         {play},
         {S(79, 520, 5), Centred("03:25", 520, 10, 590, 35, 5), S(46, 4, 17), S(47, 4, 17)}},
        {"without the disc changer: the picture moved, the label did not",
         4,
         {source1, kTitle},
         {play},
         {S(79, 580, 5), Centred("03:25", 520, 10, 590, 35, 5), S(46, 4, 17), S(47, 4, 17)}},
        {"with the disc changer",
         6,
         {source1, kTitle, disc},
         {play},
         {S(79, 370, 5), Centred("03:25", 370, 10, 440, 35, 5), S(46, 4, 17), S(47, 4, 17),
          S(13, 617, 5), S(8, 647, 5), S(9, 677, 5), S(10, 707, 5), S(11, 737, 5), S(12, 767, 5),
          S(19, 617, 5)}},
        {"with the disc changer",
         4,
         {source1, kTitle, disc},
         {play},
         {S(79, 410, 5), Centred("03:25", 410, 10, 490, 35, 5), S(46, 4, 17), S(47, 4, 17),
          S(13, 617, 5), S(8, 647, 5), S(9, 677, 5), S(10, 707, 5), S(11, 737, 5), S(12, 767, 5),
          S(19, 617, 5)}},
        {"after the source icon, in pink",
         8,
         {source1, kTitle},
         {play},
         {S(4, 0, 0), S(65, 430, 10), Centred("03:25", 430, 10, 500, 35, 5, kPink)}},
        {"not for the radio", 6, {{0xA5, {2, 0, 1}}, kTitle}, {play}, {S(46, 4, 17), S(48, 4, 17)}},
        {"not outside text mode B", 6, {source1}, {play}, {S(46, 4, 17), S(47, 4, 17)}},
        {"source 12 whatever the text mode",
         8,
         {{0xA5, {12, 0, 0}}},
         {play},
         {S(4, 0, 0), "media H", S(66, 697, 38), S(63, 612, 46), S(65, 430, 10),
          Centred("03:25", 430, 10, 500, 35, 5, kPink)}},
    });
}

TEST(StripPlayTime, Model4TakesThePlayTimeBeforeTheSource) {
    // A play time and a new source in one call: model 4 still sees the radio, model 6 the disc.
    for (int model : {4, 6}) {
        SCOPED_TRACE(model);
        StripScreen screen(model);
        screen.state.frameDrawn2 = 1;
        screen.Send(0xA5, {2, 0, 1});
        screen.Send(0xA6, kTitle.payload);
        screen.Draw();
        screen.Send(0xA5, {1, 0, 1});
        screen.Send(0xA4, {0x00, 0x09});
        if (model == 4)
            EXPECT_EQ(screen.Draw(), screen.Expand({S(46, 4, 17), S(47, 4, 17)}));
        else
            EXPECT_EQ(screen.Draw(),
                      screen.Expand({S(79, 520, 5), Centred("00:09", 520, 10, 590, 35, 5),
                                     S(46, 4, 17), S(47, 4, 17)}));
    }
}

TEST(StripStatus, IconsOfTextModesBAndC) {
    RunCases({
        {"radio: stereo and reception",
         6,
         {{0xA5, {2, 0, 1}}, {0xA9, {0, 1, 0x10, 0x79}}},
         {{0xA2, {0x80, 0x02, 0x00}}},
         {S(66, 438, 4), S(89, 622, 38), S(46, 4, 17), S(48, 4, 17)}},
        {"radio: mono, bit 6 before bit 1",
         6,
         {{0xA5, {3, 0, 1}}, {0xA9, {0, 1, 0x10, 0x79}}},
         {{0xA2, {0x40, 0x02, 0x00}}},
         {S(97, 438, 4), S(94, 622, 38), S(46, 4, 17), S(49, 4, 17)}},
        {"AM: no stereo icon",
         6,
         {{0xA5, {4, 0, 1}}, {0xA9, {0, 1, 0x11, 0x30}}},
         {{0xA2, {0x00, 0x00, 0x00}}},
         {S(96, 622, 38), S(46, 4, 17), S(44, 4, 17)}},
        {"radio",
         8,
         {{0xA5, {2, 0, 1}}, {0xA9, {0, 1, 0x10, 0x79}}},
         {{0xA2, {0x80, 0x02, 0x00}}},
         {S(26, 612, 35), S(56, 612, 46), S(6, 0, 0)}},
        {"radio, mono, no reception bits",
         8,
         {{0xA5, {2, 0, 1}}, {0xA9, {0, 1, 0x10, 0x79}}},
         {{0xA2, {0x00, 0x00, 0x00}}},
         {S(62, 612, 35), S(63, 612, 46), S(6, 0, 0)}},
        {"title: the first test that holds",
         6,
         {{0xA5, {1, 0, 1}}, kTitle},
         {{0xA2, {0x01, 0x80, 0xFF}}},
         {S(82, 622, 38), S(46, 4, 17), S(47, 4, 17)}},
        {"title: lastA2[2] bit 1",
         6,
         {{0xA5, {1, 0, 1}}, kTitle},
         {{0xA2, {0, 0, 0x03}}},
         {S(91, 622, 38), S(46, 4, 17), S(47, 4, 17)}},
        {"title: lastA2[2] bit 0",
         6,
         {{0xA5, {1, 0, 1}}, kTitle},
         {{0xA2, {0, 0, 0x01}}},
         {S(54, 622, 38), S(46, 4, 17), S(47, 4, 17)}},
        {"title: model 4 has no test of lastA2[2] bit 0",
         4,
         {{0xA5, {1, 0, 1}}, kTitle},
         {{0xA2, {0, 0, 0x01}}},
         {S(96, 622, 38), S(46, 4, 17), S(47, 4, 17)}},
        {"title: lastA2[2] bit 4 on source 6",
         8,
         {{0xA5, {6, 0, 1}}, kTitle},
         {{0xA2, {0, 0, 0x10}}},
         {S(48, 612, 46), S(8, 0, 0)}},
        {"title: lastA2[2] bit 4 on another source",
         8,
         {{0xA5, {5, 0, 1}}, kTitle},
         {{0xA2, {0, 0, 0x10}}},
         {S(68, 612, 46), S(12, 0, 0)}},
        {"title: lastA2[2] bit 0, one pixel left",
         8,
         {{0xA5, {1, 0, 1}}, kTitle},
         {{0xA2, {0, 0, 0x01}}},
         {S(54, 611, 46), S(4, 0, 0)}},
        {"title: none",
         8,
         {{0xA5, {1, 0, 1}}, kTitle},
         {{0xA2, {0, 0, 0}}},
         {S(63, 612, 46), S(4, 0, 0)}},
    });
}

TEST(StripStatus, TheRadioRedrawsTheModeCIconsOnceTheStatusIsKnown) {
    RunCases({
        {"model 6: the reception icon whatever the source",
         6,
         {{0xA5, {1, 0, 1}}, {0xA2, {0x80, 0x02, 0}}},
         {{0xA9, {0, 1, 0x10, 0x79}}},
         {S(6, 92, 0), S(78, 367, 0), S(28, 370, 4), S(89, 622, 38), S(46, 4, 17), S(47, 4, 17)}},
        {"model 6, FM",
         6,
         {{0xA5, {2, 0, 1}}, {0xA2, {0x80, 0x02, 0}}},
         {{0xA9, {0, 1, 0x10, 0x79}}},
         {S(6, 92, 0), S(78, 367, 0), S(43, 92, 0), S(28, 370, 4),
          Centred("107.9", 130, 20, 280, 60, 11), S(66, 438, 4), S(89, 622, 38), S(46, 4, 17),
          S(48, 4, 17)}},
        {"model 8: the same source limits as the status block",
         8,
         {{0xA5, {1, 0, 1}}, {0xA2, {0x80, 0x02, 0}}},
         {{0xA9, {0, 1, 0x10, 0x79}}},
         {S(61, 116, 0), P(1, 244, 13, 31, 0, 31, 39), P(1, 275, 13, 0, 0, 31, 39),
          P(1, 306, 13, 217, 0, 31, 39), S(66, 697, 38), S(35, 697, 38), S(4, 0, 0)}},
    });
}

TEST(StripText, TheStatusIconIsDrawnAgainAfterTheTextBlock) {
    RunCases({
        {"status and text in one call",
         6,
         {{0xA5, {1, 0, 1}}},
         {{0xA2, {0, 0, 0x10}}, kTitle},
         {S(92, 622, 38), "media !", S(92, 622, 38), S(46, 4, 17), S(47, 4, 17)}},
        {"status and text in one call",
         4,
         {{0xA5, {1, 0, 1}}},
         {{0xA2, {0, 0, 0x10}}, kTitle},
         {S(92, 622, 38), "media !", S(92, 622, 38), S(46, 4, 17), S(47, 4, 17)}},
        {"status and text in one call, with the play time again",
         8,
         {{0xA5, {6, 0, 1}}},
         {{0xA2, {0, 0, 0x10}}, kTitle},
         {S(48, 612, 46), "media !", S(48, 612, 46), S(65, 430, 10),
          Centred("00:00", 430, 10, 500, 35, 5, kPink), S(66, 697, 38), S(8, 0, 0)}},
        {"a text before any status: the block alone",
         6,
         {{0xA5, {1, 0, 1}}},
         {kTitle},
         {"media !", S(46, 4, 17), S(47, 4, 17)}},
    });
}

TEST(StripText, ATextBitWithoutATextEndsTheCallAndTheLaterBlocksWait) {
    for (int model : {4, 6, 8}) {
        SCOPED_TRACE(model);
        StripScreen screen(model);
        screen.state.frameDrawn2 = 1;
        screen.Send(0xA3, {0x12});
        screen.state.changedFlags |= 0x40;  // the text bit, no text stored
        ASSERT_FALSE(screen.state.stringInfo);
        EXPECT_TRUE(screen.Draw().empty());
        EXPECT_EQ(screen.window.presents, 1) << "what was drawn is presented";
        EXPECT_EQ(screen.state.changedFlags & 0x48, 0x8u);
        EXPECT_FALSE(screen.Draw().empty()) << "the volume on the next call";
        EXPECT_EQ(screen.state.changedFlags & 0x8, 0u);
    }
}

TEST(StripStatusMessage, TheTableWithItsLayoutsAndEachModelsCodes) {
    const Record disc3 = {0xAC, {0, 3, 0x04}};
    const std::vector<std::string> discs6 = {S(7, 617, 5),  S(8, 647, 5),  S(15, 677, 5),
                                             S(10, 707, 5), S(11, 737, 5), S(12, 767, 5),
                                             S(21, 677, 5)};
    std::vector<std::string> insert = {S(6, 92, 0), S(78, 367, 0),
                                       Centred("Insert Disc 3", 260, 20, 560, 50, 6)};
    insert.insert(insert.end(), discs6.begin(), discs6.end());
    RunCases({
        {"Insert Disc 3", 6, {disc3}, {{0xA8, {7}}}, insert},
        {"one line",
         6,
         {},
         {{0xA8, {1}}},
         {S(6, 92, 0), S(78, 367, 0), Centred("No Disc", 260, 20, 560, 50, 6)}},
        {"two lines from top 10",
         6,
         {},
         {{0xA8, {19}}},
         {S(6, 92, 0), S(78, 367, 0), Centred("Loading IPOD", 260, 10, 560, 40, 6),
          Centred("Folder Menu", 260, 40, 560, 70, 6)}},
        {"width 450",
         6,
         {},
         {{0xA8, {32}}},
         {S(6, 92, 0), S(78, 367, 0), Centred("휴대폰을 연결후 사용하세요", 260, 20, 710, 50, 6)}},
        {"top 10",
         6,
         {},
         {{0xA8, {37}}},
         {S(6, 92, 0), S(78, 367, 0), Centred("전화가 왔습니다", 260, 10, 560, 40, 6)}},
        {"with a full stop",
         4,
         {},
         {{0xA8, {37}}},
         {S(6, 92, 0), S(78, 367, 0), Centred("전화가 왔습니다.", 260, 10, 560, 40, 6)}},
        {"the phone text after the message",
         6,
         {},
         {{0xA8, {54}}},
         {S(6, 92, 0), S(78, 367, 0), "media F",
          Centred("연결 우선순위 변경", 260, 37, 560, 67, 6)}},
        {"model 4's codes",
         4,
         {},
         {{0xA8, {61}}},
         {S(6, 92, 0), S(78, 367, 0), Centred("블루투스 시스템 종료", 260, 20, 560, 50, 6)}},
        {"model 4's two lines from top 20",
         4,
         {},
         {{0xA8, {64}}},
         {S(6, 92, 0), S(78, 367, 0), Centred("휴대폰 등록모드", 260, 20, 560, 50, 6),
          Centred("인증번호 8362", 260, 50, 560, 80, 6)}},
        {"model 6's two lines",
         6,
         {},
         {{0xA8, {47}}},
         {S(6, 92, 0), S(78, 367, 0), Centred("휴대폰 등록모드", 260, 10, 560, 40, 6),
          Centred("인증번호 4719", 260, 40, 560, 70, 6)}},
        {"model 8's backgrounds and its code 65",
         8,
         {},
         {{0xA8, {65}}},
         {S(61, 116, 0), S(66, 697, 38), Centred("전화번호", 260, 20, 560, 50, 6)}},
        {"model 8's Insert Disc",
         8,
         {{0xAC, {0, 3, 0x00}}},
         {{0xA8, {7}}},
         {S(61, 116, 0), S(66, 697, 38), Centred("Insert Disc 3", 260, 20, 560, 50, 6),
          S(64, 633, 2), S(32, 687, 2)}},
    });
}

TEST(StripStatusMessage, AnUndefinedCodeDrawsTheBackgroundsAndNoTextWithTheDebugLine) {
    struct Case {
        int model;
        uint8_t code;
    };
    for (const Case& c :
         {Case{6, 21}, Case{6, 60}, Case{4, 65}, Case{8, 60}, Case{8, 66}, Case{6, 0}}) {
        SCOPED_TRACE(std::to_string(c.model) + "/" + std::to_string(c.code));
        testing::DebugCapture debug;
        StripScreen screen(c.model);
        screen.state.frameDrawn2 = 1;
        screen.Send(0xA8, {c.code});
        const std::vector<std::string> lines = screen.Draw();
        EXPECT_EQ(lines, c.model == 8 ? screen.Expand({S(61, 116, 0), S(66, 697, 38)})
                                      : screen.Expand({S(6, 92, 0), S(78, 367, 0)}));
        EXPECT_EQ(debug.Count("Full Display is not defined.\r\n"), 1u);
    }
}

TEST(StripStatusMessage, CallAndConnectingMessagesTakeThePhoneTextMode) {
    for (uint8_t code : {37, 39}) {
        StripScreen screen(6);
        screen.state.frameDrawn2 = 1;
        screen.Send(0xA8, {code});
        screen.Draw();
        EXPECT_EQ(screen.state.stringInfoMode, 1) << int(code);
    }
    StripScreen screen(6);
    screen.Send(0xA8, {38});
    screen.Draw();
    EXPECT_EQ(screen.state.stringInfoMode, 0);
}

TEST(StripNavigation, ANoticeSuspendsDrawingForFourSecondsOnModels4And6) {
    for (int model : {4, 6}) {
        SCOPED_TRACE(model);
        StripScreen screen(model);
        screen.state.frameDrawn2 = 1;
        screen.Send(0xAD, {2});
        EXPECT_EQ(screen.Draw(),
                  screen.Expand({S(6, 92, 0), S(78, 367, 0),
                                 Centred("네비 제어모드 시작", 260, 20, 560, 50, 6)}));
        EXPECT_EQ(screen.state.displayEnabled, 0);
        EXPECT_EQ(screen.window.timers, (std::vector<std::pair<uint32_t, uint32_t>>{{105, 4000}}));
        screen.Send(0xA3, {0x12});
        EXPECT_TRUE(screen.Draw().empty()) << "nothing while suspended";
        EXPECT_EQ(screen.window.presents, 1);
        screen.state.displayEnabled = 1;  // timer 105
        screen.Send(0xAD, {1});
        const std::vector<std::string> lines = screen.Draw();
        EXPECT_EQ(lines.back(), Centred("네비 제어모드 종료", 260, 20, 560, 50, 6));
        screen.state.displayEnabled = 1;
        screen.window.timers.clear();
        screen.Send(0xAD, {3});
        EXPECT_EQ(screen.Draw(), screen.Expand({S(6, 92, 0), S(78, 367, 0)}))
            << "another value: the backgrounds, no text";
        EXPECT_EQ(screen.state.displayEnabled, 1);
        EXPECT_TRUE(screen.window.timers.empty());
    }
    StripScreen screen(8);
    screen.state.frameDrawn2 = 1;
    screen.Send(0xAD, {2});
    EXPECT_TRUE(screen.Draw().empty());
    EXPECT_EQ(screen.state.changedFlags & 0x2000, 0x2000u) << "model 8 leaves the bit set";
    EXPECT_EQ(screen.state.displayEnabled, 1);
}

TEST(StripDiscChanger, LoadedEmptyAndCurrentSlotsOnEveryCall) {
    StripScreen screen(6);
    screen.state.frameDrawn2 = 1;
    screen.Send(0xAC, {0, 3, 0x05});
    const std::vector<std::string> discs =
        screen.Expand({S(13, 617, 5), S(8, 647, 5), S(15, 677, 5), S(10, 707, 5), S(11, 737, 5),
                       S(12, 767, 5), S(21, 677, 5)});
    EXPECT_EQ(screen.Draw(), discs);
    EXPECT_EQ(screen.state.discDrawn, 1);
    EXPECT_EQ(screen.Draw(), discs) << "on every call once drawn";

    StripScreen screen8(8);
    screen8.state.frameDrawn2 = 1;
    screen8.Send(0xAC, {0, 3, 0x05});
    const std::vector<std::string> discs8 =
        screen8.Expand({S(64, 633, 2), S(29, 633, 2), S(33, 687, 2), S(32, 687, 2)});
    EXPECT_EQ(screen8.Draw(), discs8);
    EXPECT_EQ(screen8.Draw(), discs8);
    screen8.Send(0xAC, {0, 6, 0x3F});
    EXPECT_EQ(screen8.Draw(),
              screen8.Expand({S(64, 633, 2), S(29, 633, 2), S(31, 660, 2), S(33, 687, 2),
                              S(41, 714, 2), S(43, 741, 2), S(45, 768, 2), S(44, 768, 2)}));
    screen8.Send(0xAC, {0, 7, 0x00});
    EXPECT_EQ(screen8.Draw(), screen8.Expand({S(64, 633, 2)})) << "disc 7 is no disc";
}

TEST(StripFrame, BackgroundOnceClearedBitsAndOnePresentPerCall) {
    struct Case {
        int model;
        int background;
    };
    for (const Case& c : {Case{4, 53}, Case{6, 53}, Case{8, 51}}) {
        SCOPED_TRACE(c.model);
        StripScreen screen(c.model);
        screen.state.climateShown = 1;
        screen.state.changedFlags = 0x0080 | 0x0400 | 0x0800 | 0x8000;
        EXPECT_EQ(screen.Draw(), screen.Expand({S(c.background, 0, 0)}));
        EXPECT_EQ(screen.state.frameDrawn2, 1);
        EXPECT_EQ(screen.state.climateShown, 0);
        EXPECT_EQ(screen.state.changedFlags, 0x0800u | 0x8000u) << "other bits are left alone";
        EXPECT_TRUE(screen.Draw().empty()) << "the background once";
        EXPECT_EQ(screen.window.presents, 2);

        for (auto [ready, enabled] : {std::pair{0, 1}, std::pair{1, 0}}) {
            screen.state.displayReady = ready;
            screen.state.displayEnabled = enabled;
            screen.state.frameDrawn2 = 0;
            screen.Send(0xA3, {0x12});
            EXPECT_TRUE(screen.Draw().empty());
            EXPECT_EQ(screen.window.presents, 2) << "not even a present";
            EXPECT_EQ(screen.state.frameDrawn2, 0);
            EXPECT_EQ(screen.state.changedFlags & 0x8, 0x8u);
        }
    }
}

}  // namespace
}  // namespace dashview
