// The full display and media text of model 4 where they differ from model 6: no clock, the
// sources that end the pass, play time kept, disc frame, volume number, climate icons and
// texts, its messages, menu pages 3 to 6 with the tone and shared-knob pages, the numbered
// device list, mode 'G' and its two record layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/screens/full_display.h"
#include "display/screens/media_text.h"
#include "support/debug_capture.h"
#include "support/screen_fixture.h"

namespace dashview {
namespace {

using testing::Centred;
using testing::Joined;
using testing::ScreenFixture;
using testing::Text;
using Lines = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;

constexpr ColorRef kWhite = 0x00FFFFFF;
constexpr ColorRef kPink = 0x00B7B7F9;
constexpr ColorRef kNavy = 0x009C0614;
constexpr ColorRef kDark = 0x0012066C;

struct Full4 : testing::FullDisplayFixture {
    Full4() : FullDisplayFixture(4) {}
};

TEST(FullDisplay4, BackgroundAndNoClock) {
    Full4 f;
    f.state.frameDrawn = 0;
    f.SetRow(kRecordClock, {0x10, 0x42});
    EXPECT_EQ(Joined(f.Pass()), Joined({f.S(109, 0, 0)}));
    EXPECT_EQ(f.state.clockValid, 0);
}

TEST(FullDisplay4, SourcesEightAndTenEndThePass) {
    {
        Full4 f;
        f.SetRow(kRecordAudioSource, {8, 0, 0});
        f.SetRow(kRecordVolume, {0x05});
        EXPECT_EQ(Joined(f.Pass()), Joined({f.S(8, 14, 8), f.S(136, 0, 50),
                                            Centred("Aux Input", 290, 85, 490, 125, 9)}));
        EXPECT_NE(f.state.changedFlags & kDirtyVolume, 0u) << "the volume waits";
        EXPECT_EQ(Joined(f.Pass()), Joined({f.S(114, 317, 8), f.S(137, 355, 8),
                                            Text("5", 360, 11, 410, 36, 7, kNavy)}));
    }
    {
        Full4 f;
        f.SetRow(kRecordAudioSource, {10, 0, 0});
        f.SetRow(kRecordVolume, {0x05});
        EXPECT_EQ(Joined(f.Pass()), Joined({f.S(67, 0, 0)}));
        EXPECT_EQ(f.state.sourceOverlay, 1);
        EXPECT_NE(f.state.changedFlags & kDirtyVolume, 0u);
    }
    {
        Full4 f;
        f.SetRow(kRecordAudioSource, {11, 0, 0});
        EXPECT_EQ(Joined(f.Pass()),
                  Joined({f.S(11, 14, 8), f.S(136, 0, 50),
                          Centred("\xE2\x99\xAC MP3 PLAY", 290, 85, 550, 165, 9)}));
    }
}

TEST(FullDisplay4, PlayTimeIsKept) {
    Full4 f;
    f.state.textMode = kTextModeTextRecord;
    f.state.audioSource = 6;
    f.SetRow(kRecordPlayTime, {0x12, 0x05});
    EXPECT_EQ(Joined(f.Pass()),
              Joined({f.S(134, 550, 73), Centred("12:05", 550, 73, 650, 103, 7)}));
    EXPECT_EQ(f.state.playMinutes, 0x12);
    EXPECT_EQ(f.state.playSeconds, 0x05);
}

TEST(FullDisplay4, DiscChangerFrameSlotsAndCurrentDisc) {
    Full4 f;
    f.SetRow(kRecordDiscChanger, {0, 2, 0b000011});
    EXPECT_EQ(Joined(f.Pass()),
              Joined({f.S(133, 558, 6), f.S(91, 564, 10), f.S(92, 596, 10), f.S(98, 596, 10)}));
}

TEST(FullDisplay4, VolumeZeroShowsItsSlotAndNoNumber) {
    Full4 f;
    f.SetRow(kRecordVolume, {0x00});
    EXPECT_EQ(Joined(f.Pass()), Joined({f.S(113, 317, 8)}));
    f.SetRow(kRecordVolume, {0x23});
    EXPECT_EQ(Joined(f.Pass()),
              Joined({f.S(114, 317, 8), f.S(137, 355, 8), Text("23", 360, 11, 410, 36, 7, kNavy)}));
}

TEST(FullDisplay4, ClimateIconsFanBarAndTexts) {
    Full4 f;
    // Fahrenheit flag set: model 4 shows Celsius only. Driver 32 (HIGH), passenger 22.5.
    f.SetRow(kRecordClimate, {0x80 | 0x40 | 0x08, 0x03, 0x20, 0x02, 0x25, 3, 2, 0, 0, 0x95});
    const Lines lines = f.Pass();
    ASSERT_EQ(lines.size(), 10u) << Joined(lines);
    EXPECT_EQ(lines[0], f.S(124, 0, 197));
    EXPECT_EQ(lines[1], f.S(106, 20, 214));
    EXPECT_EQ(lines[2], f.S(72, 600, 214));
    EXPECT_EQ(lines[3], Text("22.5", 640, 209, 720, 249, 9));
    const std::string fan = DrawTrace::Describe(f.trace.Entries()[4]);
    EXPECT_EQ(
        fan.substr(0, fan.find(" key")),
        "bitmap " + std::to_string(BitmapIdAt(f.state, 1, 121)) + " at 260,228 from 0,0 24x30")
        << "the fan is a cut of slot 121, 12 pixels a step";
    EXPECT_EQ(lines[5], Text("AUTO", 160, 205, 240, 230, 7));
    EXPECT_EQ(lines[6], Text("A/C", 160, 238, 240, 263, 7));
    EXPECT_EQ(lines[7], Text("-", 380, 214, 390, 244, 7));
    EXPECT_EQ(lines[8], Centred("15", 390, 214, 440, 244, 7));
    EXPECT_EQ(lines[9], f.S(118, 500, 210));
}

TEST(FullDisplay4, MessagesWithTheModelsOwnCodes) {
    struct Case {
        uint8_t code;
        std::vector<std::string> lines;
        bool wide;
    };
    const Case cases[] = {
        {37, {"전화가 왔습니다."}, false},
        {60, {"블루투스 시스템 시작"}, false},
        {61, {"블루투스 시스템 종료"}, false},
        {62, {"휴대폰을 등록후 사용하세요"}, true},
        {63, {"휴대폰이 연결 되었습니다."}, true},
        {64, {"휴대폰 등록모드", "인증번호 8362"}, false},
        {47, {"휴대폰 등록모드", "인증번호 4719"}, false},
        {7, {"Insert Disc 3"}, false},
    };
    for (const Case& c : cases) {
        Full4 f;
        f.state.currentDisc = 3;
        f.SetRow(kRecordStatusMessage, {c.code});
        const int l = c.wide ? 200 : 250, r = c.wide ? 600 : 550;
        Lines expected{f.S(136, 0, 50), Centred(c.lines[0], l, 85, r, 125, 9)};
        if (c.lines.size() > 1) expected.push_back(Centred(c.lines[1], l, 125, r, 165, 9));
        EXPECT_EQ(Joined(f.Pass()), Joined(expected)) << int(c.code);
    }
    Full4 f;
    f.SetRow(kRecordStatusMessage, {37});
    f.Pass();
    EXPECT_EQ(f.state.stringInfoMode, 1);
}

TEST(FullDisplay4, ToneAndTheSharedFaderBalanceKnob) {
    Full4 f;
    f.SetRow(kRecordAudioMenu, {0x51, 3, 0, 10, 20});
    // 287.0 plus 9.9 added v times: 287, 385, 484.
    EXPECT_EQ(Joined(f.Pass()), Joined({f.S(52, 98, 76), f.S(55, 98, 76), f.S(56, 287, 86),
                                        Centred("-10", 553, 88, 613, 113, 6), f.S(56, 385, 126),
                                        Centred("  0", 553, 128, 613, 153, 6), f.S(56, 484, 166),
                                        Centred("+10", 553, 168, 613, 193, 6)}));
    f.SetRow(kRecordAudioMenu, {0x32, 0, 0, 0, 0, 0, 10});
    EXPECT_EQ(Joined(f.Pass()),
              Joined({f.S(57, 98, 76), f.S(32, 443, 55), Centred("-10", 553, 70, 613, 95, 6),
                      Centred("  0", 553, 125, 613, 150, 6)}));
}

TEST(FullDisplay4, SoundGridAndNavigation) {
    Full4 f;
    f.SetRow(kRecordAudioMenu, {0x50, 5});
    EXPECT_EQ(Joined(f.Pass()), Joined({f.S(145, 98, 76), f.S(50, 318, 140)}));
    f.SetRow(kRecordAudioMenu, {0x00, 1});
    EXPECT_TRUE(f.Pass().empty()) << "no menu 0 on model 4";
    f.SetRow(kRecordNavigation, {2});
    EXPECT_EQ(Joined(f.Pass()),
              Joined({f.S(136, 0, 50), Centred("네비 제어모드 시작", 250, 85, 550, 125, 9)}));
    EXPECT_EQ(f.state.displayEnabled, 0);
}

// A model-4 device list record (byte 3 = 138, byte 4 = 28) of `entries` 16-byte entries.
Bytes List4(int entries, bool f1 = false) {
    Bytes payload{static_cast<uint8_t>(f1 ? 0xF1 : 138), static_cast<uint8_t>(f1 ? 24 : 28),
                  static_cast<uint8_t>(entries), 0, 0};
    for (int e = 1; e <= entries; ++e) {
        std::string name = "Phone" + std::to_string(e);
        name.resize(8, ' ');
        for (char ch : name) {
            payload.push_back(f1 ? 0 : static_cast<uint8_t>(ch));
            payload.push_back(f1 ? static_cast<uint8_t>(ch) : 0);
        }
    }
    return payload;
}

TEST(FullDisplay4, TheBluetoothDeviceListIsNumberedWithMissingEntries) {
    Full4 f;
    f.SetText(List4(3));
    EXPECT_TRUE(f.Media(' ').empty());
    EXPECT_EQ(f.state.textLen, 48);
    f.SetRow(kRecordAudioMenu, {0x42, 2, 0, 0, 0, 0, 0, 0x00});
    const Lines expected{f.S(125, 98, 76),
                         f.S(136, 0, 50),
                         f.S(69, 129, 68),
                         Text("1.", 200, 77, 240, 102, 5, kDark),
                         Text("Phone1  ", 240, 77, 320, 102, 5, kDark),
                         f.S(10, 192, 102),  // the selected entry's ground
                         Text("2.", 200, 102, 240, 127, 5, kWhite),
                         Text("Phone2  ", 240, 102, 320, 127, 5, kWhite),
                         Text("3.", 200, 127, 240, 152, 5, kDark),
                         Text("Phone3  ", 240, 127, 320, 152, 5, kDark),
                         Text("4.", 450, 77, 490, 102, 5, kDark),
                         Text("-- -- --", 490, 77, 570, 102, 5, kDark),
                         Text("5.", 450, 102, 490, 127, 5, kDark),
                         Text("-- -- --", 490, 102, 570, 127, 5, kDark)};
    EXPECT_EQ(Joined(f.Pass()), Joined(expected));
}

TEST(MediaText4, ModeGTakesTheCurrentRecordAsTheList) {
    Full4 f;
    f.SetText(List4(1, true));
    f.state.textState[2] = 1;
    const Lines lines = f.Media('G');
    ASSERT_EQ(lines.size(), 2u + 1u + 10u);
    EXPECT_EQ(lines[2], f.S(10, 192, 77));
    EXPECT_EQ(lines[4], Text("Phone1  ", 240, 77, 320, 102, 5, kWhite));
}

TEST(MediaText4, RecordLayouts) {
    struct Case {
        const char* name;
        Bytes payload;
        uint16_t trackNumber;
        std::vector<std::string> (*expected)(const Full4&);
    };
    const Case cases[] = {
        {"0xF1 20: the CD track from bytes 7 and 8",
         {0xF1, 20, 0, 0, 0, 7},
         0,
         [](const Full4& f) {
             return Lines{f.S(136, 0, 50), Text("Track", 250, 85, 400, 125, 9),
                          Text("07", 400, 85, 460, 125, 9)};
         }},
        {"0xF1 21: file of total and big-endian strings",
         {0xF1, 21, 0, 3, 0, 9, 4, 0xAC, 0x00, 0, 'A', 2, 0, 'B'},
         0,
         [](const Full4& f) {
             return Lines{f.S(136, 0, 50), Text("FILE 3/9", 380, 60, 544, 85, 4, kPink, kDtRight),
                          Text("\xEA\xB0\x80"
                               "A",
                               120, 85, 700, 110, 5),
                          Text("B", 120, 112, 700, 142, 6)};
         }},
        {"0xF1 21: a string past the record ends the lines",
         {0xF1, 21, 0, 3, 0, 9, 2, 0, 'A', 9, 0, 'B'},
         0,
         [](const Full4& f) {
             return Lines{f.S(136, 0, 50), Text("FILE 3/9", 380, 60, 544, 85, 4, kPink, kDtRight),
                          Text("A", 120, 85, 700, 110, 5)};
         }},
        {"byte 4 = 2: the CD track from bytes 5 and 6",
         {0x00, 2, 0, 12},
         0,
         [](const Full4& f) {
             return Lines{f.S(136, 0, 50), Text("Track", 250, 85, 400, 125, 9),
                          Text("12", 400, 85, 460, 125, 9)};
         }},
        {"byte 4 = 6: TRACK %04d",
         {0x00, 6, 0, 0, 0, 3, 'S', 'o', 'n'},
         42,
         [](const Full4& f) {
             return Lines{f.S(136, 0, 50), Text("TRACK 0042", 380, 60, 544, 85, 4, kPink, kDtRight),
                          Text("Son", 120, 112, 700, 142, 6)};
         }},
        {"byte 4 = 9: FILE %03d",
         {0x00, 9, 0, 5, 0, 1, 'f'},
         0,
         [](const Full4& f) {
             return Lines{f.S(136, 0, 50), Text("FILE 005", 380, 60, 544, 85, 4, kPink, kDtRight),
                          Text("f", 120, 112, 700, 142, 5)};
         }},
        {"byte 4 = 3: FILE %04d in 16-bit units",
         {0x00, 3, 0, 5, 17, 2, 'u', 0},
         0,
         [](const Full4& f) {
             return Lines{f.S(136, 0, 50), Text("FILE 0005", 380, 60, 544, 85, 4, kPink, kDtRight),
                          Text("u", 120, 112, 700, 142, 5)};
         }},
        {"phone text 146 in the panel",
         {146, 0, 0, 0, 2, 'P', 0},
         0,
         [](const Full4& f) {
             return Lines{f.S(136, 0, 50), Centred("P", 250, 85, 550, 165, 7)};
         }},
        {"a title of 120 characters is cut at 99",
         {0x00, 6, 0, 0, 0, 120},
         0,
         [](const Full4& f) {
             return Lines{f.S(136, 0, 50), Text(std::string(99, 'x'), 120, 112, 700, 142, 6)};
         }},
    };
    for (const Case& c : cases) {
        Full4 f;
        Bytes payload = c.payload;
        if (std::string(c.name).find("120 characters") != std::string::npos)
            payload.insert(payload.end(), 120, 'x');
        f.SetText(payload);
        f.state.trackNumber = c.trackNumber;
        EXPECT_EQ(Joined(f.Media(' ')), Joined(c.expected(f))) << c.name;
    }
}

TEST(MediaText4, AnUndefinedKindWritesTheDebugLine) {
    testing::DebugCapture debug;
    Full4 f;
    f.SetText({0xF1, 99, 0, 0});
    EXPECT_TRUE(f.Media(' ').empty());
    f.SetText({0x00, 99, 0, 0});
    EXPECT_TRUE(f.Media(' ').empty());
    EXPECT_EQ(debug.Count("string mode is not defined.\r\n"), 2u);
}

}  // namespace
}  // namespace dashview

namespace dashview {
namespace {

TEST(FullDisplay4, RadioAndStatusIconsOnTheTopBar) {
    testing::FullDisplayFixture f(4);
    f.state.audioSource = 4;
    f.SetRow(kRecordRadio, {0, 0x02, 0x05, 0x31});
    EXPECT_EQ(testing::Joined(f.Pass()),
              testing::Joined({f.S(136, 0, 50), f.S(38, 100, 90), f.S(40, 460, 100),
                               testing::Centred("531", 250, 85, 420, 145, 12)}));
    f.state.textMode = kTextModeTextRecord;
    f.SetRow(kRecordStatusBits, {0x22, 0x00, 0x10});
    EXPECT_EQ(testing::Joined(f.Pass()),
              testing::Joined({f.S(28, 670, 73), f.S(12, 130, 14), f.S(15, 164, 14),
                               f.S(17, 198, 14), f.S(19, 232, 14), f.S(20, 266, 14)}));
}

}  // namespace
}  // namespace dashview
