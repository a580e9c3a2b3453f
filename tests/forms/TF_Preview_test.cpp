// The preview window driven with keys and clicks: the report generated once
// when the page field first gets the focus, the page field and the
// pagination buttons, Page Down / Page Up across pages, Ctrl+Home and
// Ctrl+End, the zoom items, printing and closing from the popup menu keys.
#include "forms/TF_Preview.h"

#include "forms/TNumEdit.h"
#include "platform/report/MemoryPipeline.h"
#include "platform/report/PrintDialogSeam.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Application.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using report::Align;
using report::Band;
using report::Element;
using Zoom = report::ReportViewer::ZoomSetting;

// 150 numbered rows of 5 mm on A4 portrait: 56 rows fill a page body of
// 297 - 2 x 6.35 mm, so the report has three pages.
class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::Application::instance();
        for (int i = 1; i <= 150; ++i)
            rows.addRow({db::Variant::fromInteger(i)});
        rep.setPipeline(&rows);
        rep.detail = Band("d", 5);
        rep.detail.add(Element::dbText("v", "V").at(0, 0.5).size(20, 4).align(Align::Right));
        rep.onBeforePrint([this](report::Report &) { ++productions; });
        form = ui::Form::create<TF_Preview>();
        form->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    void TearDown() override
    {
        delete form;
        report::PrintDialogSeam::setHandler({});
        ui::DialogSeam::clearResponder();
    }

    void open()
    {
        form->attachReport(rep);
        form->show();
        QApplication::setActiveWindow(form);
        QApplication::processEvents();
    }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(form->NumEdit1, Qt::Key(k), m); }
    int page() const { return form->ppViewer1->absolutePageNo(); }
    QScrollBar *vbar() const { return form->ppViewer1->verticalScrollBar(); }

    report::MemoryPipeline rows{{"V"}};
    report::Report rep{"preview"};
    int productions = 0;
    TF_Preview *form = nullptr;
};

