// The full display of model 6, handler by handler, on the real library and fonts: the records
// that reach each handler and what the draw trace must show for them.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "display/screens/full_display.h"
#include "display/screens/media_text.h"
#include "support/case_names.h"
#include "support/debug_capture.h"
#include "support/screen_fixture.h"

namespace dashview {
namespace {

using testing::Centred;
using testing::Joined;
using testing::ScreenFixture;
using testing::Text;
using Lines = std::vector<std::string>;

struct Full6 : testing::FullDisplayFixture {
    Full6() : FullDisplayFixture(6) {}
};

TEST(FullDisplay6, NothingIsDrawnBeforeTheDisplayIsReadyOrWhileDisabled) {
    Full6 f;
    f.SetRow(kRecordVolume, {0x05});
    f.state.displayReady = 0;
    EXPECT_TRUE(f.Pass().empty());
    f.state.displayReady = 1;
    f.state.displayEnabled = 0;
    EXPECT_TRUE(f.Pass().empty());
    EXPECT_EQ(f.window.presents, 0);
    EXPECT_NE(f.state.changedFlags & kDirtyVolume, 0u);
}

TEST(FullDisplay6, TheBackgroundOnceThenOnePresentPerPass) {
    Full6 f;
    f.state.frameDrawn = 0;
    EXPECT_EQ(Joined(f.Pass()), Joined({f.S(76, 0, 0)}));
    EXPECT_TRUE(f.Pass().empty());
    EXPECT_EQ(f.window.presents, 2);
}

TEST(FullDisplay6, TheClockOnEveryPassOnceKnown) {
    Full6 f;
    f.SetRow(kRecordClock, {0x89, 0x05});  // the hour's tens nibble is masked to 3 bits: 9
    const Lines clock{f.S(147, 330, 20), Centred(" 9", 357, 18, 397, 58, 8),
                      Centred("05", 405, 18, 445, 58, 8)};
    EXPECT_EQ(Joined(f.Pass()), Joined(clock));
    EXPECT_EQ(f.state.changedFlags & kDirtyClock, 0u);
    EXPECT_EQ(Joined(f.Pass()), Joined(clock)) << "drawn again without a new record";
}

TEST(FullDisplay6, ThePowerOffScreenAndItsLargeClock) {
    Full6 f;
    f.SetRow(kRecordClock, {0x12, 0x34});
    f.Pass();
    f.SetRow(kRecordAudioSource, {10, 0, 0});
    const Lines powerOff{f.S(147, 330, 20),
                         Centred("12", 357, 18, 397, 58, 8),
                         Centred("34", 405, 18, 445, 58, 8),
                         f.S(17, 126, 70),
                         f.S(83, 15, 10),
                         f.S(149, 344, 14),
                         f.S(148, 560, 0),
                         f.S(156, 23, 76),
                         f.S(157, 661, 75),
                         Centred("12:34", 300, 160, 500, 220, 12)};
    EXPECT_EQ(Joined(f.Pass()), Joined(powerOff));
    EXPECT_EQ(f.state.sourceOverlay, 1);
    // Afterwards a clock record draws the large clock instead of the small one.
    f.SetRow(kRecordClock, {0x07, 0x08});
    EXPECT_EQ(Joined(f.Pass()), Joined({f.S(17, 126, 70), f.S(156, 23, 76), f.S(157, 661, 75),
                                        Centred(" 7:08", 300, 160, 500, 220, 12)}));
}

TEST(FullDisplay6, EverySourceDrawsItsIcon) {
    struct Case {
        uint8_t source;
        int column;
        const char* text;  // in the centre panel, or null
    };
    const Case cases[] = {{1, 53, nullptr},  {2, 68, nullptr},
                          {3, 69, nullptr},  {4, 6, nullptr},
                          {5, 130, nullptr}, {6, 72, nullptr},
                          {7, 89, nullptr},  {8, 8, "Connected"},
                          {9, 117, nullptr}, {11, 89, "\xE2\x99\xAC MP3 PLAY"}};
    for (const Case& c : cases) {
        Full6 f;
        f.SetRow(kRecordAudioSource, {c.source, 0x01, 0x02});
        Lines expected{f.S(c.column, 15, 10)};
        if (c.text != nullptr) {
            expected.push_back(f.S(17, 126, 70));
            expected.push_back(Centred(c.text, 250, 185, 550, 265, 8));
        }
        EXPECT_EQ(Joined(f.Pass()), Joined(expected)) << "source " << int(c.source);
        EXPECT_EQ(f.state.audioSource, c.source);
        EXPECT_EQ(f.state.trackNumber, 0x0102);
        EXPECT_EQ(f.state.audioSourceSet, 1);
    }
    Full6 f;
    f.SetRow(kRecordAudioSource, {12, 0, 0});
    EXPECT_TRUE(f.Pass().empty()) << "source 12 is not a model-6 source";
}

TEST(FullDisplay6, PlayTimeOnlyForMediaSourcesInMediaTextMode) {
    Full6 f;
    f.state.textMode = kTextModeTextRecord;
    f.state.audioSource = 5;
    f.SetRow(kRecordPlayTime, {0x03, 0x07});
    EXPECT_EQ(Joined(f.Pass()),
              Joined({f.S(125, 353, 240), Centred("03:07", 353, 240, 453, 270, 8)}));
    f.state.audioSource = 2;
    f.SetRow(kRecordPlayTime, {0x03, 0x08});
    EXPECT_TRUE(f.Pass().empty());
}

TEST(FullDisplay6, DiscChangerSlotsAndTheCurrentDisc) {
    Full6 f;
    f.SetRow(kRecordDiscChanger, {0, 3, 0b100101});
    EXPECT_EQ(Joined(f.Pass()),
              Joined({f.S(37, 567, 16), f.S(35, 604, 16), f.S(43, 641, 16), f.S(35, 678, 16),
                      f.S(35, 715, 16), f.S(52, 752, 16), f.S(42, 641, 16)}));
    EXPECT_EQ(f.state.currentDisc, 3);
    EXPECT_EQ(f.state.discDrawn, 1);
}

TEST(FullDisplay6, StatusIconsForRadioAndMedia) {
    const std::vector<std::string> flagsOff = {};
    {
        Full6 f;
        f.state.textMode = kTextModeRadio;
        f.state.audioSource = 2;
        f.SetRow(kRecordStatusBits, {0xC0 | 0x20, 0x00, 0x00});
        EXPECT_EQ(Joined(f.Pass()),
                  Joined({f.S(120, 278, 251), f.S(20, 275, 129), f.S(132, 704, 72), f.S(29, 85, 81),
                          f.S(91, 31, 81), f.S(9, 743, 72), f.S(73, 665, 72)}));
        EXPECT_EQ(f.state.statusDrawn, 1);
    }
    {
        Full6 f;  // AM: no stereo icon; byte 1 bit 1 gives slot 94
        f.state.textMode = kTextModeRadio;
        f.state.audioSource = 4;
        f.SetRow(kRecordStatusBits, {0x1E, 0x02, 0x00});
        EXPECT_EQ(Joined(f.Pass()), Joined({f.S(94, 275, 129), f.S(131, 704, 72), f.S(25, 85, 81),
                                            f.S(90, 31, 81), f.S(12, 743, 72), f.S(74, 665, 72)}));
    }
    struct MediaCase {
        uint8_t b0, b1, b2;
        int column;
    };
    // The first rule that applies wins.
    const MediaCase media[] = {{0x01, 0x80, 0xFF, 150}, {0, 0x80, 0xFF, 96}, {0, 0, 0x80, 7},
                               {0, 0x40, 0x10, 152},    {0, 0x40, 0, 97},    {0, 0, 0x46, 101},
                               {0, 0, 0x0C, 100},       {0, 0, 0x0A, 151},   {0, 0, 0x02, 153},
                               {0, 0, 0x01, 19}};
    for (const MediaCase& c : media) {
        Full6 f;
        f.state.textMode = kTextModeTextRecord;
        f.SetRow(kRecordStatusBits, {c.b0, c.b1, c.b2});
        Lines lines = f.Pass();
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(lines[0], f.S(c.column, 275, 129))
            << int(c.b0) << " " << int(c.b1) << " " << int(c.b2);
    }
}

TEST(FullDisplay6, AnEmptyTitleTextLeavesTheLaterBitsForTheNextPass) {
    Full6 f;
    f.state.textMode = kTextModeTextRecord;
    f.SetRow(kRecordVolume, {0x05});
    f.state.changedFlags |= kDirtyText;
    EXPECT_TRUE(f.Pass().empty());
    EXPECT_EQ(f.state.changedFlags & kDirtyText, 0u);
    EXPECT_NE(f.state.changedFlags & kDirtyVolume, 0u) << "volume waits";
    EXPECT_EQ(f.window.presents, 1);
    EXPECT_EQ(Joined(f.Pass()),
              Joined({f.S(129, 138, 161), Text("VOLUME  05", 300, 185, 500, 265, 9)}));
}

TEST(FullDisplay6, TheTitleTextRedrawsTheMediaModeIcon) {
    Full6 f;
    f.state.textMode = kTextModeTextRecord;
    f.state.audioSource = 1;
    f.state.statusDrawn = 1;
    f.state.lastA2[1] = 0x40;
    f.SetText({0x00, 114, 0, 0, 0, 1, 'x'});
    f.state.changedFlags |= kDirtyText;
    EXPECT_EQ(Joined(f.Pass()), Joined({f.S(17, 126, 70), f.S(129, 138, 161),
                                        Text("x", 180, 200, 650, 225, 6), f.S(97, 275, 129)}));
}

TEST(FullDisplay6, RadioFrequencyPresetAndIcons) {
    Full6 f;
    f.state.audioSource = 2;
    f.state.statusDrawn = 1;
    f.state.lastA2[0] = 0x80;
    f.SetRow(kRecordRadio, {0, 0x13, 0x10, 0x75});
    EXPECT_EQ(Joined(f.Pass()), Joined({f.S(17, 126, 70), f.S(77, 224, 161), f.S(56, 461, 237),
                                        Centred("107.5", 250, 170, 420, 230, 12),
                                        f.S(120, 278, 251), f.S(19, 275, 129)}));
    f.state.audioSource = 4;
    f.state.statusDrawn = 0;
    f.SetRow(kRecordRadio, {0, 0x07, 0x15, 0x30});
    EXPECT_EQ(Joined(f.Pass()), Joined({f.S(17, 126, 70), f.S(75, 224, 161), f.S(60, 461, 237),
                                        Centred("1530", 250, 170, 420, 230, 12)}));
}

struct ClimateCase {
    const char* name;
    std::vector<uint8_t> payload;
    Lines (*temperatures)(const Full6&);  // what precedes the indicator
};

const ClimateCase kClimateCases[] = {
    {"celsius 17.0 is LOW, 17.5 a number",
     {0x00, 0x01, 0x70, 0x01, 0x75, 1, 2, 0, 0, 0x22},
     [](const Full6& f) {
         return Lines{Text("LOW", 40, 432, 120, 472, 8), f.S(86, 688, 432),
                      Text("17.5", 698, 432, 753, 472, 8), f.S(139, 194, 410), f.S(140, 205, 410)};
     }},
    {"celsius 32 is HIGH",
     {0x00, 0x03, 0x25, 0x02, 0x25, 1, 1, 0, 0, 0x22},
     [](const Full6& f) {
         return Lines{Text("HIGH", 30, 432, 110, 472, 8), f.S(86, 688, 432),
                      Text("22.5", 698, 432, 753, 472, 8), f.S(139, 194, 410)};
     }},
    {"fahrenheit 62 is LOW, 90 HIGH",
     {0x80, 0x00, 0x62, 0x00, 0x90, 1, 1, 0, 0, 0x22},
     [](const Full6&) {
         return Lines{Text("LOW", 40, 432, 120, 472, 8), Text("HIGH", 708, 432, 788, 472, 8),
                      "bitmap"};
     }},
    {"fahrenheit 72",
     {0x80, 0x00, 0x72, 0x00, 0x72, 1, 1, 0, 0, 0x22},
     [](const Full6& f) {
         return Lines{f.S(65, 10, 432), Text("72", 40, 432, 85, 472, 8), f.S(87, 688, 432),
                      Text("72", 718, 432, 763, 472, 8), f.S(139, 194, 410)};
     }},
    {"fan 0 draws no temperatures and no bars",
     {0x00, 0x02, 0x20, 0x02, 0x20, 1, 0, 0, 0, 0x22},
     [](const Full6&) { return Lines{}; }},
};

class FullDisplay6Climate : public ::testing::TestWithParam<ClimateCase> {};

TEST_P(FullDisplay6Climate, DrawsTheClimateRow) {
    const ClimateCase& c = GetParam();
    Full6 f;
    f.SetRow(kRecordClimate, c.payload);
    Lines expected{f.S(5, 0, 338)};
    for (const std::string& line : c.temperatures(f)) {
        if (line == "bitmap") {
            expected.push_back(f.S(139, 194, 410));
        } else {
            expected.push_back(line);
        }
    }
    // In every case: the indicator, the outside temperature and the air flow (mode 1).
    expected.push_back(f.S(84, 10, 371));
    expected.push_back(Centred("22", 35, 371, 80, 411, 8));
    expected.push_back(f.S(137, 571, 378));
    EXPECT_EQ(Joined(f.Pass()), Joined(expected));
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, FullDisplay6Climate, ::testing::ValuesIn(kClimateCases),
                         testing::CaseName());

TEST(FullDisplay6, ClimateIndicatorOutsideMinusAndAirFlows) {
    struct Case {
        uint8_t airFlow;
        std::vector<std::array<int, 3>> slots;
    };
    const Case cases[] = {{1, {{137, 571, 378}}},
                          {2, {{137, 571, 378}, {136, 514, 423}}},
                          {3, {{136, 514, 423}}},
                          {4, {{136, 514, 423}, {138, 603, 345}}},
                          {5, {{138, 603, 345}}},
                          {6, {{138, 603, 345}}},
                          {7, {}}};
    for (const Case& c : cases) {
        Full6 f;
        f.SetRow(kRecordClimate, {0, 0, 0, 0, 0, c.airFlow, 0, 0, 1, 0x85});
        Lines expected{f.S(5, 0, 338), f.S(85, 10, 371), Text("-", 25, 371, 35, 411, 8),
                       Centred("5", 35, 371, 80, 411, 8)};
        for (const auto& s : c.slots) expected.push_back(f.S(s[0], s[1], s[2]));
        EXPECT_EQ(Joined(f.Pass()), Joined(expected)) << "air flow " << int(c.airFlow);
    }
}

TEST(FullDisplay6, StatusMessages) {
    struct Case {
        uint8_t code;
        std::vector<std::string> lines;  // the texts after the panel, at y 175 and 215
    };
    const Case cases[] = {
        {1, {"No Disc"}},
        {7, {"Insert Disc 3"}},
        {8, {"Loading Disc 3"}},
        {9, {"Reading Disc 3"}},
        {24, {"Eject Disc 3"}},
        {19, {"Loading IPOD", "Folder Menu"}},
        {32, {"휴대폰을 연결후", "사용하세요"}},
        {47, {"휴대폰 등록모드", "인증번호 4719"}},
        {59, {"전화번호부"}},
    };
    for (const Case& c : cases) {
        Full6 f;
        f.state.currentDisc = 3;
        f.SetRow(kRecordStatusMessage, {c.code});
        Lines expected{f.S(17, 126, 70), Centred(c.lines[0], 250, 175, 550, 215, 8)};
        if (c.lines.size() > 1) expected.push_back(Centred(c.lines[1], 250, 215, 550, 255, 8));
        EXPECT_EQ(Joined(f.Pass()), Joined(expected)) << "code " << int(c.code);
        EXPECT_EQ(f.state.stringInfoMode, 0);
    }
}

TEST(FullDisplay6, ThePhoneCallMessagesSetStringInfoMode) {
    for (uint8_t code : {37, 39}) {
        Full6 f;
        f.SetRow(kRecordStatusMessage, {code});
        f.Pass();
        EXPECT_EQ(f.state.stringInfoMode, 1) << int(code);
    }
}

TEST(FullDisplay6, Codes53To55DrawThePhoneTextFirstAndTheirTextLower) {
    Full6 f;
    f.SetText({146, 86, 0, 0, 2, 'K', 0});
    f.state.textBuf2.reset(new uint8_t[10]);
    std::copy(f.state.stringInfo.get(), f.state.stringInfo.get() + 10, f.state.textBuf2.get());
    f.SetRow(kRecordStatusMessage, {54});
    EXPECT_EQ(Joined(f.Pass()),
              Joined({f.S(17, 126, 70), f.S(154, 270, 175), Centred("K", 270, 175, 540, 205, 7),
                      Centred("연결 우선순위 변경", 250, 210, 550, 250, 8)}));
    f.SetRow(kRecordStatusMessage, {54});
    EXPECT_EQ(Joined(f.Pass()),
              Joined({f.S(17, 126, 70), Centred("연결 우선순위 변경", 250, 210, 550, 250, 8)}))
        << "the phone text is drawn once";
}

TEST(FullDisplay6, AnUnknownMessageCodeGivesTheDebugLineAndAnEmptyText) {
    for (uint8_t code : {0, 21, 51, 60, 200}) {
        testing::DebugCapture debug;
        Full6 f;
        f.SetRow(kRecordStatusMessage, {code});
        EXPECT_EQ(Joined(f.Pass()), Joined({f.S(17, 126, 70), Centred("", 250, 175, 550, 215, 8)}));
        EXPECT_EQ(debug.Count("Full Display is not defined.\r\n"), 1u) << int(code);
    }
}

// Menu records: page byte, item, tone bytes 2..4, fader 5, balance 6, markers 7.
std::vector<uint8_t> Menu(uint8_t page, uint8_t item, std::vector<uint8_t> rest = {}) {
    rest.insert(rest.begin(), {page, item});
    return rest;
}

TEST(FullDisplay6, SoundMenuItemGrids) {
    Full6 f;
    f.SetRow(kRecordAudioMenu, Menu(0x00, 2));
    EXPECT_EQ(Joined(f.Pass()), Joined({f.S(118, 137, 70), f.S(113, 339, 113)}));
    f.SetRow(kRecordAudioMenu, Menu(0x20, 8));
    EXPECT_EQ(Joined(f.Pass()), Joined({f.S(119, 137, 70), f.S(98, 532, 185)}));
    f.SetRow(kRecordAudioMenu, Menu(0x00, 9));
    EXPECT_EQ(Joined(f.Pass()), Joined({f.S(118, 137, 70)})) << "no such item";
    f.SetRow(kRecordAudioMenu, Menu(0x30, 1));
    EXPECT_TRUE(f.Pass().empty()) << "no menu 3 on model 6";
}

TEST(FullDisplay6, ToneSlidersAndValues) {
    Full6 f;
    f.SetRow(kRecordAudioMenu, Menu(0x01, 2, {0, 10, 15}));
    EXPECT_EQ(Joined(f.Pass()), Joined({f.S(115, 137, 70), f.S(78, 137, 70), f.S(93, 272, 95),
                                        Text("-10", 590, 100, 650, 130, 8), f.S(93, 403, 154),
                                        Text("0", 590, 159, 650, 189, 8), f.S(93, 468, 213),
                                        Text("+5", 590, 218, 650, 248, 8)}));
}

TEST(FullDisplay6, FaderAndBalance) {
    struct Case {
        uint8_t item, fader, balance;
        int selected, knobY, knobX;
        const char* faderText;
        const char* balanceText;
    };
    const Case cases[] = {{4, 10, 10, 67, 172, 510, "0", "0"},
                          {5, 0, 0, 13, 92, 383, "F 10", "L 10"},
                          {5, 20, 20, 13, 252, 637, "R 10", "R 10"}};
    for (const Case& c : cases) {
        Full6 f;
        f.SetRow(kRecordAudioMenu, Menu(0x21, c.item, {0, 0, 0, c.fader, c.balance}));
        EXPECT_EQ(Joined(f.Pass()),
                  Joined({f.S(116, 137, 70), f.S(c.selected, 137, 117), f.S(15, 377, c.knobY),
                          Centred(c.faderText, 270, 123, 330, 153, 8), f.S(14, c.knobX, 90),
                          Centred(c.balanceText, 270, 182, 330, 212, 8)}));
    }
}

TEST(FullDisplay6, TwoChoicePages) {
    struct Case {
        uint8_t page, item;
        std::vector<std::array<int, 3>> slots;
    };
    const Case cases[] = {
        {0x02, 1, {{17, 126, 70}, {10, 224, 161}}},
        {0x03, 2, {{17, 126, 70}, {127, 224, 161}}},
        {0x04, 1, {{17, 126, 70}, {123, 224, 161}}},
        {0x05, 2, {{17, 126, 70}, {109, 224, 161}}},
        {0x06, 1, {{17, 126, 70}}},
        {0x22, 3, {{17, 126, 70}, {133, 137, 70}, {62, 491, 166}}},
        {0x23, 2, {{17, 126, 70}, {11, 224, 161}}},
        {0x26, 1, {{17, 126, 70}, {110, 224, 161}}},
    };
    for (const Case& c : cases) {
        Full6 f;
        f.SetRow(kRecordAudioMenu, Menu(c.page, c.item));
        Lines expected;
        for (const auto& s : c.slots) expected.push_back(f.S(s[0], s[1], s[2]));
        EXPECT_EQ(Joined(f.Pass()), Joined(expected)) << std::hex << int(c.page);
    }
}

TEST(FullDisplay6, BluetoothSetUp) {
    Full6 f;
    f.SetRow(kRecordAudioMenu, Menu(0x10, 3, {0, 0, 0, 0, 0, 0x22}));
    EXPECT_EQ(Joined(f.Pass()), Joined({f.S(89, 15, 10), f.S(23, 137, 70), f.S(32, 488, 114)}));
    EXPECT_EQ(f.state.textState[0], 2);
    EXPECT_EQ(f.state.textState[1], 2);
    EXPECT_EQ(f.state.textState[2], 3);
    f.SetRow(kRecordAudioMenu, Menu(0x10, 8));
    EXPECT_EQ(Joined(f.Pass()),
              Joined({f.S(89, 15, 10), f.S(23, 137, 70), f.S(17, 125, 70),
                      Centred("블루투스를 연결하시겠습니까?", 200, 175, 600, 215, 5),
                      f.S(21, 266, 215)}));
    // Sub-pages 2 to 4: the device list.
    f.SetText({0x00, 84, 0, 0, 16, 'A', 0, 'B', 0, 'C', 0, 'D', 0, 'E', 0, 'F', 0, 'G', 0, 'H', 0});
    ScreenContext screen = f.Context();
    drawMediaText(screen, ' ');
    f.SetRow(kRecordAudioMenu, Menu(0x13, 1, {0, 0, 0, 0, 0, 0x10}));
    EXPECT_EQ(Joined(f.Pass()),
              Joined({f.S(89, 15, 10), f.S(23, 137, 70), f.S(17, 126, 70),
                      Text("S", 380, 160, 395, 185, 4, 0x00B7B7F9),
                      Centred("ABCDEFGH", 250, 160, 370, 185, 4), f.S(28, 444, 241)}));
}

TEST(FullDisplay6, NavigationControlMessages) {
    struct Case {
        uint8_t value;
        const char* text;
    };
    const Case cases[] = {{1, "네비 제어모드 종료"}, {2, "네비 제어모드 시작"}, {3, nullptr}};
    for (const Case& c : cases) {
        Full6 f;
        f.SetRow(kRecordNavigation, {c.value});
        Lines expected{f.S(17, 126, 70)};
        if (c.text != nullptr) expected.push_back(Centred(c.text, 250, 175, 550, 215, 8));
        EXPECT_EQ(Joined(f.Pass()), Joined(expected));
        EXPECT_EQ(f.state.displayEnabled, c.text != nullptr ? 0 : 1);
        if (c.text != nullptr) {
            ASSERT_EQ(f.window.timers.size(), 1u);
            EXPECT_EQ(f.window.timers[0], (std::pair<uint32_t, uint32_t>{105, 4000}));
        }
    }
}

TEST(FullDisplay6, HandlersRunInTheModelsOrder) {
    Full6 f;
    f.SetRow(kRecordNavigation, {3});
    f.SetRow(kRecordVolume, {0x10});
    f.SetRow(kRecordAudioSource, {1, 0, 0});
    f.SetRow(kRecordStatusMessage, {6});
    EXPECT_EQ(Joined(f.Pass()), Joined({f.S(53, 15, 10), f.S(129, 138, 161),
                                        Text("VOLUME  10", 300, 185, 500, 265, 9), f.S(17, 126, 70),
                                        Centred("Wait", 250, 175, 550, 215, 8), f.S(17, 126, 70)}));
    EXPECT_EQ(f.state.changedFlags, 0u);
}

}  // namespace
}  // namespace dashview
