// The report form base: handlers swapped at creation, the guard against a
// second click and its reset after an error, focus released before a run,
// and the texts of the three languages (message dialogs included).
#include "forms/TF_Preview.h"
#include "forms/TF_Print_Form5.h"
#include "sales_results/form/TF_RDemonstrativoResultadoVendaFaturamento.h"
#include "tests/forms/FormControls.h"

#include "platform/ui/Application.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/report/MemoryPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// A report form that binds one handler to both buttons, as the sales-results
// form does.
class ReportForm : public TF_Print_Form5 {
public:
    // The FormControls are placed in clientArea(), which belongs to the base form, so they are
    // built after the TF_Print_Form5 base constructor has run; the member-initialiser order makes
    // sure of this.
    explicit ReportForm(ui::LangDispatcher *dispatcher) : TF_Print_Form5(nullptr, dispatcher), controls(clientArea())
    {
        resize(480, 420);
        // One callable serves both buttons. The sender argument is the only thing that tells them
        // apart, and run() logs its objectName.
        B_Visualiza->onClick = [this](QObject *sender) { run(sender); };
        B_Imprime->onClick = B_Visualiza->onClick;
    }
    FormControls controls;
    // Optional hook that a test sets to act inside a run: clicking again, throwing or aborting.
    // When it is empty, a run only writes its log line.
    std::function<void(QObject *)> onRun;
    // One "run <button> guarded|unguarded" entry per run, plus any entries a test adds itself,
    // such as "exit". Tests compare it whole, so order and count both matter.
    QStringList log;

private:
    void run(QObject *sender)
    {
        // BotaoClicado is read while the handler is already running. "guarded" therefore shows
        // that the click reached run() through the base's guarded path with the flag set, not as a
        // direct call.
        log << QStringLiteral("run %1 %2").arg(sender->objectName()).arg(BotaoClicado ? "guarded" : "unguarded");
        if (onRun)
            onRun(sender);
    }
};

class PrintFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Exceptions that escape a click handler are caught by the application and land here as
        // text. Tests can then assert on them, and no error box blocks the run.
        ui::Application::instance().setExceptionHandler(
            [this](QObject *, const std::exception &e) { errors << QString::fromUtf8(e.what()); });
        // Every dialog is recorded and answered mrOk at once, so no modal window waits for a user.
        // Tests that need other answers install their own responder.
        ui::DialogSeam::setResponder([this](const ui::DialogRequest &r) {
            requests.push_back(r);
            return ui::mrOk;
        });
        // The form is built through ui::Form::create, not plain new, so the base's creation-time
        // handler setup runs as it does in the program.
        form.reset(ui::Form::create<ReportForm>(&dispatcher));
        form->show();
        // The form is made the active window so that mouse clicks and keyboard focus reach it. The
        // focus test depends on activeControl() being this form's.
        QApplication::setActiveWindow(form.get());
    }
    void TearDown() override
    {
        // The form is destroyed first, so anything it shows or raises while closing still goes to
        // this fixture's responder and handler.
        form.reset();
        ui::DialogSeam::clearResponder();
        ui::Application::instance().clearExceptionHandler();
    }
    void click(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }

    ui::LangDispatcher dispatcher;
    std::unique_ptr<ReportForm> form;
    QStringList errors;
    std::vector<ui::DialogRequest> requests;
};

}  // namespace

