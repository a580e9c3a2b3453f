// The masked date edit driven with keys: the empty mask, digits filling
// the mask over the slashes, letters refused, a partly typed date, a date
// that does not exist, the clear and today buttons, and the exit hook.
#include "platform/ui/DateEdit.h"

#include "platform/ui/Application.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A plain line edit is put before the date edit so that Tab moves focus into it as a user would.
// The window is made active because hasFocus, asserted in typeIn, only holds in the active window.
class DateEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::Application::instance();
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        other = new QLineEdit(window.get());
        edit = new ui::DateEdit(window.get());
        layout->addWidget(other);
        layout->addWidget(edit);
        window->show();
        QApplication::setActiveWindow(window.get());
        other->setFocus(Qt::TabFocusReason);
    }
    // Tab from the other field into the edit, then the keys.
    void typeIn(const QString &keys)
    {
        // Focusing the other field first makes every call enter the edit afresh by Tab, however
        // the previous keys left focus. The assert stops the test if Tab landed elsewhere.
        other->setFocus(Qt::TabFocusReason);
        QTest::keyClick(other, Qt::Key_Tab);
        ASSERT_TRUE(edit->hasFocus());
        QTest::keyClicks(edit, keys);
    }

    std::unique_ptr<QWidget> window;
    QLineEdit *other = nullptr;
    ui::DateEdit *edit = nullptr;
};

struct TypedCase {
    const char *name;
    // An empty start clears the date before typing; otherwise setDate puts this date in first.
    QString start;  // dd/mm/yyyy or empty
    QString keys;
    QString text;
    bool valid;
};

}  // namespace

TEST_F(DateEditTest, DigitsFillTheMaskOverTheSlashes)
{
    EXPECT_EQ(edit->Text(), QStringLiteral("  /  /    "));
    EXPECT_EQ(edit->Text(), ui::DateEdit::emptyText());
    EXPECT_FALSE(edit->date());

    // Traces: "0101" over 15/03/2024 overwrites only day and month and keeps the year, so entry
    // starts at the first position. "1a5-03x2024" keeps the digits 1,5,0,3,2,0,2,4, giving
    // 15/03/2024. "0702" leaves the year blank. "31022024" fills every position but names no real
    // date, so date() is empty.
    const std::vector<TypedCase> cases = {
        {"a whole date", "", "01022024", "01/02/2024", true},
        {"over today's date", "15/03/2024", "0101", "01/01/2024", true},
        {"letters and signs are refused", "", "1a5-03x2024", "15/03/2024", true},
        {"partly typed", "", "0702", "07/02/    ", false},
        {"a day that does not exist", "", "31022024", "31/02/2024", false},
    };
    for (const TypedCase &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.start.isEmpty())
            edit->clearDate();
        else
            edit->setDate(QDate::fromString(c.start, QStringLiteral("dd/MM/yyyy")));
        typeIn(c.keys);
        EXPECT_EQ(edit->Text(), c.text);
        EXPECT_EQ(edit->date().has_value(), c.valid);
    }
    // The last case (31/02/2024) leaves no date. 2024 is a leap year, so 29/02 is accepted.
    EXPECT_EQ(edit->date(), std::nullopt);
    edit->setDate(QDate(2024, 2, 29));
    EXPECT_EQ(edit->Text(), QStringLiteral("29/02/2024"));
    EXPECT_EQ(edit->date(), QDate(2024, 2, 29));
}

TEST_F(DateEditTest, BackspaceBlanksAPositionAndKeepsTheSlashes)
{
    edit->setDate(QDate(2024, 3, 15));
    other->setFocus(Qt::TabFocusReason);
    QTest::keyClick(other, Qt::Key_Tab);
    // Position 10 is the end of the 10-character mask. The four presses blank indices 9 to 6. The
    // fifth crosses the slash at index 5 and blanks index 4, the "3" of the month.
    edit->setCursorPosition(10);
    // Five presses: the four digits of the year, then one that steps over
    // the slash and blanks the digit before it.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), QStringLiteral("15/0 /    "));
}

TEST_F(DateEditTest, ButtonsClearOrPutTodaysDate)
{
    // Without setButtons there are no actions. NoButtons removes both again and leaves the edit
    // with no actions at all.
    EXPECT_EQ(edit->clearAction(), nullptr);
    EXPECT_EQ(edit->todayAction(), nullptr);
    edit->setButtons(ui::DateEdit::ClearButton | ui::DateEdit::TodayButton);
    ASSERT_NE(edit->clearAction(), nullptr);
    ASSERT_NE(edit->todayAction(), nullptr);
    // today is replaced so the expected text does not depend on the real date.
    edit->today = [] { return QDate(2024, 1, 10); };

    edit->todayAction()->trigger();
    EXPECT_EQ(edit->Text(), QStringLiteral("10/01/2024"));
    edit->clearAction()->trigger();
    EXPECT_EQ(edit->Text(), QStringLiteral("  /  /    "));

    // The buttons are inside the edit, at its right end.
    const QList<QAction *> actions = edit->actions();
    EXPECT_TRUE(actions.contains(edit->clearAction()));
    EXPECT_TRUE(actions.contains(edit->todayAction()));

    edit->setButtons(ui::DateEdit::NoButtons);
    EXPECT_EQ(edit->clearAction(), nullptr);
    EXPECT_TRUE(edit->actions().isEmpty());
}

TEST_F(DateEditTest, ChangesByTheUserRunTheChangeHookOnce)
{
    QStringList events;
    edit->OnExit = [&](QObject *) { events << QStringLiteral("exit ") + edit->Text(); };
    edit->OnChange = [&](QObject *) { events << QStringLiteral("change ") + edit->Text(); };
    edit->setButtons(ui::DateEdit::ClearButton | ui::DateEdit::TodayButton);
    edit->today = [] { return QDate(2024, 1, 10); };
    // Trace of events: setDate by the program gives none. Typing 1001 over 10/01/2024 keeps the
    // same date, so leaving gives only an exit. Typing 15 gives 15/01/2024; on leaving, exit is
    // reported before change. The first today gives a change, the second none (same date), and
    // clear gives a change to the empty mask.
    edit->setDate(QDate(2024, 1, 10));  // the program's own change
    typeIn(QStringLiteral("1001"));     // the same date typed over itself
    QTest::keyClick(edit, Qt::Key_Tab);
    typeIn(QStringLiteral("15"));
    QTest::keyClick(edit, Qt::Key_Tab);
    edit->todayAction()->trigger();
    edit->todayAction()->trigger();     // already today's date
    edit->clearAction()->trigger();
    EXPECT_EQ(events, (QStringList{"exit 10/01/2024", "exit 15/01/2024", "change 15/01/2024",
                                   "change 10/01/2024", "change   /  /    "}));
}

// The exit hook gets the edit as sender. Activating another window takes focus from the edit
// without counting as an exit. Only the Tab away does, once.
TEST_F(DateEditTest, LeavingRunsTheExitHookButAnotherWindowDoesNot)
{
    int exits = 0;
    edit->OnExit = [&](QObject *sender) {
        EXPECT_EQ(sender, edit);
        ++exits;
    };
    typeIn(QStringLiteral("0202"));
    QWidget popup;
    popup.show();
    QApplication::setActiveWindow(&popup);
    EXPECT_EQ(exits, 0);
    popup.hide();
    QApplication::setActiveWindow(window.get());
    edit->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(exits, 1);
}
