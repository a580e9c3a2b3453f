// The platform form's fixed border: the user cannot resize the form, while
// the program grows and shrinks it (a panel shown or hidden).
#include "platform/ui/Form.h"

#include "platform/ui/Application.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

TEST(FormTest, AFixedBorderHoldsTheSizeTheProgramSets)
{
    ui::Application::instance();
    std::unique_ptr<ui::Form> form(ui::Form::create<ui::Form>());
    form->setFixedBorder(true);
    form->setFormSize(QSize(481, 199));
    form->show();
    EXPECT_EQ(form->size(), QSize(481, 199));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());

    // What a user's drag amounts to: the platform keeps the fixed size.
    form->resize(600, 400);
    EXPECT_EQ(form->size(), QSize(481, 199));

    form->setFormHeight(249);
    EXPECT_EQ(form->size(), QSize(481, 249));
    form->setFormHeight(199);
    EXPECT_EQ(form->size(), QSize(481, 199));
    EXPECT_EQ(form->maximumSize(), QSize(481, 199));

    form->setFixedBorder(false);
    form->resize(600, 400);
    EXPECT_EQ(form->size(), QSize(600, 400));
}