TEST_F(PrintFormTest, TheBoundHandlerRunsGuardedWithThePressedButton)
{
    click(form->B_Visualiza);
    click(form->B_Imprime);
    EXPECT_EQ(form->log, (QStringList{"run B_Visualiza guarded", "run B_Imprime guarded"}));
    // Both runs have ended, so the guard must be down again. A flag left set would drop every
    // later click.
    EXPECT_FALSE(form->BotaoClicado);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(PrintFormTest, ASecondClickDuringARunIsDroppedSilently)
{
    // The counter lets only the outermost run click again. Without it, a nested run that got
    // through would click in turn and recurse.
    int nested = 0;
    form->onRun = [&](QObject *) {
        if (nested++ == 0) {
            // A click processed by a nested event loop while the run works.
            click(form->B_Visualiza);
            // Both inner clicks arrive while BotaoClicado is set, so neither adds a log line, an
            // error or a dialog. That is why the log holds exactly one entry.
            click(form->B_Imprime);
        }
    };
    click(form->B_Visualiza);
    EXPECT_EQ(form->log, QStringList{"run B_Visualiza guarded"});
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(form->BotaoClicado);
}

TEST_F(PrintFormTest, AfterARunThatRaisedTheNextClickWorks)
{
    form->onRun = [&](QObject *) {
        // run() appends to the log before calling onRun. So the size is 1 inside the first run,
        // which throws, and 2 inside the second, which does not.
        if (form->log.size() == 1)
            throw std::runtime_error("Período inválido");
    };
    click(form->B_Visualiza);
    EXPECT_EQ(errors, QStringList{"Período inválido"});
    EXPECT_FALSE(form->BotaoClicado);
    // A failed run must not close the form; the next click below still reaches the handler.
    EXPECT_TRUE(form->isVisible());
    click(form->B_Imprime);
    EXPECT_EQ(form->log.size(), 2);
    EXPECT_EQ(errors.size(), 1);

    // A silent abort ends the run without a word and resets the guard too.
    form->onRun = [](QObject *) { ui::abort(); };
    // The abort reaches neither the error list, whose count stays 1, nor a dialog, yet the guard
    // is still reset.
    click(form->B_Visualiza);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_FALSE(form->BotaoClicado);
}

TEST_F(PrintFormTest, TheFocusedFieldRunsItsExitHandlingFirstAndItsErrorsDoNotStopTheRun)
{
    // "exit" appears before the run entry, which shows the focused field's exit handling runs
    // first. Its exception is reported, and the run still follows.
    form->controls.code->OnExit = [&](QObject *) {
        form->log << QStringLiteral("exit");
        throw std::runtime_error("Código não cadastrado");
    };
    form->controls.code->setFocus(Qt::TabFocusReason);
    click(form->B_Visualiza);
    EXPECT_EQ(form->log, (QStringList{"exit", "run B_Visualiza guarded"}));
    EXPECT_EQ(errors, QStringList{"Código não cadastrado"});
    // No control keeps focus after the run, so a later focus change cannot fire the field's exit
    // handling a second time.
    EXPECT_EQ(form->activeControl(), nullptr);
}

TEST_F(PrintFormTest, SairClosesTheForm)
{
    click(form->B_Sair);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(PrintFormTest, ToolbarOrderAndHiddenButtons)
{
    EXPECT_TRUE(form->B_Visualiza->isVisible());
    EXPECT_TRUE(form->B_Imprime->isVisible());
    EXPECT_FALSE(form->B_Exportar->isVisible());
    EXPECT_FALSE(form->B_Envia->isVisible());
    // The left-to-right order is checked through x(), so the check holds whatever the exact
    // positions are.
    EXPECT_LT(form->B_Visualiza->x(), form->B_Imprime->x());
    EXPECT_LT(form->B_Imprime->x(), form->B_Sair->x());
    EXPECT_EQ(form->B_Sair->size(), QSize(65, 26));
}

TEST_F(PrintFormTest, TextsOfTheThreeLanguages)
{
    struct Expected {
        int language;
        const char *caption, *view, *print, *send, *exit;
        const char *viewHint, *printHint, *sendHint, *exitHint;
        const char *warning, *yes, *no;
    };
    // Language 1 comes last, so the loop leaves the dispatcher on it. In that entry the dialog
    // caption and buttons stay "Warning", "&Yes" and "&No"; only language 2 translates the dialog
    // texts.
    const Expected table[] = {
        {2, "Reporte", "&Ver", "&Imprime", "&Envia", "&Salir", "Vea el informe en video", "Imprimir el informe",
         "Enviar correo", "Cierre la ventana", "Advertencia", "&Sí", "&No"},
        {3, "Report", "&View", "&Print", "&Send", "E&xit", "View the report on video", "Print the report",
         "Send E-mail", "Close the window", "Warning", "&Yes", "&No"},
        {1, "Relatorio", "&Visualiza", "&Imprime", "&Envia", "&Sair", "Exibir o relatório em vídeo",
         "Imprimir o relatório", "Enviar E-mail", "Fechar a janela", "Warning", "&Yes", "&No"},
    };
    for (const Expected &e : table) {
        SCOPED_TRACE(e.language);
        dispatcher.setActiveLanguage(e.language);
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(e.caption));
        EXPECT_EQ(form->B_Visualiza->text(), QString::fromUtf8(e.view));
        EXPECT_EQ(form->B_Imprime->text(), QString::fromUtf8(e.print));
        EXPECT_EQ(form->B_Envia->text(), QString::fromUtf8(e.send));
        EXPECT_EQ(form->B_Sair->text(), QString::fromUtf8(e.exit));
        EXPECT_EQ(form->B_Visualiza->toolTip(), QString::fromUtf8(e.viewHint));
        EXPECT_EQ(form->B_Imprime->toolTip(), QString::fromUtf8(e.printHint));
        EXPECT_EQ(form->B_Envia->toolTip(), QString::fromUtf8(e.sendHint));
        EXPECT_EQ(form->B_Sair->toolTip(), QString::fromUtf8(e.exitHint));
        // Cleared each pass so that requests[0] is this language's dialog and the size check
        // counts only it.
        requests.clear();
        ui::messageDlg(QStringLiteral("?"), ui::MsgDlgType::Warning, {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No});
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].caption, QString::fromUtf8(e.warning));
        EXPECT_EQ(requests[0].buttonTexts, (QStringList{QString::fromUtf8(e.yes), QString::fromUtf8(e.no)}));
    }
}

