// TNumEdit driven as a user drives it: focus changes, typed keys, clicks.
// The process-wide separators are set to a comma for decimals and a full
// stop for thousands.
#include "forms/TNumEdit.h"

#include "platform/db/FormatSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Clipboard.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>

namespace {

class NumEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::Application::instance();
        // The separators are set on the process-wide settings before the edit is created. Every
        // expected text in these tests depends on them: "1,23" is one and twenty-three hundredths,
        // and "12.345" is twelve thousand three hundred and forty-five shown grouped.
        db::FormatSettings::global().decimalSeparator = QLatin1Char(',');
        db::FormatSettings::global().thousandSeparator = QLatin1Char('.');
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        edit = new TNumEdit(window.get());
        edit->setObjectName(QStringLiteral("NumEdit1"));
        other = new QLineEdit(window.get());
        layout->addWidget(edit);
        layout->addWidget(other);
        window->show();
        // The window must be active for setFocus to give real focus. Without it, the hasFocus
        // checks would fail and the edit would get no focus-in or focus-out events.
        QApplication::setActiveWindow(window.get());
        // The tests start with the focus on the plain line edit, so that focusEdit is a real focus
        // change into the edit and runs its entry handling.
        other->setFocus(Qt::OtherFocusReason);
    }

    void focusEdit() { edit->setFocus(Qt::TabFocusReason); }

    // The window owns both child widgets through Qt parenting. The raw pointers below stay valid
    // until the window is destroyed when the fixture is torn down.
    std::unique_ptr<QWidget> window;
    TNumEdit *edit = nullptr;
    QLineEdit *other = nullptr;
};

// One scripted typing case: the starting text, decimals and caret, the keys to send in order, and
// the text, caret and number of refusal beeps expected afterwards.
struct KeyCase {
    const char *name;
    QString text;
    int decimals;
    int caret;  // -1: whole text selected
    QList<std::pair<int, Qt::KeyboardModifiers>> keys;
    QString expectedText;
    int expectedCaret;  // -1: not checked
    int expectedBeeps;
};

// Shorthand for one key entry of a case, with no modifiers unless given.
std::pair<int, Qt::KeyboardModifiers> k(int key, Qt::KeyboardModifiers m = Qt::NoModifier) { return {key, m}; }

}  // namespace

