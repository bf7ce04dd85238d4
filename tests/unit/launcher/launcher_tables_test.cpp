// The launcher's constant knowledge against the tables it comes from: the selection dialog's
// controls, the model value of each radio button, the display program of each value, and the
// command line handed on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/bootpick.h"
#include "launcher/display_programs.h"
#include "launcher/selection_template.h"
#include "support/debug_capture.h"

namespace dashview {
namespace {

const ControlTemplate* Find(const DialogTemplate& t, int id) {
    for (const ControlTemplate& c : t.controls)
        if (c.id == id) return &c;
    return nullptr;
}

TEST(SelectionTemplate, HasEveryControlWithItsCaptionAndTheRadioButtonsInOneGroup) {
    const DialogTemplate& t = SelectionDialogTemplate();
    EXPECT_EQ(t.width, 250);
    EXPECT_EQ(t.height, 153);
    EXPECT_TRUE(t.title.empty());
    EXPECT_EQ(t.fontFace, u"Microsoft Sans Serif");
    EXPECT_EQ(t.fontPointSize, 16);

    struct Row {
        int id;
        ControlClass kind;
        std::u16string caption;
    };
    const Row rows[] = {
        {1008, ControlClass::StaticText, u"트립 차종을 선택해주세요!"},
        {1026, ControlClass::AutoRadioButton, u"아반떼 MD"},
        {1027, ControlClass::AutoRadioButton, u"투산 IX"},
        {1028, ControlClass::AutoRadioButton, u"YF 1CD"},
        {1029, ControlClass::AutoRadioButton, u"제네시스"},
        {1030, ControlClass::AutoRadioButton, u"그랜져 5G"},
        {1031, ControlClass::AutoRadioButton, u"K5"},
        {1032, ControlClass::AutoRadioButton, u"스포티지 R"},
        {1033, ControlClass::AutoRadioButton, u"K7"},
        {1034, ControlClass::AutoRadioButton, u"라세티 프리미어"},
        {1035, ControlClass::AutoRadioButton, u"알페온"},
        {1036, ControlClass::AutoRadioButton, u"SM3, SM5, QM5"},
        {1005, ControlClass::PushButton, u"확인"},
        {1007, ControlClass::PushButton, u"취소"},
        {1011, ControlClass::PushButton, u"트립사용안함"},
        {1010, ControlClass::StaticText, u""},
        {1012, ControlClass::StaticBitmap, u""},
    };
    for (const Row& row : rows) {
        const ControlTemplate* c = Find(t, row.id);
        ASSERT_NE(c, nullptr) << row.id;
        EXPECT_EQ(c->kind, row.kind) << row.id;
        EXPECT_EQ(c->caption, row.caption) << row.id;
    }
    EXPECT_TRUE(Find(t, 1008)->style & kStyleCentered);

    std::vector<std::u16string> frames;
    std::vector<int> radios;
    for (const ControlTemplate& c : t.controls) {
        if (c.kind == ControlClass::GroupBox) frames.push_back(c.caption);
        if (c.kind != ControlClass::AutoRadioButton) continue;
        radios.push_back(c.id);
        // One group: only the first radio button starts one.
        EXPECT_EQ((c.style & kStyleGroup) != 0, radios.size() == 1) << c.id;
    }
    EXPECT_EQ(frames, (std::vector<std::u16string>{u"현대 자동차", u"기아 자동차", u"대우 자동차",
                                                   u"삼성 자동차"}));
    EXPECT_EQ(radios,
              (std::vector<int>{1026, 1027, 1028, 1029, 1030, 1031, 1032, 1033, 1034, 1035, 1036}));
}

TEST(ModelChoices, EachRadioButtonGivesItsValueInTheOrderOfExamination) {
    const ModelChoice expected[] = {{1026, 102}, {1028, 105}, {1027, 104}, {1029, 4},
                                    {1030, 8},   {1031, 101}, {1033, 6},   {1032, 103},
                                    {1036, 2},   {1034, 9},   {1035, 10}};
    ASSERT_EQ(std::size(expected), kModelChoiceCount);
    for (size_t i = 0; i < kModelChoiceCount; ++i) {
        EXPECT_EQ(kModelChoices[i].radioId, expected[i].radioId) << i;
        EXPECT_EQ(kModelChoices[i].selValue, expected[i].selValue) << i;
    }
}

TEST(DisplayPrograms, EveryValueNamesItsProgramOrNone) {
    auto program = [](int value) {
        const char16_t* file = DisplayProgramFor(value);
        return file ? std::u16string(file) : std::u16string(u"-");
    };
    for (int value = 0; value <= 255; ++value) {
        std::u16string expected = u"-";
        if (value == 2) expected = u"Trip_Delta.exe";
        if (value == 4 || value == 6 || value == 8) expected = u"Dashview.exe";
        if (value == 9 || value == 10) expected = u"Trip_Gamma.exe";
        if (value >= 101 && value <= 105) expected = u"Trip_Beta.exe";
        EXPECT_EQ(program(value), expected) << value;
    }
    EXPECT_EQ(program(-1), u"-");
    EXPECT_EQ(program(256 + 6), u"-");
    // Every radio button's value starts a program.
    for (const ModelChoice& choice : kModelChoices) EXPECT_NE(program(choice.selValue), u"-");
}

TEST(DisplayCommandLine, OnlyALeading2IsHandedOnAndItIsSaidOnce) {
    struct Case {
        std::u16string own;
        std::u16string passed;
    };
    const Case cases[] = {{u"", u""},   {u"2", u"2"}, {u"2x", u"2"}, {u"23 4", u"2"},
                          {u"x2", u""}, {u" 2", u""}, {u"1", u""}};
    for (const Case& c : cases) {
        testing::DebugCapture debug;
        EXPECT_EQ(DisplayCommandLine(c.own), c.passed);
        EXPECT_EQ(debug.Count("Argument 2 executing...\r\n"), c.passed.empty() ? 0u : 1u);
        EXPECT_EQ(debug.Lines().size(), c.passed.empty() ? 0u : 1u);
    }
}

}  // namespace
}  // namespace dashview
