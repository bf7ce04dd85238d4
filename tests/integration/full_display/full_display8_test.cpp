// The full display and media text of model 8 where they differ from model 6: background and
// handler order, the digit-strip clock in the unit's local time, sources, volume, messages,
// tone and balance labels, the numbered device list, mode 145 and the source-12 title ('H').
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/screens/full_display.h"
#include "display/screens/media_text.h"
#include "platform/clock.h"
#include "support/debug_capture.h"
#include "support/screen_fixture.h"

namespace dashview {
namespace {

using testing::Centred;
using testing::Joined;
using testing::ScreenFixture;
using testing::Text;
using Lines = std::vector<std::string>;

constexpr ColorRef kPink = 0x00B7B7F9;

// With the manual clock, whose time of day the tests set.
struct Full8 : testing::FullDisplayFixture {
    Full8() : FullDisplayFixture(8) { Clock::Get().SetManual(); }
    ~Full8() { Clock::Get().SetReal(); }
    // A part of the digit strip (slot 20): digit d at (x, 66).
    std::string Digit(int d, int x) const {
        return "bitmap " + std::to_string(BitmapIdAt(state, 1, 20)) + " at " + std::to_string(x) +
               ",66 from " + std::to_string(26 * d) + ",0 26x18";
    }
};

TEST(FullDisplay8, TheBackgroundIsSlot57) {
    Full8 f;
    f.state.frameDrawn = 0;
    EXPECT_EQ(Joined(f.Pass()), Joined({f.S(57, 0, 0)}));
}

TEST(FullDisplay8, TheClockRecordTakesTheUnitsLocalTimeAsDigitsFromTheStrip) {
    Full8 f;
    Clock::Get().SetManualTimeOfDay(9, 47);
    f.SetRow(kRecordClock, {0x23, 0x59});  // the record's time is not shown
    // Digit parts carry their source rectangle, so they are compared in full.
    std::vector<std::string> lines;
    f.Clear();
    ScreenContext screen = f.Context();
    drawFullDisplay(screen);
    for (const DrawTraceEntry& entry : f.trace.Entries())
        lines.push_back(DrawTrace::Describe(entry));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].substr(0, lines[0].find(" from")), f.S(69, 330, 60));
    EXPECT_EQ(lines[1], f.Digit(0, 340) + " key 0x00FF00FF");
    EXPECT_EQ(lines[2], f.Digit(9, 366) + " key 0x00FF00FF");
    EXPECT_EQ(lines[3], f.Digit(4, 409) + " key 0x00FF00FF");
    EXPECT_EQ(lines[4], f.Digit(7, 435) + " key 0x00FF00FF");
    EXPECT_EQ(lines[5].substr(0, lines[5].find(" from")), f.S(22, 396, 66));
    EXPECT_EQ(f.state.clockHour, 9);
    EXPECT_EQ(f.state.clockMinute, 47);
}

TEST(FullDisplay8, TheClockSettingModeShowsTheRecordWithTheGroupBeingSetInPink) {
    Full8 f;
    f.SetRow(kRecordClock, {0x07, 0x35, 2});
    EXPECT_EQ(Joined(f.Pass()), Joined({f.S(69, 330, 60), Centred("07", 316, 40, 390, 100, 12),
                                        Centred(":", 390, 40, 406, 100, 12),
                                        Centred("35", 406, 40, 480, 100, 12, kPink)}));
}

TEST(FullDisplay8, ThePowerOffScreenShowsTheLargeClockDigitByDigit) {
    Full8 f;
    Clock::Get().SetManualTimeOfDay(8, 5);
    f.SetRow(kRecordClock, {0, 0});
    f.Pass();
    f.SetRow(kRecordAudioSource, {10, 0, 0});
    Lines lines = f.Pass();
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(f.state.sourceOverlay, 1);
    EXPECT_EQ(lines.back(), Centred("08:05", 300, 160, 500, 220, 12));
}