TEST_F(NumEditTest, KeySequences)
{
    const QList<KeyCase> cases = {
        // A full decimal part keeps its width: the digit replaces the last one.
        {"digit between the decimals", "1,23", 2, 3, {k(Qt::Key_9)}, "1,29", 4, 0},
        {"digit right behind the comma", "1,23", 2, 2, {k(Qt::Key_9)}, "1,92", 3, 0},
        {"digit at the end of a full decimal part", "1,23", 2, 4, {k(Qt::Key_9)}, "1,23", 4, 1},
        {"digit into a short decimal part", "1,2", 2, 3, {k(Qt::Key_9)}, "1,29", 4, 0},
        // The minus key toggles the sign wherever the caret stands.
        {"minus on a positive value", "5", 2, 1, {k(Qt::Key_Minus)}, "-5", 2, 0},
        {"minus with the caret before the digit", "5", 2, 0, {k(Qt::Key_Minus)}, "-5", 1, 0},
        {"minus on a negative value", "-5", 2, 2, {k(Qt::Key_Minus)}, "5", 1, 0},
        {"minus on zero", "0", 2, 1, {k(Qt::Key_Minus)}, "0", 1, 0},
        {"minus replaces a whole selection", "12", 2, -1, {k(Qt::Key_Minus)}, "-", 1, 0},
        {"digits then minus make a negative number", "", 2, 0,
         {k(Qt::Key_4), k(Qt::Key_2), k(Qt::Key_Minus)}, "-42", 3, 0},
        // Nothing may be typed in front of the minus sign.
        {"digit in front of the minus", "-5", 2, 0, {k(Qt::Key_1)}, "-5", 0, 1},
        {"minus in front of the minus", "-5", 2, 0, {k(Qt::Key_Minus)}, "5", 0, 0},
        // The decimal key.
        {"comma jumps behind the existing comma", "1,23", 2, 0, {k(Qt::Key_Comma)}, "1,23", 2, 0},
        {"full stop is the decimal key too", "1,23", 2, 0, {k(Qt::Key_Period)}, "1,23", 2, 0},
        {"comma cuts what would exceed the decimals", "12345", 2, 1, {k(Qt::Key_Comma)}, "1,23", 2, 0},
        {"comma at the end", "12", 2, 2, {k(Qt::Key_Comma)}, "12,", 3, 0},
        {"comma replaces a whole selection", "12", 2, -1, {k(Qt::Key_Comma)}, ",", 1, 0},
        {"comma refused without decimals", "12", 0, 2, {k(Qt::Key_Comma)}, "12", 2, 1},
        {"full stop refused without decimals", "12", 0, 2, {k(Qt::Key_Period)}, "12", 2, 1},
        // The filter.
        {"letter refused", "12", 2, 2, {k(Qt::Key_A)}, "12", 2, 1},
        {"space refused", "12", 2, 2, {k(Qt::Key_Space)}, "12", 2, 1},
        {"Ctrl+Z refused", "12", 2, 2, {k(Qt::Key_Z, Qt::ControlModifier)}, "12", 2, 1},
        // Backspace deletes the digit before the caret, also in a full
        // decimal part, and never beeps there.
        {"backspace inside a full decimal part", "1,23", 2, 3, {k(Qt::Key_Backspace)}, "1,3", 2, 0},
        {"backspace at the end of a full decimal part", "1,23", 2, 4, {k(Qt::Key_Backspace)}, "1,2", 3, 0},
        // Delete is not a typed character: the edit's own handling.
        {"delete key", "123", 2, 0, {k(Qt::Key_Delete)}, "23", 0, 0},
    };

    // All cases run on the same edit and window. Each one enters the edit and leaves it again, so
    // every case starts with a fresh entry.
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The focus enters before the text is set, because entering may reformat or select the
        // text. Setting text and caret afterwards leaves exactly the case's starting state.
        focusEdit();
        edit->setDecimals(static_cast<uint8_t>(c.decimals));
        edit->setText(c.text);
        // A negative caret selects the whole text, as the "replaces a whole selection" cases need:
        // "12" selected, plus the minus key, gives "-".
        if (c.caret < 0)
            edit->selectAll();
        else
            edit->setCursorPosition(c.caret);
        // Beeps are counted as a difference because the counter is process-wide and earlier cases
        // and tests have already added to it.
        const int beeps = ui::beepCount();
        for (const auto &[key, mods] : c.keys)
            QTest::keyClick(edit, static_cast<Qt::Key>(key), mods);
        EXPECT_EQ(edit->text(), c.expectedText);
        if (c.expectedCaret >= 0) {
            EXPECT_EQ(edit->cursorPosition(), c.expectedCaret);
        }
        EXPECT_EQ(ui::beepCount() - beeps, c.expectedBeeps);
        // Leaving between cases makes the next focusEdit a real entry, and any leave handling runs
        // now rather than in the middle of the next case.
        other->setFocus(Qt::OtherFocusReason);
    }
}

TEST_F(NumEditTest, ClipboardKeysAreNotCutByTheDecimalWidth)
{
    focusEdit();
    ui::Clipboard::setText(QStringLiteral("4"));
    edit->setText(QStringLiteral("1,23"));
    // With "1,23" and the caret at 3, the pasted "4" lands between the 2 and the 3, giving "1,243"
    // with three decimals. A typed digit at that spot replaces the last decimal instead (see
    // "1,29" above), so pasting does not apply the width rule.
    edit->setCursorPosition(3);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("1,243"));

    edit->setText(QStringLiteral("1,23"));
    // Selects the two characters from index 2, "23". Copying them must fill the clipboard and
    // leave the text as it was.
    edit->setSelection(2, 2);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ui::Clipboard::text(), QStringLiteral("23"));
    EXPECT_EQ(edit->text(), QStringLiteral("1,23"));
}