TEST_F(PreviewTest, GeneratesTheReportOnceWhenThePageFieldFirstGetsTheFocus)
{
    EXPECT_EQ(form->L_Status->text(), QStringLiteral("..."));
    open();
    EXPECT_TRUE(form->NumEdit1->hasFocus());
    EXPECT_TRUE(form->Executed);
    EXPECT_EQ(productions, 1);
    EXPECT_EQ(form->ppViewer1->pageCount(), 3);
    EXPECT_EQ(form->L_Status->text(), QStringLiteral("Página 1 de 3"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Visualização"));
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);

    QTest::keyClick(form->NumEdit1, Qt::Key_Tab);
    EXPECT_TRUE(form->AdrockComboBox1->hasFocus());
    QTest::keyClick(form->AdrockComboBox1, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(form->NumEdit1->hasFocus());
    EXPECT_EQ(productions, 1);
}

TEST_F(PreviewTest, PageFieldAndButtonsMoveThroughThePages)
{
    open();
    QTest::keyClicks(form->NumEdit1, "3");
    key(Qt::Key_Return);
    EXPECT_EQ(page(), 3);
    EXPECT_EQ(form->L_Status->text(), QStringLiteral("Página 3 de 3"));
    QTest::mouseClick(form->SpeedButton4, Qt::LeftButton);
    EXPECT_EQ(page(), 2);
    EXPECT_EQ(form->NumEdit1->Value(), 2);
    QTest::mouseClick(form->SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(form->NumEdit1->Value(), 1);
    QTest::mouseClick(form->SpeedButton6, Qt::LeftButton);
    EXPECT_EQ(form->NumEdit1->Value(), 3);
    QTest::mouseClick(form->SpeedButton4, Qt::LeftButton);
    QTest::mouseClick(form->SpeedButton5, Qt::LeftButton);
    EXPECT_EQ(form->NumEdit1->Value(), 3);
}

TEST_F(PreviewTest, PageDownAtTheBottomGoesToTheTopOfTheNextPageAndBack)
{
    open();
    ASSERT_GT(vbar()->maximum(), 10 * vbar()->singleStep());  // a page is taller than the window
    QTest::keyClicks(form->NumEdit1, "2");
    key(Qt::Key_Return);
    ASSERT_EQ(page(), 2);

    // Within the page: one and ten line increments.
    key(Qt::Key_Down);
    EXPECT_EQ(vbar()->value(), vbar()->singleStep());
    key(Qt::Key_PageDown);
    EXPECT_EQ(vbar()->value(), 11 * vbar()->singleStep());
    EXPECT_EQ(page(), 2);

    key(Qt::Key_End);
    EXPECT_EQ(vbar()->value(), vbar()->maximum());
    key(Qt::Key_PageDown);
    EXPECT_EQ(page(), 3);
    EXPECT_EQ(vbar()->value(), 0);
    EXPECT_EQ(form->NumEdit1->Value(), 3);

    key(Qt::Key_PageUp);
    EXPECT_EQ(page(), 2);
    EXPECT_EQ(vbar()->value(), vbar()->maximum());
}

TEST_F(PreviewTest, CtrlHomeAndEndOnlyWithCtrlAlone)
{
    open();
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(page(), 3);
    key(Qt::Key_End);
    const int bottom = vbar()->value();
    EXPECT_EQ(bottom, vbar()->maximum());
    // Ctrl+Shift+Home acts as Home: top of the same page.
    key(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(page(), 3);
    EXPECT_EQ(vbar()->value(), 0);
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(page(), 1);
}

TEST_F(PreviewTest, ZoomItemsChangeTheViewerAndReturnTheFocusToThePageField)
{
    open();
    EXPECT_EQ(form->AdrockComboBox1->currentText(), QStringLiteral("Largura da Página"));
    EXPECT_EQ(form->ppViewer1->zoomSetting(), Zoom::PageWidth);
    const double pageWidthScale = form->ppViewer1->pixelsPerMm();

    QTest::keyClick(form, Qt::Key_Z, Qt::ControlModifier);  // Zoom1
    ASSERT_TRUE(form->AdrockComboBox1->hasFocus());
    QTest::keyClick(form->AdrockComboBox1, Qt::Key_Down);
    EXPECT_EQ(form->AdrockComboBox1->currentText(), QStringLiteral("Página Inteira"));
    EXPECT_EQ(form->ppViewer1->zoomSetting(), Zoom::WholePage);
    EXPECT_LT(form->ppViewer1->pixelsPerMm(), pageWidthScale);
    EXPECT_TRUE(form->NumEdit1->hasFocus());

    QTest::keyClick(form, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(form->AdrockComboBox1, Qt::Key_End);
    EXPECT_EQ(form->AdrockComboBox1->currentText(), QStringLiteral("150%"));
    EXPECT_EQ(form->ppViewer1->zoomSetting(), Zoom::Percentage);
    EXPECT_EQ(form->ppViewer1->zoomPercentage(), 150);
    EXPECT_TRUE(form->NumEdit1->hasFocus());
    EXPECT_EQ(productions, 1);
}

TEST_F(PreviewTest, AnErrorWhileGeneratingReachesTheExceptionHandlerAndTheWindowStaysOpen)
{
    QStringList shown;
    ui::Application::instance().setExceptionHandler(
        [&](QObject *, const std::exception &e) { shown << QString::fromUtf8(e.what()); });
    rep.onBeforePrint([](report::Report &) { throw std::runtime_error("ORA-03113: end-of-file on communication channel"); });
    open();
    ui::Application::instance().clearExceptionHandler();
    EXPECT_EQ(shown, QStringList{"ORA-03113: end-of-file on communication channel"});
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->Executed);
}

TEST_F(PreviewTest, ExecuteRunsModalPrintsWithCtrlPAndClosesWithEsc)
{
    int dialogs = 0;
    report::PrintDialogSeam::setHandler([&](QPrinter &, int pages, QWidget *) {
        ++dialogs;
        EXPECT_EQ(pages, 3);
        return false;  // cancelled
    });
    bool wasOpen = false;
    ui::DialogSeam::setResponder([&](const ui::DialogRequest &r) {
        EXPECT_EQ(r.kind, ui::DialogRequest::Kind::Form);
        QApplication::processEvents();
        wasOpen = form->isVisible();
        QTest::keyClick(form->NumEdit1, Qt::Key_P, Qt::ControlModifier);
        QTest::keyClick(form->NumEdit1, Qt::Key_Escape);
        return 0;
    });
    form->Execute(rep);
    EXPECT_TRUE(wasOpen);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(productions, 1);
    EXPECT_FALSE(form->isVisible());
}

}  // namespace
