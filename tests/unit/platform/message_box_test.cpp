#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <stdlib.h>

#include "platform/debug_print.h"
#include "platform/message_box.h"
#include "platform/wide_format.h"
#include "platform/window_system.h"

namespace dashview {
namespace {

TEST(MessageBoxTest, LoggedWithItsExactCaptionAndTextAndAnsweredAtOnce) {
    setenv("DASHVIEW_MESSAGEBOX", "log", 1);
    std::vector<std::u16string> lines;
    SetDebugSink([&](std::u16string_view line) { lines.emplace_back(line); });
    int answer = MessageBox(u"Trip Board(CAN) 가\n연동되지 않았습니다.", u"ERROR", true);
    SetDebugSink(nullptr);
    EXPECT_EQ(answer, kIdOk);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], u"MessageBox \"ERROR\": Trip Board(CAN) 가\\n연동되지 않았습니다.\r\n");
}

TEST(MessageBoxTest, ShownTopmostUntilClosed) {
    setenv("DASHVIEW_MESSAGEBOX", "show", 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/dashview-test-bus", 1);
    ASSERT_TRUE(StartWindowSystem(WindowBackend::Qt));
    QString caption, text;
    bool topmost = false;
    // The "user" reads the box and presses OK.
    std::function<void()> closeWhenShown = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(5, closeWhenShown);
            return;
        }
        caption = box->windowTitle();
        text = box->text();
        topmost = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        box->button(QMessageBox::Ok)->click();
    };
    QTimer::singleShot(0, closeWhenShown);
    int answer = MessageBox(u"네비 단말기\n컴포터가 이상합니다.", u"ERROR", true);
    StopWindowSystem();
    unsetenv("DASHVIEW_MESSAGEBOX");
    EXPECT_EQ(answer, kIdOk);
    EXPECT_EQ(caption, QStringLiteral("ERROR"));
    EXPECT_EQ(text, QStringLiteral("네비 단말기\n컴포터가 이상합니다."));
    EXPECT_TRUE(topmost);
}

}  // namespace
}  // namespace dashview