TEST(NumEditParse, ParseText)
{
    // ParseText is static and this test has no fixture, so the separators are set here again.
    db::FormatSettings::global().decimalSeparator = QLatin1Char(',');
    db::FormatSettings::global().thousandSeparator = QLatin1Char('.');
    // The cases show how parsing behaves. The full stop is dropped as grouping. Digits after a
    // second comma still count as decimals ("12,3,4" gives 12.34). A trailing minus is ignored.
    // Blanks around the number are ignored. Empty or non-numeric text gives 0 rather than an
    // error.
    const struct {
        QString text;
        double value;
    } cases[] = {
        {"1.234,56", 1234.56}, {"12,3,4", 12.34}, {"-5", -5},   {"5-", 5},      {"", 0},
        {"abc", 0},            {"-0", 0},         {" 7 ", 7},   {"-1.000", -1000}, {",5", 0.5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // EXPECT_DOUBLE_EQ is used because values such as 1234.56 are not exact in binary, so an
        // exact comparison could fail on rounding.
        EXPECT_DOUBLE_EQ(TNumEdit::ParseText(c.text), c.value);
    }
}

TEST_F(NumEditTest, TextEqualToTheComponentNameReadsAsZero)
{
    // SetUp named the edit "NumEdit1". Text equal to that object name is read by Value as zero
    // instead of being parsed.
    edit->setText(QStringLiteral("NumEdit1"));
    EXPECT_EQ(edit->Value(), 0.0);
}

TEST_F(NumEditTest, ShownGroupedWhenUnfocusedAndRawWhileEditing)
{
    edit->setDecimals(0);
    // The edit is not focused here, so the painted text (grouped) and the raw text differ.
    edit->setValue(12345);
    EXPECT_EQ(edit->paintedText(), QStringLiteral("12.345"));
    focusEdit();
    EXPECT_EQ(edit->text(), QStringLiteral("12345"));
    // Entering the edit drops the grouping from the text and selects all of it.
    EXPECT_EQ(edit->selectedText(), QStringLiteral("12345"));  // selected on entry

    other->setFocus(Qt::OtherFocusReason);
    edit->setDecimals(2);
    // With two decimals, -1234567.891 rounds to "-1234567,89" in the raw text. The painted form
    // puts a full stop every three digits to the left of the comma: "-1.234.567,89".
    edit->setValue(-1234567.891);
    EXPECT_EQ(edit->text(), QStringLiteral("-1234567,89"));
    EXPECT_EQ(edit->paintedText(), QStringLiteral("-1.234.567,89"));
    // With separators off, the painted text equals the raw text.
    edit->setShowSeparator(false);
    EXPECT_EQ(edit->paintedText(), QStringLiteral("-1234567,89"));
}

TEST_F(NumEditTest, EnteringReformatsTheTextWithTheDecimals)
{
    // Entry parses "1.234,5" as 1234.5 and rewrites it ungrouped and padded to the default two
    // decimals, giving "1234,50".
    edit->setText(QStringLiteral("1.234,5"));
    focusEdit();
    EXPECT_EQ(edit->text(), QStringLiteral("1234,50"));
    // Writing Decimals re-rounds the text.
    edit->setText(QStringLiteral("1,26"));
    // "1,26" at one decimal becomes "1,3", so lowering the decimals rounds rather than cuts.
    edit->setDecimals(1);
    EXPECT_EQ(edit->text(), QStringLiteral("1,3"));
}

TEST_F(NumEditTest, RangeKeepsTheFocusAndSkipsOnExit)
{
    int exits = 0;
    int outOfRange = 0;
    edit->OnExit = [&](QObject *) { ++exits; };
    edit->setMinValue(10);
    edit->setMaxValue(20);

    focusEdit();
    edit->setText(QStringLiteral("25"));
    const int beeps = ui::beepCount();
    // Leaving with 25 outside 10 to 20 is refused. The focus stays, OnExit is not called, there is
    // one beep, the value is kept, and the whole text is selected for correction.
    other->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(ui::beepCount() - beeps, 1);
    EXPECT_EQ(edit->Value(), 25.0);
    EXPECT_EQ(edit->selectedText(), edit->text());

    // Once OnOutOfRange is set, a refused leave calls it with the edit as sender.
    edit->OnOutOfRange = [&](QObject *sender) {
        EXPECT_EQ(sender, edit);
        ++outOfRange;
    };
    other->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(outOfRange, 1);

    edit->setText(QStringLiteral("20"));  // both ends belong to the range
    // 20 is accepted, so the focus moves and OnExit runs for the first time.
    other->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(exits, 1);

    edit->setMinValue(0);
    edit->setMaxValue(0);  // range off
    focusEdit();
    edit->setText(QStringLiteral("-999"));
    // With the range off, even -999 leaves without refusal, and OnExit runs a second time.
    other->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(exits, 2);
}

TEST_F(NumEditTest, FirstClickSelectsAllLaterClicksPlaceTheCaret)
{
    // 1.5 with the default two decimals shows as "1,50". That is the text the first click must
    // select.
    edit->setValue(1.5);
    // The first click goes near the left edge, at mid-height, on an edit that does not yet have
    // the focus.
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(4, edit->height() / 2));
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("1,50"));
    // The second click lands on an edit that already has the focus. It places the caret and so
    // clears the selection.
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(edit->width() - 4, edit->height() / 2));
    EXPECT_FALSE(edit->hasSelectedText());
}

