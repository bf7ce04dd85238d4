// A dialog from a template with every control class, driven by id; in the Qt backend through
// its real widgets (offscreen), in the local one through the same control state.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include <stdlib.h>

#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/qt/qt_window.h"
#include "platform/window_system.h"

namespace dashview {
namespace {

enum Id {
    kNext = 1003,
    kExit = 1006,
    kHint = 1013,
    kBanner = 1001,
    kStep = 1009,
    kList = 1005,
    kWarning = 1015,
    kAgree = 1016,
    kProgress = 1017,
    kNo = 1018,
    kYes = 1019,
    kFrame = 1100,
};

DialogTemplate Updater() {
    DialogTemplate t;
    t.title = u"Updater Manager V1.0";
    t.width = 193;
    t.height = 142;
    t.fontFace = u"System";
    t.fontPointSize = 10;
    t.controls = {
        {kNext, ControlClass::PushButton, u"Next >>", 86, 121, 50, 14, 0},
        {kExit, ControlClass::PushButton, u"종료", 140, 121, 50, 14, 0},
        {kHint, ControlClass::StaticText, u"Click \"Next\" Button, if you want to continue.", 5,
         104, 167, 8, kStyleCentered},
        {kBanner, ControlClass::StaticBitmap, u"", 0, 0, 192, 20, 0},
        {kStep, ControlClass::StaticText, u"STEP", 2, 32, 105, 8, 0},
        {kList, ControlClass::ListView, u"", 8, 47, 174, 50, kStyleBorder},
        {kWarning, ControlClass::StaticText, u"WARNING", 9, 43, 176, 61, kStyleSunken},
        {kAgree, ControlClass::AutoCheckBox, u"AGREE", 10, 108, 139, 10, 0},
        {kProgress, ControlClass::ProgressBar, u"", 9, 66, 173, 14, 0},
        {kFrame, ControlClass::GroupBox, u"오디오", 1, 15, 110, 20, 0},
        {kNo, ControlClass::AutoRadioButton, u"NO", 2, 20, 26, 10, kStyleGroup},
        {kYes, ControlClass::AutoRadioButton, u"YES", 72, 19, 29, 10, 0},
    };
    return t;
}

class DialogContract : public ::testing::TestWithParam<WindowBackend> {
  protected:
    void SetUp() override {
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/dashview-test-bus", 1);
        ASSERT_TRUE(StartWindowSystem(GetParam()));
        dialog_ = Dialog::Create(Updater());
        ASSERT_TRUE(dialog_);
        dialog_->SetCommandHandler([this](Dialog& d, int id) {
            commands_.push_back(id);
            if (id == kAgree) d.EnableControl(kNext, d.IsChecked(kAgree));
            if (id == kExit) d.EndDialog(id);
        });
    }
    void TearDown() override {
        dialog_.reset();
        StopWindowSystem();
    }
    std::unique_ptr<Dialog> dialog_;
    std::vector<int> commands_;
};

TEST_P(DialogContract, ControlsAreReachedById) {
    Dialog& d = *dialog_;
    EXPECT_EQ(d.GetWindow().Title(), u"Updater Manager V1.0");
    EXPECT_EQ(d.Text(kNext), u"Next >>");
    ASSERT_TRUE(d.SetText(kStep, u"1. 업그레이드 항목 선택"));
    EXPECT_EQ(d.Text(kStep), u"1. 업그레이드 항목 선택");
    EXPECT_FALSE(d.SetText(4242, u"x")) << "no such control";
    EXPECT_FALSE(d.HasControl(4242));

    d.ShowControl(kWarning, false);
    EXPECT_FALSE(d.IsShown(kWarning));
    d.EnableControl(kNext, false);
    EXPECT_FALSE(d.IsEnabled(kNext));
    EXPECT_TRUE(d.Click(kNext));
    EXPECT_TRUE(commands_.empty()) << "a disabled button takes no press";

    d.SetProgress(kProgress, 42);
    EXPECT_EQ(d.Progress(kProgress), 42);
    d.SetProgress(kProgress, 250);
    EXPECT_EQ(d.Progress(kProgress), 100);
    d.SetProgress(kProgress, -3);
    EXPECT_EQ(d.Progress(kProgress), 0);

    d.SetGridLines(kList, true);
    d.ShowHeader(kList, false);
    d.EnableHeader(kList, false);
    EXPECT_FALSE(d.IsHeaderEnabled(kList));
    EXPECT_FALSE(d.EnableHeader(kStep, false)) << "only a list view has a header";
    ASSERT_TRUE(d.InsertColumn(kList, 0, u"항목", 40, true));
    ASSERT_TRUE(d.InsertColumn(kList, 1, u"프로그램", 260, true));
    ASSERT_TRUE(d.InsertRow(kList, 0, u"   1"));
    ASSERT_TRUE(d.SetCell(kList, 0, 1, u"/media/sd/TRIP/VELO_PRJ.bin"));
    EXPECT_FALSE(d.SetCell(kList, 1, 0, u"no row 1"));
    EXPECT_FALSE(d.SetCell(kList, 0, 2, u"no column 2"));
    EXPECT_EQ(d.ColumnCount(kList), 2);
    EXPECT_EQ(d.RowCount(kList), 1);
    EXPECT_EQ(d.ColumnHeading(kList, 1), u"프로그램");
    EXPECT_EQ(d.ColumnWidth(kList, 0), 40);
    EXPECT_EQ(d.Cell(kList, 0, 0), u"   1");
    EXPECT_EQ(d.Cell(kList, 0, 1), u"/media/sd/TRIP/VELO_PRJ.bin");

    d.MoveControl(kBanner, Rect{0, 0, 340, 40});
    EXPECT_EQ(d.ControlRect(kBanner), (Rect{0, 0, 340, 40}));
}

TEST_P(DialogContract, RadioButtonsOfOneGroupAndTheCheckBoxFollowClicks) {
    Dialog& d = *dialog_;
    d.SetCheck(kYes, true);
    d.Click(kNo);
    EXPECT_TRUE(d.IsChecked(kNo));
    EXPECT_FALSE(d.IsChecked(kYes)) << "one group: checking one clears the other";
    d.Click(kNo);
    EXPECT_TRUE(d.IsChecked(kNo)) << "a checked radio button stays checked when clicked";

    d.EnableControl(kNext, false);
    d.Click(kAgree);
    EXPECT_TRUE(d.IsChecked(kAgree));
    EXPECT_TRUE(d.IsEnabled(kNext));
    d.Click(kAgree);
    EXPECT_FALSE(d.IsChecked(kAgree));
    EXPECT_FALSE(d.IsEnabled(kNext));
    EXPECT_EQ(commands_, (std::vector<int>{kNo, kNo, kAgree, kAgree}));
}

TEST_P(DialogContract, DialogUnitsFollowTheTemplateFont) {
    Dialog& d = *dialog_;
    DialogBaseUnits base = d.BaseUnits();
    ASSERT_GT(base.x, 0);
    ASSERT_GT(base.y, 0);
    // 4 units across are one average character, 8 down one character height.
    EXPECT_EQ(d.ToPixels(0, 0, 40, 80), (Rect{0, 0, 10 * base.x, 10 * base.y}));
    EXPECT_EQ(d.ControlRect(kExit), d.ToPixels(140, 121, 50, 14));
    EXPECT_EQ(d.GetWindow().ClientRect(),
              (Rect{0, 0, (193 * base.x + 2) / 4, (142 * base.y + 4) / 8}));
    DialogBaseUnits larger = BaseUnitsOf(u"System", 16);
    EXPECT_GT(larger.x, base.x);
    EXPECT_GT(larger.y, base.y);
}

TEST_P(DialogContract, RunsModallyUntilEnded) {
    Dialog& d = *dialog_;
    Window& w = d.GetWindow();
    w.PostMessage(kWmUser + 1, 0, 0);  // the "user" presses exit once the loop runs
    w.SetProcedure([&](Window&, const WindowMessage& m, int32_t&) {
        if (m.message == kWmUser + 1) d.Click(kExit);
        return true;
    });
    EXPECT_EQ(d.RunModal(), kExit);
    EXPECT_FALSE(w.IsVisible());
}

TEST_P(DialogContract, BackgroundColourFillsTheDialog) {
    dialog_->SetBackgroundColour(Rgb(0xF7, 0xF3, 0xEF));  // COLORREF 0xEFF3F7
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    dialog_->GetWindow().CopySurface(pixels, width, height);
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(pixels[0], 0xF7F3EFu);
    EXPECT_EQ(pixels.back(), 0xF7F3EFu);
}

TEST_P(DialogContract, KeysMoveTheFocusBetweenTabStopsAndWithinTheRadioGroup) {
    Dialog& d = *dialog_;
    // Tab stops in template order: the buttons, the list, the check box, the radio group as one.
    EXPECT_EQ(d.FocusedControl(), kNext) << "the first tab stop has the focus at first";
    std::vector<int> tabbed;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(d.KeyPress(DialogKey::Tab));
        tabbed.push_back(d.FocusedControl());
    }
    EXPECT_EQ(tabbed, (std::vector<int>{kExit, kList, kAgree, kNo, kNext})) << "and round again";
    ASSERT_TRUE(d.KeyPress(DialogKey::BackTab));
    EXPECT_EQ(d.FocusedControl(), kNo) << "no radio checked: the group's first";
    EXPECT_TRUE(commands_.empty()) << "moving the focus presses nothing";