TEST_F(PrintFormTest, SpanishDialogTextsInFull)
{
    dispatcher.setActiveLanguage(2);
    const ui::DialogTexts &t = ui::DialogTexts::current();
    // Caption order is warning, error, information, confirmation. The button array must hold all
    // msgDlgBtnCount texts in enum order.
    EXPECT_EQ(t.captions, (std::array<QString, 4>{"Advertencia", "Error", "Información", "Confirmar"}));
    EXPECT_EQ(t.buttons, (std::array<QString, ui::msgDlgBtnCount>{"&Sí", "&No", "OK", "Cancelar", "&Abortar",
                                                                  "&Reintente", "&Pasar por alto", "&Todo",
                                                                  "N&o a todo", "Sí &a todo", "&Ayudar"}));
    // Language 1 is restored, as the last pass of TextsOfTheThreeLanguages also leaves it.
    dispatcher.setActiveLanguage(1);
}

TEST(SalesResultsForm, OpensInTheActiveLanguage)
{
    // This test has no fixture, so the application instance is made here before any form exists.
    ui::Application::instance();
    const struct {
        int language;
        const char *caption;
        const char *view;
    } table[] = {
        {1, "Demonstrativo de Resultado de Vendas", "&Visualiza"},
        {2, "Demostrativo de Resultado de Ventas", "&Ver"},
        {3, "Sales Results Statement", "&View"},
    };
    for (const auto &e : table) {
        SCOPED_TRACE(e.language);
        ui::LangDispatcher dispatcher;
        // The language is set before the form is created, which checks the texts a form takes on
        // opening, not on a later language change.
        dispatcher.setActiveLanguage(e.language);
        std::unique_ptr<TF_RDemonstrativoResultadoVendaFaturamento> form(
            ui::Form::create<TF_RDemonstrativoResultadoVendaFaturamento>(nullptr, &dispatcher));
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(e.caption));
        EXPECT_EQ(form->B_Visualiza->text(), QString::fromUtf8(e.view));
    }
}

TEST_F(PrintFormTest, PreviewShowsTheReportModallyAndReleasesTheWindow)
{
    // Two rows of 5 mm: one page.
    report::MemoryPipeline rows{{"V"}};
    // Each row prints in a 5 mm band, so two rows take 10 mm and fit one page, hence pages == 1.
    rows.addRow({db::Variant::fromInteger(1)});
    rows.addRow({db::Variant::fromInteger(2)});
    report::Report rep{"teste"};
    rep.setPipeline(&rows);
    rep.detail = report::Band("d", 5);
    rep.detail.add(report::Element::dbText("v", "V").at(0, 0.5).size(20, 4));

    QPointer<QWidget> window;
    int pages = -1;
    bool modalShown = false;
    ui::DialogSeam::setResponder([&](const ui::DialogRequest &r) {
        auto *preview = qobject_cast<TF_Preview *>(r.form.data());
        // modalShown is true only if the preview itself came through the seam as a Form request
        // and was already visible when asked to run.
        modalShown = r.kind == ui::DialogRequest::Kind::Form && preview && preview->isVisible();
        if (preview) {
            window = preview;
            // The page count is read while the preview is still open. After the call returns, the
            // window no longer exists.
            pages = preview->ppViewer1->pageCount();
        }
        return ui::mrOk;
    });
    // The base calls EventoVisualizaFilho from the guarded run of B_Visualiza, and the report is
    // previewed from there.
    form->EventoVisualizaFilho = [&](QObject *sender) { form->Preview(sender, rep); };
    QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
    EXPECT_TRUE(modalShown);
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(window.isNull());  // released after Execute
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(PrintFormTest, AReportThatFailsInThePreviewIsShownAndTheWindowReleased)
{
    report::MemoryPipeline rows{{"V"}};
    rows.addRow({db::Variant::fromInteger(1)});
    report::Report rep{"teste"};
    rep.setPipeline(&rows);
    rep.detail = report::Band("d", 5);
    // The failure happens in the report's before-print step. It must reach the exception handler
    // as the exact message, with the preview window gone and the guard reset.
    rep.onBeforePrint([](report::Report &) { throw std::runtime_error("Não há dados para a Impressão do Relatório!"); });

    QPointer<QWidget> window;
    ui::DialogSeam::setResponder([&](const ui::DialogRequest &r) {
        window = r.form.data();
        return ui::mrOk;
    });
    form->EventoVisualizaFilho = [&](QObject *sender) { form->Preview(sender, rep); };
    QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(errors, QStringList{QStringLiteral("Não há dados para a Impressão do Relatório!")});
    EXPECT_FALSE(form->BotaoClicado);
}
