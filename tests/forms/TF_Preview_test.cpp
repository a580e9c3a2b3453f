// The preview window driven with keys and clicks: the report generated once
// when the page field first gets the focus, the page field and the
// pagination buttons, Page Down / Page Up across pages, Ctrl+Home and
// Ctrl+End, the zoom items, printing and closing from the popup menu keys;
// and a long report, whose first page shows while the rest is laid out:
// turning pages, printing and closing while it is; beyond the original
// window, Ctrl+F finding text in the pages and the panel of groups.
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
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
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

    // 3000 rows: 54 pages of 56 rows (the last with 24).
    void longReport()
    {
        for (int i = 151; i <= 3000; ++i)
            rows.addRow({db::Variant::fromInteger(i)});
    }
    // Runs act as a user's input would run: from the event queue, which the
    // viewer only empties between pages, once the first page is out.  The
    // dialog generates from inside show(), before the window manager has
    // activated the window; offscreen, the test activates it (shortcuts
    // such as Esc need an active window).
    void whileGenerating(std::function<void()> act)
    {
        QObject::connect(form->ppViewer1, &report::ReportViewer::statusChanged, form, [this, act, armed = true]() mutable {
            if (armed && form->ppViewer1->status().startsWith(QStringLiteral("Gerando página"))) {
                armed = false;
                QTimer::singleShot(0, form, [this, act]() {
                    QApplication::setActiveWindow(form);
                    act();
                });
            }
        });
    }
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

TEST_F(PreviewTest, ShowsTheFirstPageAndThePagesDoneWhileTheRestIsLaidOut)
{
    longReport();
    bool generating = false;
    int shown = 0, laidOut = 0;
    QString status;
    whileGenerating([&]() {
        generating = form->ppViewer1->isGenerating();
        shown = page();
        laidOut = form->ppViewer1->pageCount();
        status = form->L_Status->text();
    });
    QStringList statuses;
    QObject::connect(form->ppViewer1, &report::ReportViewer::statusChanged, form,
                     [&]() { statuses << form->ppViewer1->status(); });
    open();
    EXPECT_TRUE(generating);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(form->NumEdit1->Value(), 1);
    EXPECT_EQ(laidOut, 1);
    EXPECT_EQ(status, QStringLiteral("Gerando página 1..."));
    // Every status while generating counts pages laid out, never back.
    ASSERT_GE(statuses.size(), 3);
    EXPECT_EQ(statuses.front(), QStringLiteral("Gerando o relatório..."));
    const QRegularExpression counting(QStringLiteral("^Gerando página (\\d+)\\.\\.\\.$"));
    int last = 0;
    for (const QString &st : statuses.mid(1, statuses.size() - 2)) {
        const QRegularExpressionMatch m = counting.match(st);
        ASSERT_TRUE(m.hasMatch()) << st.toStdString();
        EXPECT_GT(m.captured(1).toInt(), last);
        last = m.captured(1).toInt();
    }
    EXPECT_LE(last, 54);
    EXPECT_EQ(form->L_Status->text(), QStringLiteral("Página 1 de 54"));
    EXPECT_EQ(form->ppViewer1->pageCount(), 54);
    EXPECT_EQ(productions, 1);
}

