// The memo of the multi-value filters: its lines as the forms count them,
// a line appended, Tab and Enter, the key-down hook (F3) and the exit hook.
#include "platform/ui/Memo.h"

#include "platform/ui/Application.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The window holds the memo followed by a line edit, so Tab has a next widget to move to. The
// application object is obtained before any widget is created.
class MemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::Application::instance();
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        memo = new ui::Memo(window.get());
        other = new QLineEdit(window.get());
        layout->addWidget(memo);
        layout->addWidget(other);
        // The window is shown and made active so that focus changes and synthesised key events
        // reach the memo.
        window->show();
        QApplication::setActiveWindow(window.get());
        memo->setFocus(Qt::TabFocusReason);
    }

    // The window owns memo and other through Qt parenting, so destroying it after each test
    // deletes both.
    std::unique_ptr<QWidget> window;
    ui::Memo *memo = nullptr;
    QLineEdit *other = nullptr;
};

}  // namespace

// A trailing newline adds no empty last line: "3\n" gives one line and "\n" gives a single empty
// one. A newline between lines keeps the empty line, and surrounding spaces are kept as typed.
TEST_F(MemoTest, LinesAsTheFormsCountThem)
{
    struct Case {
        QString text;
        QStringList lines;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"3", {"3"}},
        {"3\n", {"3"}},
        {"3\n\n 7 ", {"3", "", " 7 "}},
        {"\n", {""}},
    };
    for (const Case &c : cases) {
        memo->setPlainText(c.text);
        EXPECT_EQ(memo->Lines(), c.lines) << c.text.toStdString();
    }
}

TEST_F(MemoTest, AddLineAppendsAfterTheLastLine)
{
    memo->addLine(QStringLiteral("0"));
    EXPECT_EQ(memo->Lines(), QStringList{"0"});
    memo->addLine(QStringLiteral("3"));
    // Ending the text with a newline checks that the next addLine does not leave an empty line
    // between "3" and "7".
    memo->setPlainText(memo->toPlainText() + QStringLiteral("\n"));
    memo->addLine(QStringLiteral("7"));
    EXPECT_EQ(memo->Lines(), (QStringList{"0", "3", "7"}));
    EXPECT_EQ(memo->Text(), QStringLiteral("0\n3\n7"));
}

TEST_F(MemoTest, EnterStartsALineTabLeavesAndTheHooksRun)
{
    QStringList keys;
    int exits = 0;
    // The key arrives by reference, and setting it to 0 is how the handler consumes F3. The lines
    // therefore stay {"3", "7"}.
    memo->OnKeyDown = [&](QObject *sender, int &key, Qt::KeyboardModifiers) {
        EXPECT_EQ(sender, memo);
        if (key == Qt::Key_F3) {
            keys << QStringLiteral("F3");
            key = 0;
        }
    };
    memo->OnExit = [&](QObject *) { ++exits; };
    QTest::keyClicks(memo, QStringLiteral("3"));
    // Return starts a new line in the memo instead of leaving it.
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("7"));
    QTest::keyClick(memo, Qt::Key_F3);
    EXPECT_EQ(memo->Lines(), (QStringList{"3", "7"}));
    EXPECT_EQ(keys, QStringList{"F3"});
    EXPECT_EQ(exits, 0);
    // Tab moves focus to the line edit instead of inserting a tab character. It leaves the lines
    // unchanged and fires OnExit once.
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(memo->Lines(), (QStringList{"3", "7"}));
    EXPECT_EQ(exits, 1);
}