TEST_F(NumEditTest, OnKeyPressMayChangeOrCancelTheKey)
{
    // OnKeyPress gets the character by reference. Replacing it changes what is typed, and a null
    // QChar cancels it. Typing "123" gives 7 for the 1, nothing for the 2 and the 3 unchanged:
    // "73".
    edit->OnKeyPress = [](QObject *, QChar &key) {
        if (key == QLatin1Char('1'))
            key = QLatin1Char('7');
        else if (key == QLatin1Char('2'))
            key = QChar();
    };
    focusEdit();
    edit->setText(QString());
    QTest::keyClicks(edit, QStringLiteral("123"));
    EXPECT_EQ(edit->text(), QStringLiteral("73"));

    // A handler that raises: the error goes to the exception handler and
    // the key is dropped.
    QStringList errors;
    // The handler writes into errors by reference. It is cleared right after the typing, before
    // errors goes out of scope, and later tests again see the default handling.
    ui::Application::instance().setExceptionHandler(
        [&](QObject *, const std::exception &e) { errors << QString::fromUtf8(e.what()); });
    edit->OnKeyPress = [](QObject *, QChar &key) {
        if (key == QLatin1Char('5'))
            throw std::runtime_error("tecla recusada");
    };
    QTest::keyClicks(edit, QStringLiteral("54"));
    ui::Application::instance().clearExceptionHandler();
    // The "5" raised and was dropped, and the "4" was typed after the "73" from before.
    EXPECT_EQ(edit->text(), QStringLiteral("734"));
    EXPECT_EQ(errors, QStringList{QStringLiteral("tecla recusada")});
}

TEST_F(NumEditTest, OnKeyDownSeesEveryKeyFirstAlsoWhenReadOnly)
{
    QStringList seen;
    // The handler captures swallowed by reference, so changing it later changes which key the
    // handler cancels.
    int swallowed = Qt::Key_F3;
    // OnKeyDown gets the key code by reference, plus the modifiers. Setting the key to 0 swallows
    // it before the edit acts on it.
    edit->OnKeyDown = [&](QObject *sender, int &key, Qt::KeyboardModifiers shift) {
        EXPECT_EQ(sender, edit);
        if (key == Qt::Key_Shift)
            return;  // the Shift key itself, pressed before F3
        // QKeySequence names the key, for example "F3" or "Left". "+shift" is added when Shift is
        // held, so F3 and Shift+F3 appear as separate entries.
        seen << QStringLiteral("%1%2").arg(QKeySequence(key).toString(),
                                           shift & Qt::ShiftModifier ? QStringLiteral("+shift") : QString());
        if (key == swallowed)
            key = 0;
    };
    focusEdit();
    edit->setText(QStringLiteral("12"));
    edit->setCursorPosition(2);
    QTest::keyClick(edit, Qt::Key_F3);
    QTest::keyClick(edit, Qt::Key_F3, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_3);
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Non-character keys such as the arrows and Backspace also reach OnKeyDown, in the order they
    // were pressed.
    EXPECT_EQ(seen, (QStringList{"F3", "F3+shift", "3", "Left", "Backspace"}));
    // The digit was typed, the caret moved left of it and Backspace took
    // the 2; the F3 presses left the text alone.
    EXPECT_EQ(edit->text(), QStringLiteral("13"));

    // Swallowing a digit keeps it out of the text.
    swallowed = Qt::Key_5;
    QTest::keyClick(edit, Qt::Key_5);
    EXPECT_EQ(edit->text(), QStringLiteral("13"));

    // A read-only control types nothing, but its key-down handler still runs.
    edit->setReadOnly(true);
    seen.clear();
    // Both keys are still reported to the handler while the edit is read-only.
    QTest::keyClick(edit, Qt::Key_F3);
    QTest::keyClick(edit, Qt::Key_7);
    EXPECT_EQ(seen, (QStringList{"F3", "7"}));
    EXPECT_EQ(edit->text(), QStringLiteral("13"));

    // A handler that raises ends the key: the error is shown, the key dropped.
    QStringList errors;
    ui::Application::instance().setExceptionHandler(
        [&](QObject *, const std::exception &e) { errors << QString::fromUtf8(e.what()); });
    edit->setReadOnly(false);
    // This handler replaces the earlier one entirely, so no key is swallowed from here on. Only
    // the 9 raises.
    edit->OnKeyDown = [](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_9)
            throw std::runtime_error("consulta falhou");
    };
    QTest::keyClick(edit, Qt::Key_9);
    ui::Application::instance().clearExceptionHandler();
    // The 9 was dropped, so the text is still the "13" from before.
    EXPECT_EQ(edit->text(), QStringLiteral("13"));
    EXPECT_EQ(errors, QStringList{QStringLiteral("consulta falhou")});
}