// Asking for a page that is not laid out yet: the viewer stays where it is
// and goes there when the page arrives; the last page is known only once
// the production has ended.
TEST_F(PreviewTest, TurningToAPageNotLaidOutYetGoesThereWhenItArrives)
{
    struct Case {
        const char *name;
        std::function<void()> turn;
        int landsOn;
        bool beforeTheEnd;  // lands while the production still runs
    };
    const Case cases[] = {
        {"page 40 typed in the page field",
         [this]() {
             key(Qt::Key_Backspace);  // the 1 shown
             QTest::keyClicks(form->NumEdit1, "40");
             key(Qt::Key_Return);
         },
         40, true},
        {"Ctrl+End", [this]() { key(Qt::Key_End, Qt::ControlModifier); }, 54, false},
        {"last page button", [this]() { QTest::mouseClick(form->SpeedButton6, Qt::LeftButton); }, 54, false},
    };
    longReport();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        delete form;
        form = ui::Form::create<TF_Preview>();
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        int pageAfterAsking = 0;
        whileGenerating([&]() {
            c.turn();
            pageAfterAsking = page();
        });
        bool landedWhileGenerating = false;
        int laidOutWhenLanded = 0;
        QObject::connect(form->ppViewer1, &report::ReportViewer::pageChanged, form, [&]() {
            if (page() == c.landsOn) {
                landedWhileGenerating = form->ppViewer1->isGenerating();
                laidOutWhenLanded = form->ppViewer1->pageCount();
            }
        });
        open();
        EXPECT_EQ(pageAfterAsking, 1);
        EXPECT_EQ(landedWhileGenerating, c.beforeTheEnd);
        EXPECT_EQ(laidOutWhenLanded, c.landsOn);
        EXPECT_EQ(page(), c.landsOn);
        EXPECT_EQ(form->NumEdit1->Value(), c.landsOn);
        EXPECT_EQ(form->L_Status->text(), QStringLiteral("Página %1 de 54").arg(c.landsOn));
    }
}

// Generating again, printing and turning pages while the report is laid
// out: the running production goes on undisturbed, printing waits for it
// and prints every page.
TEST_F(PreviewTest, PrintingAndGeneratingAgainWhileGeneratingWaitForTheProduction)
{
    longReport();
    int dialogs = 0, pagesOffered = 0;
    report::PrintDialogSeam::setHandler([&](QPrinter &, int pages, QWidget *) {
        ++dialogs;
        pagesOffered = pages;
        return false;
    });
    int dialogsWhileGenerating = -1;
    whileGenerating([&]() {
        form->ppViewer1->generate();  // already generating: nothing
        QTest::keyClick(form->NumEdit1, Qt::Key_P, Qt::ControlModifier);
        QTest::mouseClick(form->SpeedButton5, Qt::LeftButton);  // page 2, not there yet
        dialogsWhileGenerating = dialogs;
    });
    open();
    EXPECT_EQ(dialogsWhileGenerating, 0);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(pagesOffered, 54);
    EXPECT_EQ(productions, 1);
    EXPECT_EQ(page(), 2);
    // The spool is whole: page 54 begins with row 53 x 56 + 1.
    ASSERT_EQ(form->ppViewer1->pageCount(), 54);
    EXPECT_EQ(form->ppViewer1->pages().page(54).items.front().text, QStringLiteral("2969"));
    EXPECT_EQ(form->ppViewer1->pages().page(1).items.front().text, QStringLiteral("1"));
}

// Esc, Sair and the window's close box while the report is laid out: the
// production stops, the window closes once it has, and no error reaches
// the user.  The real modal loop runs (no dialog seam): the report is laid
// out from inside the dialog's show(), before that loop starts, and the
// close must still end it.
class ClosingWhileGenerating : public PreviewTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(ClosingWhileGenerating, CancelsAndClosesWithoutAnError)
{
    longReport();
    int detailRows = 0;
    rep.detail.onBeforePrint([&](Band &) { ++detailRows; });
    QStringList errors;
    ui::Application::instance().setExceptionHandler(
        [&](QObject *, const std::exception &e) { errors << QString::fromUtf8(e.what()); });
    const QString how = QString::fromLatin1(GetParam());
    bool openWhenAsked = false;
    whileGenerating([&]() {
        if (how == "Esc")
            QTest::keyClick(form->NumEdit1, Qt::Key_Escape);
        else if (how == "Sair")
            QTest::mouseClick(form->B_Sair, Qt::LeftButton);
        else
            form->windowHandle()->close();  // what the close box sends
        openWhenAsked = form->isVisible();
    });
    // Should the close never end the modal loop, end it rather than hang:
    // done() ends it only from a shown window.
    bool endedByTheTest = false;
    QTimer::singleShot(20000, form, [&]() {
        endedByTheTest = true;
        form->show();
        form->done(0);
    });
    form->Execute(rep);
    ui::Application::instance().clearExceptionHandler();
    EXPECT_FALSE(endedByTheTest);
    EXPECT_TRUE(openWhenAsked);  // closing waits for the production to stop
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(productions, 1);
    EXPECT_LT(detailRows, 3000);
    EXPECT_FALSE(form->ppViewer1->isGenerating());
    EXPECT_EQ(form->ppViewer1->pageCount(), 0);
    EXPECT_FALSE(form->Executed);
}