TEST(FullDisplay8, Sources) {
    {
        Full8 f;
        f.SetRow(kRecordAudioSource, {8, 0, 0});
        EXPECT_EQ(Joined(f.Pass()), Joined({f.S(8, 20, 44), f.S(70, 99, 99),
                                            Centred("Connected", 250, 185, 550, 265, 11)}));
    }
    {
        Full8 f;
        f.SetRow(kRecordAudioSource, {7, 0, 0});
        EXPECT_EQ(Joined(f.Pass()), Joined({f.S(89, 20, 44)}));
        EXPECT_EQ(f.state.stringInfoMode, 1);
    }
    {
        Full8 f;  // source 12: the title block 'H' and the media mode icon at (141, 128)
        f.state.lastA2[2] = 0x80;
        f.SetText({0x00, 114, 0, 0, 0, 2, 'H', 'i'});
        f.SetRow(kRecordAudioSource, {12, 0, 0});
        EXPECT_EQ(Joined(f.Pass()), Joined({f.S(89, 20, 44), f.S(70, 99, 99),
                                            Text("Hi", 220, 200, 650, 225, 6), f.S(7, 141, 128)}));
    }
}

TEST(FullDisplay8, VolumeMinMaxAndNumber) {
    struct Case {
        uint8_t bcd;
        const char* text;
    };
    for (const Case& c :
         {Case{0x00, "Volume  MIN"}, Case{0x35, "Volume  MAX"}, Case{0x07, "Volume  07"}}) {
        Full8 f;
        f.SetRow(kRecordVolume, {c.bcd});
        EXPECT_EQ(Joined(f.Pass()),
                  Joined({f.S(70, 99, 99), Text(c.text, 310, 185, 560, 265, 11)}));
    }
}

TEST(FullDisplay8, MessagesWithTheModelsOwnCodes) {
    for (uint8_t code : {65, 66}) {
        Full8 f;
        f.SetRow(kRecordStatusMessage, {code});
        EXPECT_EQ(Joined(f.Pass()),
                  Joined({f.S(70, 99, 99), Centred("전화번호", 250, 165, 550, 205, 9)}));
    }
    for (uint8_t code : {0, 21, 22, 25, 31, 51, 60, 64, 67}) {
        testing::DebugCapture debug;
        Full8 f;
        f.SetRow(kRecordStatusMessage, {code});
        EXPECT_EQ(Joined(f.Pass()), Joined({f.S(70, 99, 99), Centred("", 250, 165, 550, 205, 9)}));
        EXPECT_EQ(debug.Count("Full Display is not defined.\r\n"), 1u) << int(code);
    }
    Full8 f;
    f.state.currentDisc = 3;
    f.SetRow(kRecordStatusMessage, {7});
    EXPECT_EQ(Joined(f.Pass()),
              Joined({f.S(70, 99, 99), Centred("Insert Disc 3", 250, 165, 550, 205, 9)}));
}

TEST(FullDisplay8, NoNavigationControlMessages) {
    Full8 f;
    f.SetRow(kRecordNavigation, {1});
    EXPECT_TRUE(f.Pass().empty());
    EXPECT_EQ(f.state.displayEnabled, 1);
    EXPECT_TRUE(f.window.timers.empty());
}

TEST(FullDisplay8, ToneAndBalanceLabels) {
    Full8 f;
    f.SetRow(kRecordAudioMenu, {0x01, 1, 0, 10, 15});
    Lines lines = f.Pass();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[3], Text("-10", 590, 100, 650, 130, 8));
    EXPECT_EQ(lines[5], Text("00", 590, 159, 650, 189, 8));
    EXPECT_EQ(lines[7], Text("+05", 590, 218, 650, 248, 8));
    f.SetRow(kRecordAudioMenu, {0x01, 4, 0, 0, 0, 10, 10});
    lines = f.Pass();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[3], Centred("F=R", 270, 123, 330, 153, 8));
    EXPECT_EQ(lines[4], f.S(14, 510, 90));
    EXPECT_EQ(lines[5], Centred("L=R", 270, 182, 330, 212, 8));
}

