// The radio group driven as a user drives it: items in columns with their
// values, the change event on a click, on the arrow keys and on a
// programmatic change of the index (and not when nothing changes), one tab
// stop for the group.
#include "platform/ui/RadioGroup.h"

#include "platform/ui/Application.h"

#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// Line edits before and after the group test its tab stop. Of the three items in two columns, the
// third has no value. setItemIndex(0) runs before OnChange is assigned, so the initial selection
// is not recorded in changes.
class RadioGroupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::Application::instance();
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        before = new QLineEdit(window.get());
        group = new ui::RadioGroup(QStringLiteral("Opção"), window.get());
        group->setObjectName(QStringLiteral("rdgTipoRel"));
        group->setColumns(2);
        group->addItem(QStringLiteral("Analítico"), QStringLiteral("A"));
        group->addItem(QStringLiteral("Sintético"), QStringLiteral("S"));
        group->addItem(QStringLiteral("Sintético por Cliente"));
        after = new QLineEdit(window.get());
        layout->addWidget(before);
        layout->addWidget(group);
        layout->addWidget(after);
        group->setItemIndex(0);
        // Each change event appends the index the group holds at that moment, so changes lists
        // every index the event reported.
        group->OnChange = [this](QObject *sender) {
            EXPECT_EQ(sender, group);
            changes << group->ItemIndex();
        };
        window->show();
        QApplication::setActiveWindow(window.get());
    }

    std::unique_ptr<QWidget> window;
    QLineEdit *before = nullptr;
    QLineEdit *after = nullptr;
    ui::RadioGroup *group = nullptr;
    QList<int> changes;
};

}  // namespace

// Items fill two columns row by row: item 1 sits at row 0, column 1 and item 2 at row 1, column 0.
// Each item is named after the group with its index appended. value(2) is invalid because that
// item was added without a value.
TEST_F(RadioGroupTest, ItemsFillTheColumnsRowByRowAndCarryTheirValues)
{
    EXPECT_EQ(group->title(), QStringLiteral("Opção"));
    EXPECT_EQ(group->count(), 3);
    const QGridLayout *grid = group->grid();
    int row = -1, column = -1, span = 0;
    // span receives both the row and the column span; only the position is compared.
    grid->getItemPosition(grid->indexOf(group->item(1)), &row, &column, &span, &span);
    EXPECT_EQ(std::make_pair(row, column), std::make_pair(0, 1));
    grid->getItemPosition(grid->indexOf(group->item(2)), &row, &column, &span, &span);
    EXPECT_EQ(std::make_pair(row, column), std::make_pair(1, 0));
    EXPECT_EQ(group->item(2)->objectName(), QStringLiteral("rdgTipoRel_2"));
    EXPECT_EQ(group->Value(), QVariant(QStringLiteral("A")));
    EXPECT_EQ(group->value(1), QVariant(QStringLiteral("S")));
    EXPECT_FALSE(group->value(2).isValid());
}

TEST_F(RadioGroupTest, UserAndProgramChangesFireTheEventOnce)
{
    QTest::mouseClick(group->item(1), Qt::LeftButton);
    EXPECT_EQ(group->ItemIndex(), 1);
    // Clicking the checked item again changes nothing.
    QTest::mouseClick(group->item(1), Qt::LeftButton);
    group->setItemIndex(2);
    group->setItemIndex(2);
    group->setItemIndex(0);
    // Three events, not five: the second click on the already checked item 1 and the repeated
    // setItemIndex(2) change nothing and fire nothing.
    EXPECT_EQ(changes, (QList<int>{1, 2, 0}));
    EXPECT_TRUE(group->item(0)->isChecked());
    EXPECT_FALSE(group->item(2)->isChecked());

    // No item checked: the index is -1 and the event fires.
    group->setItemIndex(-1);
    EXPECT_EQ(group->ItemIndex(), -1);
    EXPECT_FALSE(group->item(0)->isChecked());
    EXPECT_EQ(changes, (QList<int>{1, 2, 0, -1}));
    EXPECT_FALSE(group->Value().isValid());
}

// Tab from the line edit lands on the checked item (1), not on the first. Down from row 0, column
// 1 reaches item 2, checks it and fires the event once.
TEST_F(RadioGroupTest, TheGroupIsOneTabStopAndTheArrowKeysPickAnItem)
{
    group->setItemIndex(1);
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(group->item(1)->hasFocus());
    // Clearing here means only the arrow-key change is counted.
    changes.clear();
    // From "Sintético" (first row, second column) down-left is the only
    // item below.
    QTest::keyClick(group->item(1), Qt::Key_Down);
    EXPECT_EQ(group->ItemIndex(), 2);
    EXPECT_TRUE(group->item(2)->hasFocus());
    EXPECT_EQ(changes, QList<int>{2});
    // Tab leaves the group from the checked item.
    QTest::keyClick(group->item(2), Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    // Backtab returns to the group on its checked item, now item 2.
    QTest::keyClick(after, Qt::Key_Backtab);
    EXPECT_TRUE(group->item(2)->hasFocus());
}

// The exception thrown by OnChange goes to the application's handler with the group as sender, and
// does not escape mouseClick. The click's index change to 2 remains.
TEST_F(RadioGroupTest, AnErrorInTheChangeHandlerIsShownAndTheIndexStays)
{
    QStringList errors;
    ui::Application::instance().setExceptionHandler(
        [&](QObject *sender, const std::exception &e) {
            EXPECT_EQ(sender, group);
            errors << QString::fromUtf8(e.what());
        });
    group->OnChange = [](QObject *) { throw std::runtime_error("Moeda nacional não encontrada"); };
    QTest::mouseClick(group->item(2), Qt::LeftButton);
    // The handler captures this test's locals, so it is removed before they go out of scope.
    ui::Application::instance().clearExceptionHandler();
    EXPECT_EQ(errors, QStringList{QStringLiteral("Moeda nacional não encontrada")});
    EXPECT_EQ(group->ItemIndex(), 2);
}