TEST_F(NumEditTest, AControlThatTakesTheFocusBackWhileLeftLeavesTheNextOneUntouched)
{
    // Two code fields; the first refuses to be left once, as a code check
    // that puts the focus back does.
    auto *next = new TNumEdit(window.get());
    next->setObjectName(QStringLiteral("NumEdit2"));
    window->layout()->addWidget(next);
    // The window is already shown, so the new child must be shown itself before it can take the
    // focus.
    next->show();
    // Tab from the edit under test goes to the new field.
    QWidget::setTabOrder(edit, next);
    QStringList exits;
    bool refuse = true;
    // std::exchange returns refuse and sets it to false, so only the first OnExit puts the focus
    // back.
    edit->OnExit = [&](QObject *) {
        exits << QStringLiteral("NumEdit1");
        if (std::exchange(refuse, false))
            edit->setFocus();
    };
    next->OnExit = [&](QObject *) { exits << QStringLiteral("NumEdit2"); };
    focusEdit();
    // The first Tab is taken back by OnExit. The focus ends on the edit, and the second field
    // records no exit.
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(exits, QStringList{"NumEdit1"});
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    QTest::keyClick(next, Qt::Key_Tab);
    // "NumEdit2" appears once, for its own Tab. Being skipped over on the refused first leave did
    // not count as leaving it.
    EXPECT_EQ(exits, (QStringList{"NumEdit1", "NumEdit1", "NumEdit2"}));
}

namespace {
// Horizontal extent of the dark (text) pixels of the control's picture.
std::pair<int, int> inkColumns(QWidget *w)
{
    // grab renders the widget into an image. Three rows at the top and bottom are skipped so that
    // the frame does not count as ink, and a gray level below 100 counts as text.
    const QImage image = w->grab().toImage();
    int first = -1, last = -1;
    // Scanning goes column by column, and the inner loop stops at the first dark pixel of a
    // column. So first is the leftmost inked column and last the rightmost; both stay -1 when no
    // dark pixel is found.
    for (int x = 0; x < image.width(); ++x)
        for (int y = 3; y < image.height() - 3; ++y)
            if (qGray(image.pixel(x, y)) < 100) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}
}  // namespace

TEST_F(NumEditTest, AlignmentPlacesThePaintedText)
{
    // A width of 200 pixels puts the three alignments far enough apart to tell them apart by pixel
    // columns.
    edit->resize(200, edit->height());
    edit->setValue(5);
    // The events are processed so that the resize and the new value are laid out and painted
    // before the first grab.
    QApplication::processEvents();
    const auto right = inkColumns(edit);  // the default
    edit->setAlignment(TAlignment::taLeftJustify);
    const auto left = inkColumns(edit);
    edit->setAlignment(TAlignment::taCenter);
    const auto centre = inkColumns(edit);
    // Without ink the columns are -1, which would make every check below meaningless, so the test
    // stops here.
    ASSERT_GE(left.first, 0);
    // "5,00" is about 25 pixels wide in a 200-pixel control.
    EXPECT_LT(left.first, 20);
    EXPECT_LT(left.second, 50);
    EXPECT_GT(right.first, 150);
    EXPECT_GT(right.second, 180);
    // The middle of the centred ink should lie within 10 pixels of 100, the middle of the
    // 200-pixel control.
    const int middle = (centre.first + centre.second) / 2;
    EXPECT_NEAR(middle, 100, 10);
}

TEST_F(NumEditTest, TypingStopsWhenTheTextFillsTheVisibleWidth)
{
    edit->setFixedWidth(60);
    edit->setDecimals(0);
    focusEdit();
    edit->setText(QString());
    // Twenty digits cannot fit in 60 pixels. The count stays between 3 and 19, and the prefix
    // check shows that typing stopped at one point rather than skipping digits in between.
    QTest::keyClicks(edit, QStringLiteral("12345678901234567890"));
    const int typed = static_cast<int>(edit->text().size());
    EXPECT_GT(typed, 2);
    EXPECT_LT(typed, 20);
    EXPECT_TRUE(QStringLiteral("12345678901234567890").startsWith(edit->text()));
    // Replacing the whole selection still works in a full field.
    edit->selectAll();
    // With the whole text selected, a digit replaces it even though the field is full.
    QTest::keyClick(edit, Qt::Key_7);
    EXPECT_EQ(edit->text(), QStringLiteral("7"));
}