TEST(FullDisplay8, ClimateInCelsiusWithLabels) {
    Full8 f;
    f.SetRow(kRecordClimate, {0x80, 0x03, 0x20, 0x01, 0x70, 0, 1, 0, 0, 0x05});
    Lines lines = f.Pass();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1], Text("HIGH", 30, 432, 110, 472, 8)) << "byte 0 bit 7 does not switch";
    EXPECT_EQ(lines[2], Text("LOW", 718, 432, 798, 472, 8));
}

TEST(MediaText8, TheNumberedDeviceListAndMode145) {
    Full8 f;
    f.SetText({0x00, 84, 0, 0, 16, 'A', 0, 'B', 0, 'C', 0, 'D', 0, 'E', 0, 'F', 0, 'G', 0, 'H', 0});
    ScreenContext screen = f.Context();
    drawMediaText(screen, ' ');
    f.state.textState[2] = 1;
    f.Clear();
    drawMediaText(screen, '@');
    EXPECT_EQ(Joined(f.Lines()),
              Joined({f.S(70, 99, 99), Text("1. ", 258, 160, 280, 185, 5, kPink),
                      Centred("ABCDEFGH", 250, 160, 370, 185, 4), f.S(28, 444, 241)}));
    f.SetText({0x00, 145, 0, 12, 0x01, 0x59, 0, 1, 'x'});
    f.Clear();
    drawMediaText(screen, ' ');
    EXPECT_EQ(Joined(f.Lines()), Joined({f.S(70, 99, 99), f.S(1, 138, 161),
                                         Text("FILE 12/0345", 500, 170, 660, 195, 4, kPink),
                                         Text("x", 175, 205, 645, 230, 5)}));
}

}  // namespace
}  // namespace dashview

namespace dashview {
namespace {

// Where model 8's own slots (57 background, 69 clock panel, 70 panel, 20 digits, 22 colon,
// 143/144 version line) meet model 6's scheme, other columns stand in.
TEST(FullDisplay8, ColumnsThatStandInForTheModelsOwnSlots) {
    testing::FullDisplayFixture f(8);
    f.state.audioSource = 2;
    f.state.statusDrawn = 1;
    f.state.lastA2[0] = 0x40;
    f.SetRow(kRecordRadio, {0, 0x14, 0x09, 0x81});
    EXPECT_EQ(testing::Joined(f.Pass()),
              testing::Joined({f.S(70, 99, 99), f.S(77, 224, 161), f.S(105, 461, 237),
                               testing::Centred("98.1", 250, 170, 420, 230, 12), f.S(155, 278, 251),
                               f.S(158, 275, 129)}));
    f.SetRow(kRecordRadio, {0, 0x00, 0x09, 0x81});
    EXPECT_EQ(f.Pass()[2], f.S(111, 461, 237)) << "no preset";
    f.SetRow(kRecordAudioSource, {3, 0, 0});
    EXPECT_EQ(testing::Joined(f.Pass()), testing::Joined({f.S(2, 20, 44)}));
    f.SetRow(kRecordAudioMenu, {0x22, 2});
    EXPECT_EQ(testing::Joined(f.Pass()),
              testing::Joined({f.S(70, 99, 99), f.S(133, 137, 70), f.S(159, 322, 166)}));
    f.SetRow(kRecordAudioMenu, {0x10, 7});
    const std::vector<std::string> lines = f.Pass();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), f.S(160, 266, 215));
    f.SetRow(kRecordClimate, {0, 0x02, 0x20, 0x02, 0x20, 0, 3, 0, 0, 0});
    f.Clear();
    ScreenContext screen = f.Context();
    drawFullDisplay(screen);
    bool fanCut = false;
    for (const DrawTraceEntry& entry : f.trace.Entries())
        fanCut |= entry.resourceId == BitmapIdAt(f.state, 1, 139) && entry.source.Width() == 33;
    EXPECT_TRUE(fanCut) << "fan 3: 33 pixels of the bar of slot 139";
}

}  // namespace
}  // namespace dashview
