// TF_Print_Form5: toolbar, translator texts, guarded runs, Enter.
#include "forms/TF_Print_Form5.h"

#include "forms/EnterNavigation.h"
#include "forms/QuerySheetWriter.h"
#include "forms/TF_Preview.h"
#include "forms/TF_RelatorioExportar.h"
#include "platform/report/Report.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Application.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/MessageDialogs.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QVBoxLayout>

#include <memory>

namespace {

ui::DialogTexts spanishDialogTexts()
{
    ui::DialogTexts t;
    t.captions = {QStringLiteral("Advertencia"), QStringLiteral("Error"), QStringLiteral("Información"),
                  QStringLiteral("Confirmar")};
    t.buttons = {QStringLiteral("&Sí"),       QStringLiteral("&No"),          QStringLiteral("OK"),
                 QStringLiteral("Cancelar"),  QStringLiteral("&Abortar"),     QStringLiteral("&Reintente"),
                 QStringLiteral("&Pasar por alto"), QStringLiteral("&Todo"),  QStringLiteral("N&o a todo"),
                 QStringLiteral("Sí &a todo"), QStringLiteral("&Ayudar")};
    return t;
}

}  // namespace

// Lays out a toolbar over a stretching client area and binds the default click handlers. It then
// creates the translator, registers its texts, and only after that binds the translator to the
// dispatcher.
TF_Print_Form5::TF_Print_Form5(QWidget *parent, ui::LangDispatcher *dispatcher) : ui::Form(parent)
{
    setObjectName(QStringLiteral("F_Print_Form5"));
    setWindowTitle(QStringLiteral("Relatorio"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setScreenCentered(true);
    setFixedBorder(true);
    // The fixed border keeps the form at this size unless code calls setFormSize again.
    setFormSize(QSize(481, 199));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setKeyPreview(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel_ToolBar = new FormToolBar(this, 65);
    layout->addWidget(Panel_ToolBar);
    B_Visualiza = Panel_ToolBar->addButton(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                                           QStringLiteral("Exibir o relatório em vídeo"));
    B_Imprime = Panel_ToolBar->addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                         QStringLiteral("Imprimir o relatório"));
    B_Exportar = Panel_ToolBar->addButton(QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"),
                                          QStringLiteral("Exportar"));
    // B_Exportar and B_Envia are created but start hidden, and nothing in this file binds a click
    // handler to either of them.
    B_Exportar->hide();
    B_Envia = Panel_ToolBar->addButton(QStringLiteral("B_Envia"), QStringLiteral("&Envia"),
                                       QStringLiteral("Enviar E-mail"));
    B_Envia->hide();
    ToolButton1 = Panel_ToolBar->addDivider(QStringLiteral("ToolButton1"));
    B_Sair = Panel_ToolBar->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                      QStringLiteral("Fechar a janela"));
    // Stretch factor 1 gives the client area all the height the toolbar does not use.
    clientArea_ = new QWidget(this);
    clientArea_->setObjectName(QStringLiteral("ClientArea"));
    layout->addWidget(clientArea_, 1);

    // What the form resource binds; a derived form may rebind in its
    // constructor, before FormCreate keeps the handlers.
    B_Visualiza->onClick = [this](QObject *sender) { B_VisualizaClick(sender); };
    B_Imprime->onClick = [this](QObject *sender) { B_ImprimeClick(sender); };
    B_Sair->onClick = [this](QObject *sender) { B_SairClick(sender); };

    // The translator has the form as its parent, so it is released with the form.
    siLang_F_Print_Form5 = new ui::Translator(this, this);
    siLang_F_Print_Form5->setObjectName(QStringLiteral("siLang_F_Print_Form5"));
    addTranslations();
    siLang_F_Print_Form5->setDispatcher(dispatcher);
}

void TF_Print_Form5::addTranslations()
{
    // Each entry takes an object name, a property and three texts. An empty name means the form
    // itself. The first text is the one the constructor already set, followed by Spanish and
    // English. B_Exportar has no entry, so its caption stays "E&xportar" in every language.
    ui::Translator *t = siLang_F_Print_Form5;
    t->addText(QString(), "windowTitle", {QStringLiteral("Relatorio"), QStringLiteral("Reporte"), QStringLiteral("Report")});
    t->addText(QStringLiteral("B_Visualiza"), "text", {QStringLiteral("&Visualiza"), QStringLiteral("&Ver"), QStringLiteral("&View")});
    t->addText(QStringLiteral("B_Imprime"), "text", {QStringLiteral("&Imprime"), QStringLiteral("&Imprime"), QStringLiteral("&Print")});
    t->addText(QStringLiteral("B_Envia"), "text", {QStringLiteral("&Envia"), QStringLiteral("&Envia"), QStringLiteral("&Send")});
    t->addText(QStringLiteral("B_Sair"), "text", {QStringLiteral("&Sair"), QStringLiteral("&Salir"), QStringLiteral("E&xit")});
    t->addText(QStringLiteral("B_Visualiza"), "toolTip",
               {QStringLiteral("Exibir o relatório em vídeo"), QStringLiteral("Vea el informe en video"),
                QStringLiteral("View the report on video")});
    t->addText(QStringLiteral("B_Imprime"), "toolTip",
               {QStringLiteral("Imprimir o relatório"), QStringLiteral("Imprimir el informe"), QStringLiteral("Print the report")});
    t->addText(QStringLiteral("B_Envia"), "toolTip",
               {QStringLiteral("Enviar E-mail"), QStringLiteral("Enviar correo"), QStringLiteral("Send E-mail")});
    t->addText(QStringLiteral("B_Sair"), "toolTip",
               {QStringLiteral("Fechar a janela"), QStringLiteral("Cierre la ventana"), QStringLiteral("Close the window")});
    // Indices 1 and 3 get the library's English dialog texts and index 2 gets the Spanish ones
    // built by spanishDialogTexts. Index 0 is not set here.
    t->setDialogTexts(1, ui::DialogTexts::english());
    t->setDialogTexts(2, spanishDialogTexts());
    t->setDialogTexts(3, ui::DialogTexts::english());
}

// The dialog is created once, with the form as its parent, and the same instance is returned on
// later calls. A page range or printer chosen in it is therefore kept for the next call.
QPrintDialog *TF_Print_Form5::PrintDialog1()
{
    if (!printDialog_) {
        printDialog_ = new QPrintDialog(this);
        printDialog_->setObjectName(QStringLiteral("PrintDialog1"));
        printDialog_->setOption(QAbstractPrintDialog::PrintPageRange, true);
    }
    return printDialog_;
}

// Must run once, after any derived constructor has rebound onClick. A second call would save the
// wrappers themselves as the handlers, and the nested runGuarded would then throw ui::Abort on
// every click.
void TF_Print_Form5::FormCreate()
{
    // Pending events are processed before the handlers are swapped.
    ui::Application::instance().processMessages();
    EventoVisualizaFilho = B_Visualiza->onClick;
    EventoImprimeFilho = B_Imprime->onClick;
    B_Visualiza->onClick = [this](QObject *sender) { ExecutaVisualiza(sender); };
    B_Imprime->onClick = [this](QObject *sender) { ExecutaImprime(sender); };
    // Starts with no run under way.
    BotaoClicado = false;
}

void TF_Print_Form5::ExecutaVisualiza(QObject *Sender) { runGuarded(Sender, EventoVisualizaFilho); }

void TF_Print_Form5::ExecutaImprime(QObject *Sender) { runGuarded(Sender, EventoImprimeFilho); }

void TF_Print_Form5::runGuarded(QObject *sender, const NotifyEvent &handler)
{
    // The control that had the focus checks and completes its value now;
    // whatever it raises is shown here and the run goes on, since the
    // handler validates the filters again itself.
    ui::Application::guard(this, [this]() { clearActiveControl(); });
    // A click that arrives while a run is still active throws ui::Abort instead of starting a
    // second run. Such a click can come through an event loop the handler runs, for example a
    // modal dialog. The flag stays set for the run already under way.
    if (BotaoClicado)
        throw ui::Abort();
    BotaoClicado = true;
    // Any exception clears the flag before it is rethrown to the caller. Without this, every later
    // click would be dropped as if a run were still active.
    try {
        // An empty handler runs nothing, but the flag is still set and cleared around it.
        if (handler)
            handler(sender);
    } catch (...) {
        BotaoClicado = false;
        throw;
    }
    BotaoClicado = false;
}

// Enter handling is delegated to EnterNavigation with this form as the context.
void TF_Print_Form5::FormKeyPress(QObject *, QChar &key) { EnterNavigation::handle(this, key); }

// This default does nothing; a derived form overrides it, or rebinds B_Visualiza before
// FormCreate.
void TF_Print_Form5::B_VisualizaClick(QObject *) {}

void TF_Print_Form5::B_ImprimeClick(QObject *) {}

void TF_Print_Form5::B_SairClick(QObject *) { close(); }

// The preview is parented to the application's owner window, but the unique_ptr deletes it when
// Execute returns or throws.
void TF_Print_Form5::Preview(QObject *, report::Report &report)
{
    std::unique_ptr<TF_Preview> preview(ui::Form::create<TF_Preview>(ui::Application::instance().ownerWindow()));
    preview->Execute(report);
}

void TF_Print_Form5::ToolButton6Click(QObject *) { close(); }

// The dialog's result is ignored; whatever the user chose stays in the shared dialog returned by
// PrintDialog1.
void TF_Print_Form5::B_ConfiguraClick(QObject *) { ui::showModal(*PrintDialog1()); }

// ---------------------------------------------------------------------------
// Export

namespace {

// Asked before any export replaces a file; true to go on.
bool podeGravar(const QString &caminho)
{
    // A file that does not exist yet is written without asking. For an existing file, only a Yes
    // answer lets the export go on.
    if (!QFileInfo::exists(caminho))
        return true;
    return ui::messageDlg(QStringLiteral("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?"),
                          ui::MsgDlgType::Warning, {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}) == ui::mrYes;
}

// This is the success message shared by exportar_pdf and exportar_excel. exportar_excel2 asks its
// own question instead.
void exportadoComSucesso()
{
    ui::messageDlg(QStringLiteral("Relatório exportado com sucesso"), ui::MsgDlgType::Information, {ui::MsgDlgBtn::OK});
}

}  // namespace

// The dialog's fields are set before showModal, because its Salvar handler reads them while the
// dialog is shown. The unique_ptr deletes the dialog after it closes, or if showModal throws.
void TF_Print_Form5::exportar_relatorio(db::Query *Q_Registro, report::Report *ppRelatorio, int NumeroTotalColunas)
{
    std::unique_ptr<TF_RelatorioExportar> dialog(
        ui::Form::create<TF_RelatorioExportar>(ui::Application::instance().ownerWindow()));
    dialog->Q_Registro = Q_Registro;
    dialog->ppRelatorio = ppRelatorio;
    dialog->NumeroTotalColunas = NumeroTotalColunas;
    ui::showModal(*dialog);
}

// If the user declines to overwrite, the function returns quietly and writes nothing.
void TF_Print_Form5::exportar_excel2(db::Query &Q_Registro, const QString &caminhoArquivo)
{
    if (!podeGravar(caminhoArquivo))
        return;
    try {
        {
            // The hourglass lives only in this inner block, so the cursor is restored before the
            // question below is asked.
            ui::HourglassCursor hourglass;
            // Made new for every export, so every workbook has the same
            // two sheets.
            XLS.clear();
            XLS.setFileName(caminhoArquivo);
            XLS.addSheet();
            XLS.sheet(0).setName(QStringLiteral("Relatório"));
            QuerySheetWriter(XLS.sheet(0), QuerySheetWriter::Widths::Fitted).write(Q_Registro);
            XLS.save();
        }
        // The question comes only after save returned normally. AbrePlanilha receives the saved
        // name and an empty second argument.
        if (ui::messageBox(QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?"),
                           QStringLiteral(".:: Processo Concluído ::."), ui::BoxIcon::Question,
                           {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}) == ui::mrYes)
            AbrePlanilha(XLS.fileName(), QString());
    } catch (const ui::Abort &) {
        // The writer is cleared and the abort is rethrown, so an abort passes on to the caller
        // instead of being shown as an export error.
        XLS.clear();
        throw;
    } catch (const std::exception &e) {
        // The workbook is dropped with its temporary file; the user learns
        // the cause besides the message users have always seen here.
        XLS.clear();
        ui::messageDlg(QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office "
                                      "ou OpenOffice.\n")
                           + QString::fromUtf8(e.what()),
                       ui::MsgDlgType::Information, {ui::MsgDlgBtn::OK});
    }
}