INSTANTIATE_TEST_SUITE_P(Preview, ClosingWhileGenerating, ::testing::Values("Esc", "Sair", "CloseBox"));

}  // namespace

namespace {

// Ctrl+F opens the find bar; Enter finds the next occurrence, Shift+Enter
// the previous one, going round the report's end; the page turns to the
// match, which is highlighted in view; Esc closes the bar, not the window.
TEST_F(PreviewTest, CtrlFFindsAFigureOnPage3AndGoesBackAndRound)
{
    open();
    EXPECT_FALSE(form->PanelLocalizar->isVisible());
    QTest::keyClick(form->NumEdit1, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(form->PanelLocalizar->isVisible());
    ASSERT_TRUE(form->E_Localizar->hasFocus());

    // "13" prints in row 13 (page 1: rows 1-56), then in rows 113 and 130
    // to 139 (page 3: rows 113-150); page 2 (rows 57-112) has none.
    const auto match = [&]() {
        const auto &m = form->ppViewer1->match();
        return form->ppViewer1->pages().page(m.page).items.at(size_t(m.item)).text;
    };
    QTest::keyClicks(form->E_Localizar, "13");
    QTest::keyClick(form->E_Localizar, Qt::Key_Return);
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(match(), QStringLiteral("13"));
    QTest::keyClick(form->E_Localizar, Qt::Key_Return);
    EXPECT_EQ(page(), 3);
    EXPECT_EQ(form->NumEdit1->Value(), 3);
    EXPECT_EQ(match(), QStringLiteral("113"));
    // The highlight covers the "13" of "113" and is scrolled into view.
    const QRectF box = form->ppViewer1->matchRect();
    EXPECT_EQ(form->ppViewer1->match().start, 1);
    EXPECT_GT(box.width(), 0);
    const double scale = form->ppViewer1->pixelsPerMm();
    const double top = form->ppViewer1->deadSpace() + box.top() * scale - vbar()->value();
    EXPECT_GE(top, 0);
    EXPECT_LE(top + box.height() * scale, form->ppViewer1->viewport()->height());
    EXPECT_TRUE(form->E_Localizar->hasFocus());

    // Back to row 13, then back round the start to the last, row 139.
    QTest::keyClick(form->E_Localizar, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(match(), QStringLiteral("13"));
    EXPECT_EQ(page(), 1);
    QTest::keyClick(form->E_Localizar, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(match(), QStringLiteral("139"));
    EXPECT_EQ(page(), 3);
    // F3 and the bar's button go on forwards, round the end to row 13.
    QTest::keyClick(form->E_Localizar, Qt::Key_F3);
    EXPECT_EQ(match(), QStringLiteral("13"));
    QTest::mouseClick(form->B_LocalizarProxima, Qt::LeftButton);
    EXPECT_EQ(match(), QStringLiteral("113"));

    // A text that is nowhere: said on the status line, nothing highlighted.
    form->E_Localizar->selectAll();
    QTest::keyClicks(form->E_Localizar, "9999");
    QTest::keyClick(form->E_Localizar, Qt::Key_Return);
    EXPECT_EQ(form->L_Status->text(), QStringLiteral("Texto não encontrado: \"9999\""));
    EXPECT_EQ(form->ppViewer1->match().page, 0);
    EXPECT_EQ(page(), 3);

    QTest::keyClick(form->E_Localizar, Qt::Key_Escape);
    EXPECT_FALSE(form->PanelLocalizar->isVisible());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->NumEdit1->hasFocus());
    EXPECT_EQ(productions, 1);
}

// The groups marked for the outline are listed at the left, nested; a
// click shows the group's first band at the top of the window.  A report
// without any has no panel.
TEST_F(PreviewTest, TheGroupPanelListsTheGroupsAndGoesToTheOneClicked)
{
    open();
    EXPECT_FALSE(form->TV_Grupos->isVisible());
    form->close();

    // Day D1: rows 1-60, D2: rows 61-150; agent 1 and 2 in each half of a day.
    report::MemoryPipeline grouped({"DAY", "AGENT", "V"});
    for (int i = 1; i <= 150; ++i)
        grouped.addRow({db::Variant::fromUString(i <= 60 ? "D1" : "D2"),
                        db::Variant::fromUString((i <= 30 || (i > 60 && i <= 105)) ? "1" : "2"),
                        db::Variant::fromInteger(i)});
    report::Report r("grupos");
    r.setPipeline(&grouped);
    report::Group &day = r.addGroup(report::Group("gDay", "DAY"));
    day.outline = true;
    day.header = Band("hDay", 5);
    day.header.add(Element::label("lDay", "Dia").at(0, 0.5).size(20, 4))
        .add(Element::dbText("tDay", "DAY").at(20, 0.5).size(20, 4));
    report::Group &agent = r.addGroup(report::Group("gAgent", "AGENT"));
    agent.outline = true;
    agent.outlineElements = {"lAgent", "tAgent"};
    agent.header = Band("hAgent", 5);
    agent.header.add(Element::label("lAgent", "Agente").at(0, 0.5).size(20, 4))
        .add(Element::dbText("tAgent", "AGENT").at(20, 0.5).size(20, 4));
    r.detail = rep.detail;
    // The window goes back to the fixture's report before this one ends.
    struct Reattach {
        TF_Preview *form;
        report::Report &back;
        ~Reattach() { form->attachReport(back); }
    } reattach{form, rep};
    form->attachReport(r);
    form->show();
    QApplication::setActiveWindow(form);
    QApplication::processEvents();
    ASSERT_TRUE(form->TV_Grupos->isVisible());
    ASSERT_EQ(form->TV_Grupos->topLevelItemCount(), 2);
    QTreeWidgetItem *d2 = form->TV_Grupos->topLevelItem(1);
    EXPECT_EQ(d2->text(0), QStringLiteral("D2"));
    ASSERT_EQ(d2->childCount(), 2);
    EXPECT_EQ(d2->child(0)->text(0), QStringLiteral("Agente 1"));
    EXPECT_EQ(d2->child(1)->text(0), QStringLiteral("Agente 2"));

    // Page 1 holds 56 bands of 5 mm (284.3 mm): the two headers, rows 1-30,
    // agent 2's header and rows 31-53; page 2 rows 54-60, then D2 at
    // 6.35 + 7 x 5 = 41.35 mm from the top.
    form->TV_Grupos->scrollToItem(d2);
    QTest::mouseClick(form->TV_Grupos->viewport(), Qt::LeftButton, {}, form->TV_Grupos->visualItemRect(d2).center());
    EXPECT_EQ(page(), 2);
    EXPECT_EQ(form->NumEdit1->Value(), 2);
    const int wanted = int(std::lround(form->ppViewer1->deadSpace() + 41.35 * form->ppViewer1->pixelsPerMm()));
    EXPECT_EQ(vbar()->value(), std::min(wanted, vbar()->maximum()));
    EXPECT_GT(vbar()->value(), 0);
    form->close();
}

}  // namespace
