// The media text block of model 6 on the real library and fonts: what each text record draws,
// read from the draw trace, and the bounds it keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/screens/media_text.h"
#include "support/case_names.h"
#include "support/debug_capture.h"
#include "support/screen_fixture.h"

namespace dashview {
namespace {

using testing::Joined;
using testing::ScreenFixture;
using testing::Text;

constexpr ColorRef kPink = 0x00B7B7F9;
constexpr ColorRef kBlue = 0x009C0614;
using Bytes = std::vector<uint8_t>;

void DrawMedia(ScreenFixture& f, uint8_t mode) {
    ScreenContext screen = f.Context();
    drawMediaText(screen, mode);
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}
Bytes Ascii(const std::string& text) {
    Bytes counted{static_cast<uint8_t>(text.size())};
    counted.insert(counted.end(), text.begin(), text.end());
    return counted;
}
// A title record of mode with header bytes 5 .. h + 1, then the counted strings.
Bytes Title(uint8_t mode, Bytes header, std::initializer_list<Bytes> strings) {
    return Concat({{0x00, mode}, header, Concat(strings)});
}

struct TitleCase {
    const char* name;
    char mode;
    Bytes payload;
    uint16_t trackNumber;
    int discDrawn;
    std::vector<std::string> (*expected)(const ScreenFixture&);
};

const TitleCase kTitleCases[] = {
    {"mode 113 with track 0 shows no number", ' ', Title(113, {0, 0, 0}, {Ascii("Song")}), 0, 0,
     [](const ScreenFixture& f) {
         return std::vector<std::string>{f.Slot(1, 17, 126, 70), f.Slot(1, 129, 138, 161),
                                         Text("Song", 180, 200, 650, 225, 6)};
     }},
    {"mode 113 with track 7", ' ', Title(113, {0, 0, 0}, {Ascii("Song")}), 7, 0,
     [](const ScreenFixture& f) {
         return std::vector<std::string>{f.Slot(1, 17, 126, 70), f.Slot(1, 129, 138, 161),
                                         Text("TRACK 007", 540, 170, 660, 195, 4, kPink),
                                         Text("Song", 180, 200, 650, 225, 6)};
     }},
    {"mode 144 file 12 of 345", ' ', Title(144, {0, 12, 0x01, 0x59, 0}, {Ascii("a.mp3")}), 0, 0,
     [](const ScreenFixture& f) {
         return std::vector<std::string>{f.Slot(1, 17, 126, 70), f.Slot(1, 1, 138, 161),
                                         Text("FILE 0012/0345", 500, 170, 660, 195, 4, kPink),
                                         Text("a.mp3", 175, 205, 645, 230, 5)};
     }},
    {"mode 145 shows no number", ' ', Title(145, {0, 12, 0x01, 0x59, 0}, {Ascii("a.mp3")}), 0, 0,
     [](const ScreenFixture& f) {
         return std::vector<std::string>{f.Slot(1, 17, 126, 70), f.Slot(1, 1, 138, 161),
                                         Text("a.mp3", 175, 205, 645, 230, 5)};
     }},
    {"second string above the title", ' ',
     Title(113, {0, 0, 0}, {Ascii("Song"), {64}, Ascii("Artist")}), 0, 0,
     [](const ScreenFixture& f) {
         return std::vector<std::string>{f.Slot(1, 17, 126, 70), f.Slot(1, 129, 138, 161),
                                         Text("Song", 180, 200, 650, 225, 6),
                                         Text("Artist", 180, 172, 650, 197, 6)};
     }},
    {"second string in blue in the strip", '!',
     Title(113, {0, 0, 0}, {Ascii("Song"), {64}, Ascii("Artist")}), 0, 0,
     [](const ScreenFixture& f) {
         return std::vector<std::string>{
             f.Slot(2, 6, 92, 0), f.Slot(2, 78, 367, 0), Text("Song", 130, 40, 610, 80, 5),
             // the light band under the dark blue line
             f.Slot(2, 84, 124, 7), Text("Artist", 130, 10, 475, 35, 5, kBlue)};
     }},
    {"strip with the disc changer shown", '!',
     Title(113, {0, 0, 0}, {Ascii("Song"), {80}, {4, 'A', 0, 'B', 0}}), 3, 1,
     [](const ScreenFixture& f) {
         return std::vector<std::string>{f.Slot(2, 6, 92, 0),
                                         f.Slot(2, 78, 367, 0),
                                         Text("TRACK 003", 500, 15, 600, 40, 4),
                                         Text("Song", 130, 40, 610, 80, 5),
                                         f.Slot(2, 84, 124, 7),
                                         Text("AB", 130, 10, 370, 35, 5, kBlue)};
     }},
    {"another marker ends the texts", ' ', Title(114, {0, 0, 0}, {Ascii("Song"), {65}, Ascii("x")}),
     0, 0,
     [](const ScreenFixture& f) {
         return std::vector<std::string>{f.Slot(1, 17, 126, 70), f.Slot(1, 129, 138, 161),
                                         Text("Song", 180, 200, 650, 225, 6)};
     }},
    {"CD track", ' ', Title(112, {0}, {Ascii("")}), 5, 0,
     [](const ScreenFixture& f) {
         return std::vector<std::string>{f.Slot(1, 17, 126, 70),
                                         Text("TRACK", 310, 191, 610, 231, 9),
                                         Text("05", 450, 191, 510, 231, 9)};
     }},
    {"file 7 as 16-bit units", ' ', Title(115, {0, 7, 17}, {{4, 0x00, 0xAC, 'x', 0}}), 0, 0,
     [](const ScreenFixture& f) {
         return std::vector<std::string>{f.Slot(1, 17, 126, 70), f.Slot(1, 1, 138, 161),
                                         Text("FILE 007", 560, 170, 680, 195, 4, kPink),
                                         Text("\xEA\xB0\x80x", 175, 205, 645, 230, 5)};
     }},
    {"mode 160 places its number by the disc changer", ' ', Title(160, {0, 9, 0}, {Ascii("f")}), 0,
     1,
     [](const ScreenFixture& f) {
         return std::vector<std::string>{f.Slot(1, 17, 126, 70), f.Slot(1, 1, 138, 161),
                                         Text("FILE 009", 500, 170, 600, 195, 4, kPink),
                                         Text("f", 175, 205, 645, 230, 5)};
     }},
    // The text's last byte is a lead byte; the record's next byte (0xA1) completes it.
    {"a last lead byte takes the record's next byte", ' ',
     Concat({{0x00, 114, 0, 0, 0, 2, 'A', 0xB0, 0xA1}}), 0, 0,
     [](const ScreenFixture& f) {
         return std::vector<std::string>{f.Slot(1, 17, 126, 70), f.Slot(1, 129, 138, 161),
                                         Text("A\xEA\xB0\x80", 180, 200, 650, 225, 6)};
     }},
    {"a lead byte at the record's end takes 0", ' ', Concat({{0x00, 114, 0, 0, 0, 2, 'A', 0xB0}}),
     0, 0,
     [](const ScreenFixture& f) {
         return std::vector<std::string>{f.Slot(1, 17, 126, 70), f.Slot(1, 129, 138, 161),
                                         Text("A\xEB\x80\x80", 180, 200, 650, 225, 6)};
     }},
    {"phone text 146", ' ', Concat({{146, 86, 0, 0, 4, 'O', 0, 'K', 0}}), 0, 0,
     [](const ScreenFixture& f) {
         return std::vector<std::string>{f.Slot(1, 154, 270, 175),
                                         Text("OK", 270, 175, 540, 260, 7, 0x00FFFFFF, 1)};
     }},
    {"phone text 129 in the strip", '!', Concat({{129, 86, 0, 4, 'O', 0, 'K', 0}}), 0, 0,
     [](const ScreenFixture&) {
         return std::vector<std::string>{Text("OK", 280, 40, 550, 70, 6, 0x00FFFFFF, 1)};
     }},
    // Mends: every length is read against the record.
    {"a first string past the record draws nothing", ' ', Title(113, {0, 0, 0}, {{9, 'a', 'b'}}), 0,
     0, [](const ScreenFixture&) { return std::vector<std::string>{}; }},
    {"a second string past the record is left out", ' ',
     Title(113, {0, 0, 0}, {Ascii("Song"), {64, 9, 'x'}}), 0, 0,
     [](const ScreenFixture& f) {
         return std::vector<std::string>{f.Slot(1, 17, 126, 70), f.Slot(1, 129, 138, 161),
                                         Text("Song", 180, 200, 650, 225, 6)};
     }},
    {"a marker without its length is left out", ' ', Title(113, {0, 0, 0}, {Ascii("Song"), {64}}),
     0, 0,
     [](const ScreenFixture& f) {
         return std::vector<std::string>{f.Slot(1, 17, 126, 70), f.Slot(1, 129, 138, 161),
                                         Text("Song", 180, 200, 650, 225, 6)};
     }},
    {"a header cut short draws nothing", ' ', Bytes{0x00, 113, 0}, 0, 0,
     [](const ScreenFixture&) { return std::vector<std::string>{}; }},
    {"a title longer than the buffer is cut at 49 characters", ' ',
     Title(113, {0, 0, 0}, {Ascii(std::string(60, 'x'))}), 0, 0,
     [](const ScreenFixture& f) {
         return std::vector<std::string>{f.Slot(1, 17, 126, 70), f.Slot(1, 129, 138, 161),
                                         Text(std::string(49, 'x'), 180, 200, 650, 225, 6)};
     }},
};

class MediaTextTitles : public ::testing::TestWithParam<TitleCase> {};

TEST_P(MediaTextTitles, DrawTheRecordsLayout) {
    const TitleCase& c = GetParam();
    ScreenFixture f(6);
    f.SetText(c.payload);
    f.state.trackNumber = c.trackNumber;
    f.state.discDrawn = c.discDrawn;
    DrawMedia(f, c.mode);
    EXPECT_EQ(Joined(f.Lines()), Joined(c.expected(f)));
}

INSTANTIATE_TEST_SUITE_P(Model6, MediaTextTitles, ::testing::ValuesIn(kTitleCases),
                         testing::CaseName());

TEST(MediaText, AnUndefinedModeWritesItsDebugLineAndDrawsNothing) {
    testing::DebugCapture debug;
    ScreenFixture f(6);
    f.SetText({0x00, 99, 0, 0, 0, 1, 'x'});
    DrawMedia(f, ' ');
    EXPECT_TRUE(f.Lines().empty());
    EXPECT_EQ(debug.Count("string mode is not defined.\r\n"), 1u);
}

TEST(MediaText, NoRecordDrawsNothing) {
    ScreenFixture f(6);
    for (char mode : {' ', '!', 'F', '@'}) DrawMedia(f, mode);
    EXPECT_TRUE(f.Lines().empty());
}

TEST(MediaText, ThePhoneTextIsDrawnOncePerRecord) {
    ScreenFixture f(6);
    f.SetText({146, 86, 0, 0, 4, 'O', 0, 'K', 0});
    DrawMedia(f, ' ');
    f.Clear();
    f.state.displayKind = DisplayKind::Full;
    DrawMedia(f, 'F');
    DrawMedia(f, 'F');
    EXPECT_EQ(Joined(f.Lines()),
              Joined({f.Slot(1, 154, 270, 175), Text("OK", 270, 175, 540, 205, 7, 0x00FFFFFF, 1)}));
    EXPECT_FALSE(f.state.textBuf2);
}

TEST(MediaText, ThePhoneTextInTheStrip) {
    ScreenFixture f(6);
    f.SetText({146, 86, 0, 0, 2, 'P', 0});
    DrawMedia(f, '!');
    f.Clear();
    f.state.displayKind = DisplayKind::Second;
    DrawMedia(f, 'F');
    EXPECT_EQ(Joined(f.Lines()),
              Joined({f.Slot(2, 81, 280, 10), Text("P", 280, 10, 550, 40, 6, 0x00FFFFFF, 1)}));
}

// A mode-84 record of `entries` entries of eight units, named "Phone1".."PhoneN" padded.
Bytes DeviceList(int entries, int declaredBytes = -1) {
    Bytes payload{0x00, 84, 0, 0,
                  static_cast<uint8_t>(declaredBytes >= 0 ? declaredBytes : entries * 16)};
    for (int e = 1; e <= entries; ++e) {
        std::string name = "Phone" + std::to_string(e);
        name.resize(8, ' ');
        for (char ch : name) {
            payload.push_back(static_cast<uint8_t>(ch));
            payload.push_back(0);
        }
    }
    return payload;
}

std::string Entry(int e) {
    return "Phone" + std::to_string(e) + "  ";
}

struct Cell {
    int left, top, right, bottom;
};
constexpr Cell kCells[6] = {{250, 160, 370, 185}, {250, 185, 370, 210}, {250, 210, 370, 235},
                            {400, 160, 520, 185}, {400, 185, 520, 210}, {400, 210, 520, 235}};

TEST(MediaText, DeviceListsOf48And40UnitsGiveSixAndFiveEntries) {
    for (int entries : {6, 5}) {
        ScreenFixture f(6);
        f.SetText(DeviceList(entries));
        DrawMedia(f, ' ');
        EXPECT_TRUE(f.Lines().empty()) << "storing the list draws nothing";
        EXPECT_EQ(f.state.textLen, entries * 16);
        DrawMedia(f, '@');
        std::vector<std::string> expected{f.Slot(1, 17, 126, 70)};
        for (int e = 0; e < entries; ++e) {
            const Cell& c = kCells[e];
            expected.push_back(Text(Entry(e + 1), c.left, c.top, c.right, c.bottom, 4, kPink, 1));
            expected.push_back(f.Slot(1, 28, 444, 241));
        }
        EXPECT_EQ(Joined(f.Lines()), Joined(expected)) << entries << " entries";
    }
}

TEST(MediaText, DeviceListMarkersAndTheSelectedEntry) {
    ScreenFixture f(6);
    f.SetText(DeviceList(4));
    DrawMedia(f, ' ');
    f.state.textState[0] = 2;
    f.state.textState[1] = 2;
    f.state.textState[2] = 3;
    DrawMedia(f, '@');
    const std::vector<std::string> expected{
        f.Slot(1, 17, 126, 70),
        Text(Entry(1), 250, 160, 370, 185, 4, kPink, 1),
        f.Slot(1, 28, 444, 241),
        Text("S", 380, 185, 395, 210, 4, kPink),
        Text("P", 395, 185, 415, 210, 4, kPink),
        Text(Entry(2), 250, 185, 370, 210, 4, kPink, 1),
        f.Slot(1, 28, 444, 241),
        Text(Entry(3), 250, 210, 370, 235, 4, 0x00FFFFFF, 1),
        f.Slot(1, 28, 444, 241),
        Text(Entry(4), 400, 160, 520, 185, 4, kPink, 1),
        f.Slot(1, 28, 444, 241),
    };
    EXPECT_EQ(Joined(f.Lines()), Joined(expected));
}

TEST(MediaText, DeviceListSingleMarkersAndEntriesPastTheSixth) {
    ScreenFixture f(6);
    f.SetText(DeviceList(7));
    DrawMedia(f, ' ');
    f.state.textState[0] = 1;
    f.state.textState[1] = 7;
    f.state.textState[2] = 6;
    DrawMedia(f, '@');
    std::vector<std::string> lines = f.Lines();
    ASSERT_EQ(lines.size(), 1u + 7 * 2 + 2);
    EXPECT_EQ(lines[1], Text("S", 380, 160, 395, 185, 4, kPink));
    EXPECT_EQ(lines[3], f.Slot(1, 27, 444, 241)) << "entry 6 selected";
    // The seventh entry is drawn in the sixth cell, with its "P" alone in the first place.
    EXPECT_EQ(lines[lines.size() - 3], Text("P", 530, 210, 545, 235, 4, kPink));
    EXPECT_EQ(lines[lines.size() - 2], Text(Entry(7), 400, 210, 520, 235, 4, kPink, 1));
}

TEST(MediaText, ADeviceListCountPastTheRecordKeepsWhatTheRecordHolds) {
    ScreenFixture f(6);
    f.SetText(DeviceList(2, 200));
    DrawMedia(f, ' ');
    EXPECT_EQ(f.state.textLen, 32);
    DrawMedia(f, '@');
    EXPECT_EQ(f.Lines().size(), 1u + 2 * 2);
}

}  // namespace
}  // namespace dashview