// If the user declines to overwrite, the function returns before the report is touched.
void TF_Print_Form5::exportar_pdf(report::Report &ppRelatorio, const QString &caminhoArquivo)
{
    if (!podeGravar(caminhoArquivo))
        return;
    {
        // The report belongs to the caller, who previews and prints it
        // afterwards as it was set up: the PDF device and the dialog
        // switched off hold for this export only.
        class RestoreDevice {
        public:
            // The device type, file name and print-dialog flag are captured here, before they are
            // changed below.
            explicit RestoreDevice(report::Report &r)
                : r_(r), deviceType_(r.deviceType), textFileName_(r.textFileName), showPrintDialog_(r.showPrintDialog)
            {
            }
            // Because the restore happens in the destructor, the three fields get their old values
            // back both when print returns and when it throws.
            ~RestoreDevice()
            {
                r_.deviceType = deviceType_;
                r_.textFileName = textFileName_;
                r_.showPrintDialog = showPrintDialog_;
            }

        private:
            report::Report &r_;
            QString deviceType_;
            QString textFileName_;
            bool showPrintDialog_;
        } restore(ppRelatorio);
        // For this export only, the report prints to a PDF file at the chosen path without showing
        // a print dialog.
        ppRelatorio.deviceType = QStringLiteral("PDFFile");
        ppRelatorio.textFileName = caminhoArquivo;
        ppRelatorio.showPrintDialog = false;
        ppRelatorio.print();
    }
    // This runs after the block has closed, so the report is already restored. If print throws, no
    // success message is shown and the exception propagates.
    exportadoComSucesso();
}