    // The arrows walk the group, wrapping, and check what they reach.
    ASSERT_TRUE(d.KeyPress(DialogKey::Down));
    EXPECT_EQ(d.FocusedControl(), kYes);
    EXPECT_TRUE(d.IsChecked(kYes));
    ASSERT_TRUE(d.KeyPress(DialogKey::Right));
    EXPECT_EQ(d.FocusedControl(), kNo);
    EXPECT_TRUE(d.IsChecked(kNo));
    EXPECT_FALSE(d.IsChecked(kYes));
    ASSERT_TRUE(d.KeyPress(DialogKey::Up));
    EXPECT_EQ(d.FocusedControl(), kYes);
    EXPECT_EQ(commands_, (std::vector<int>{kYes, kNo, kYes}));

    // Back into the group: its checked button is the stop.
    d.KeyPress(DialogKey::Tab);
    d.KeyPress(DialogKey::BackTab);
    EXPECT_EQ(d.FocusedControl(), kYes);
    // Arrows outside a radio group do nothing.
    ASSERT_TRUE(d.SetFocus(kExit));
    EXPECT_FALSE(d.KeyPress(DialogKey::Down));
    EXPECT_EQ(d.FocusedControl(), kExit);

    // Disabled and hidden controls are no stops.
    d.EnableControl(kExit, false);
    d.ShowControl(kList, false);
    ASSERT_TRUE(d.SetFocus(kNext));
    d.KeyPress(DialogKey::Tab);
    EXPECT_EQ(d.FocusedControl(), kAgree);
    EXPECT_FALSE(d.SetFocus(kExit)) << "a disabled button takes no focus";
    EXPECT_FALSE(d.SetFocus(kStep)) << "nor does a static text";
}

TEST_P(DialogContract, SpaceAndEnterPressTheFocusedControlEnterAndEscapeTheDialogsButtons) {
    Dialog& d = *dialog_;
    ASSERT_TRUE(d.SetFocus(kAgree));
    d.EnableControl(kNext, false);
    ASSERT_TRUE(d.KeyPress(DialogKey::Space));
    EXPECT_TRUE(d.IsChecked(kAgree));
    EXPECT_TRUE(d.IsEnabled(kNext));
    ASSERT_TRUE(d.SetFocus(kNo));
    ASSERT_TRUE(d.KeyPress(DialogKey::Space));
    EXPECT_TRUE(d.IsChecked(kNo));
    EXPECT_FALSE(d.KeyPress(DialogKey::Enter)) << "no default button in this template";
    EXPECT_FALSE(d.KeyPress(DialogKey::Escape)) << "nor a cancel button";
    ASSERT_TRUE(d.SetFocus(kNext));
    ASSERT_TRUE(d.KeyPress(DialogKey::Enter));
    EXPECT_EQ(commands_, (std::vector<int>{kAgree, kNo, kNext}));

    // A template that names them: Enter away from the push buttons presses the default one,
    // Escape the cancel one.
    DialogTemplate t = Updater();
    t.defaultButton = kNext;
    t.cancelButton = kExit;
    auto named = Dialog::Create(t);
    ASSERT_TRUE(named);
    std::vector<int> pressed;
    named->SetCommandHandler([&](Dialog&, int id) { pressed.push_back(id); });
    ASSERT_TRUE(named->SetFocus(kAgree));
    ASSERT_TRUE(named->KeyPress(DialogKey::Enter));
    ASSERT_TRUE(named->KeyPress(DialogKey::Escape));
    ASSERT_TRUE(named->SetFocus(kExit));
    ASSERT_TRUE(named->KeyPress(DialogKey::Enter)) << "the focused push button, not the default";
    EXPECT_EQ(pressed, (std::vector<int>{kNext, kExit, kExit}));
}

INSTANTIATE_TEST_SUITE_P(Backends, DialogContract,
                         ::testing::Values(WindowBackend::Local, WindowBackend::Qt),
                         [](const auto& info) {
                             return info.param == WindowBackend::Local ? "local" : "qt";
                         });

// In the Qt backend the controls are real widgets, and the widgets drive the dialog.
class QtDialog : public DialogContract {};

TEST_P(QtDialog, WidgetsShowTheStateAndDriveTheCommands) {
    Dialog& d = *dialog_;
    QWidget* window = NativeWidget(d.GetWindow());
    ASSERT_NE(window, nullptr);
    auto* agree = window->findChild<QCheckBox*>(QStringLiteral("1016"));
    auto* no = window->findChild<QRadioButton*>(QStringLiteral("1018"));
    auto* yes = window->findChild<QRadioButton*>(QStringLiteral("1019"));
    auto* next = window->findChild<QPushButton*>(QStringLiteral("1003"));
    auto* exit = window->findChild<QPushButton*>(QStringLiteral("1006"));
    auto* bar = window->findChild<QProgressBar*>(QStringLiteral("1017"));
    auto* list = window->findChild<QTableWidget*>(QStringLiteral("1005"));
    auto* warning = window->findChild<QLabel*>(QStringLiteral("1015"));
    ASSERT_TRUE(agree && no && yes && next && exit && bar && list && warning);

    d.SetCheck(kYes, true);
    no->click();
    EXPECT_TRUE(d.IsChecked(kNo));
    EXPECT_TRUE(no->isChecked());
    EXPECT_FALSE(yes->isChecked());
    no->click();
    EXPECT_TRUE(no->isChecked()) << "the widget follows the dialog's rule";

    d.EnableControl(kNext, false);
    EXPECT_FALSE(next->isEnabled());
    agree->click();
    EXPECT_TRUE(d.IsChecked(kAgree));
    EXPECT_TRUE(next->isEnabled());

    d.SetProgress(kProgress, 37);
    d.UpdateNow(kProgress);
    EXPECT_EQ(bar->value(), 37);

    d.SetGridLines(kList, true);
    d.EnableHeader(kList, false);
    EXPECT_FALSE(list->horizontalHeader()->isEnabled());
    d.InsertColumn(kList, 0, u"항목", 40, true);
    d.InsertRow(kList, 0, u"   1");
    EXPECT_TRUE(list->showGrid());
    EXPECT_EQ(list->columnWidth(0), 40);
    EXPECT_EQ(list->item(0, 0)->text(), QStringLiteral("   1"));
    EXPECT_EQ(warning->frameShadow(), QFrame::Sunken);

    d.SetControlColour(ControlClass::StaticText, Rgb(0xF7, 0xF3, 0xEF));
    EXPECT_TRUE(warning->styleSheet().contains(QStringLiteral("#f7f3ef")))
        << warning->styleSheet().toStdString();

    d.ShowControl(kWarning, false);
    EXPECT_TRUE(warning->isHidden());

    QTimer::singleShot(0, exit, [exit] { exit->click(); });
    EXPECT_EQ(d.RunModal(), kExit);
    EXPECT_EQ(commands_, (std::vector<int>{kNo, kNo, kAgree, kExit}));
}

// Real key events reach the dialog's own keyboard handling before the widgets' own.
TEST_P(QtDialog, KeyEventsOfTheFocusedWidgetGoToTheDialog) {
    Dialog& d = *dialog_;
    QWidget* window = NativeWidget(d.GetWindow());
    ASSERT_NE(window, nullptr);
    auto* no = window->findChild<QRadioButton*>(QStringLiteral("1018"));
    auto* yes = window->findChild<QRadioButton*>(QStringLiteral("1019"));
    ASSERT_TRUE(no && yes);
    auto press = [](QWidget* to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(to, &down);
    };
    ASSERT_TRUE(d.SetFocus(kNo));
    press(no, Qt::Key_Down);
    EXPECT_TRUE(yes->isChecked());
    EXPECT_EQ(d.FocusedControl(), kYes);
    press(yes, Qt::Key_Tab);
    EXPECT_EQ(d.FocusedControl(), kNext) << "after the group, round to the first stop";
    press(window, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(d.FocusedControl(), kYes);
    press(yes, Qt::Key_Space);
    EXPECT_EQ(commands_, (std::vector<int>{kYes, kYes}));
}

// Frames and labels that share id -1 each keep a widget of their own.
TEST_P(QtDialog, ControlsSharingAnIdEachHaveTheirWidget) {
    DialogTemplate t;
    t.width = 100;
    t.height = 60;
    t.controls = {{-1, ControlClass::GroupBox, u"현대 자동차", 2, 2, 96, 20, 0},
                  {-1, ControlClass::GroupBox, u"기아 자동차", 2, 30, 96, 20, 0}};
    auto d = Dialog::Create(t);
    ASSERT_TRUE(d);
    QWidget* window = NativeWidget(d->GetWindow());
    QStringList titles;
    for (QGroupBox* frame : window->findChildren<QGroupBox*>()) {
        titles << frame->title();
        EXPECT_GT(frame->geometry().top(), -1);
    }
    titles.sort();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("기아 자동차"), QStringLiteral("현대 자동차")}));
    QList<QGroupBox*> frames = window->findChildren<QGroupBox*>();
    ASSERT_EQ(frames.size(), 2);
    EXPECT_NE(frames[0]->geometry().top(), frames[1]->geometry().top());
}

INSTANTIATE_TEST_SUITE_P(Widgets, QtDialog, ::testing::Values(WindowBackend::Qt),
                         [](const auto&) { return "qt"; });

}  // namespace
}  // namespace dashview