// A local workbook is used here, not XLS, so this export leaves the shared writer untouched.
void TF_Print_Form5::exportar_excel(db::Query &Q_Registro, const QString &caminhoArquivo, int NumeroTotalColunas)
{
    if (!podeGravar(caminhoArquivo))
        return;
    {
        ui::HourglassCursor hourglass;
        // The workbook is destroyed when this block ends, after save. If save throws, the
        // hourglass is also restored as the exception leaves.
        xls::Workbook livro;
        livro.setFileName(caminhoArquivo);
        QuerySheetWriter(livro.sheet(0), QuerySheetWriter::Widths::GrowOnly, NumeroTotalColunas).write(Q_Registro);
        livro.save();
    }
    exportadoComSucesso();
}

void TF_Print_Form5::AbrePlanilha(const QString &arquivo, const QString &parametro)
{
    // The || only tries LibreOffice when the desktop's default program could not be started. The
    // warning is shown only when both starts fail.
    if (AbrePlanilhaExcel(arquivo, parametro) || AbrePlanilhaOpenOffice(arquivo, parametro))
        return;
    ui::messageBox(QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\nVerifique se algum "
                                  "destes softwares estão instalado!"),
                   QStringLiteral(".:: Advertência ::."), ui::BoxIcon::Warning);
}

bool TF_Print_Form5::AbrePlanilhaExcel(const QString &arquivo, const QString &)
{
    // Passing an absolute path means the result does not depend on the directory the program is
    // started in.
    if (!ExcelApp.start({QFileInfo(arquivo).absoluteFilePath()}))
        return false;
    // OpenDesktop changes only on a successful start, so a failed start keeps the previous value.
    OpenDesktop = &ExcelApp;
    return true;
}

bool TF_Print_Form5::AbrePlanilhaOpenOffice(const QString &arquivo, const QString &)
{
    // An address LibreOffice reads on every system: "file:///home/..."
    // with the characters an address cannot hold escaped.
    const QUrl endereco = QUrl::fromLocalFile(QFileInfo(arquivo).absoluteFilePath());
    if (!OpenOffice.start({endereco.toString(QUrl::FullyEncoded)}))
        return false;
    // Both fields are updated only after a successful start.
    OpenDesktop = &OpenOffice;
    DocOpenOffice = endereco;
    return true;
}
