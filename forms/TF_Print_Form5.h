// TF_Print_Form5: the base of the report forms.  A toolbar (Visualiza,
// Imprime, the hidden Exportar and Envia, Sair) over the area a derived
// form fills with its filters; Enter navigation; a translator bound to the
// language dispatcher; and the guard that runs the view and print handlers.
//
// A derived form binds its view and print handlers to B_Visualiza and
// B_Imprime (by default the virtual B_VisualizaClick and B_ImprimeClick; it
// may bind one handler to both and tell them apart by the sender).  When
// the form is created, FormCreate keeps those handlers and puts
// ExecutaVisualiza / ExecutaImprime in their place, which first take the
// focus off the active control (its exit handling runs, errors there are
// shown and do not stop the run), drop a click while a run is under way,
// and reset the guard whatever the handler does.
//
// The form has a single fixed border (481 x 199 pixels): the user cannot
// resize it; a derived form sets its own size, and changes it while it
// runs, with setFormSize / setFormHeight.
//
// The export operations write a query to a workbook or a report to a PDF
// file; exportar_relatorio opens the export dialog (TF_RelatorioExportar)
// that lets the user choose.  A workbook just written can be shown by the
// desktop's default program for it or by LibreOffice (AbrePlanilha).
#pragma once

#include "forms/FormToolBar.h"
#include "platform/ui/DesktopProgram.h"
#include "platform/ui/Form.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/Translator.h"
#include "platform/xls/Workbook.h"

#include <QString>
#include <QUrl>

#include <functional>

class QPrintDialog;

namespace db {
class Query;
}
namespace report {
class Report;
}

class TF_Print_Form5 : public ui::Form {
    Q_OBJECT
public:
    using NotifyEvent = std::function<void(QObject *sender)>;

    // dispatcher: the language the form follows (the library's main one by
    // default).
    explicit TF_Print_Form5(QWidget *parent = nullptr, ui::LangDispatcher *dispatcher = ui::LangDispatcher::main());

    FormToolBar *Panel_ToolBar;
    ui::SpeedButton *B_Visualiza;
    ui::SpeedButton *B_Imprime;
    ui::SpeedButton *B_Exportar;
    ui::SpeedButton *B_Envia;
    QWidget *ToolButton1;
    ui::SpeedButton *B_Sair;
    ui::Translator *siLang_F_Print_Form5;

    // Created on first use, with the page-range option.
    QPrintDialog *PrintDialog1();

    // The area under the toolbar that derived forms fill.
    QWidget *clientArea() const { return clientArea_; }

    bool BotaoClicado = false;
    NotifyEvent EventoVisualizaFilho;
    NotifyEvent EventoImprimeFilho;

    // The spreadsheet writer of exportar_excel2, used again by every export.
    xls::Workbook XLS;
    // The programs that show an exported workbook: the desktop's default
    // program for its type and LibreOffice.  OpenDesktop is the one that
    // showed the last workbook (null until one did; not owned) and
    // DocOpenOffice the file address LibreOffice was given.
    ui::DesktopProgram ExcelApp{QStringLiteral("xdg-open")};
    ui::DesktopProgram OpenOffice{QStringLiteral("soffice")};
    ui::DesktopProgram *OpenDesktop = nullptr;
    QUrl DocOpenOffice;

    // Offered to derived forms; the base never uses them.
    db::Query *MainTable = nullptr;
    int QuantidadeColunas = 0;
    int forma_exportar = 0;
    // (The export operations name their file argument caminhoArquivo, apart
    // from this field.)
    QString caminho;

    // The guarded runs bound to the toolbar after FormCreate.
    void ExecutaVisualiza(QObject *Sender);
    void ExecutaImprime(QObject *Sender);

    // Opens the preview window for the report, modally, and releases the
    // window afterwards, also when the preview raises.
    void Preview(QObject *Sender, report::Report &report);

    // Published handlers that no control binds.
    void ToolButton6Click(QObject *Sender);
    void B_ConfiguraClick(QObject *Sender);

    // The export dialog, modal, for a query (exported as a workbook) and a
    // report (exported as PDF); either may be null when the caller has none
    // to offer.  Neither is owned.  NumeroTotalColunas is handed to the
    // dialog and plays no part in its exports.
    void exportar_relatorio(db::Query *Q_Registro, report::Report *ppRelatorio, int NumeroTotalColunas);
    // The query to a workbook with the writer XLS: one sheet "Relatório"
    // with the header and the rows, and one empty sheet; fitted columns.
    // Asks before replacing a file; tells the user what failed and why, and
    // returns normally; on success offers to show the workbook.
    void exportar_excel2(db::Query &Q_Registro, const QString &caminhoArquivo);
    // The report to a PDF file, after asking before replacing one.  The
    // report's device, file name and print dialog are as they were
    // afterwards.  Errors propagate.
    void exportar_pdf(report::Report &ppRelatorio, const QString &caminhoArquivo);
    // The first NumeroTotalColunas fields of the query (0: all) to a
    // workbook of one sheet, columns widened as values need.  Errors
    // propagate.
    void exportar_excel(db::Query &Q_Registro, const QString &caminhoArquivo, int NumeroTotalColunas);

    // Shows the workbook with the desktop's default program, else with
    // LibreOffice, else tells the user neither could be started.  The
    // second argument is passed on and not used.
    void AbrePlanilha(const QString &arquivo, const QString &parametro);
    bool AbrePlanilhaExcel(const QString &arquivo, const QString &parametro);
    bool AbrePlanilhaOpenOffice(const QString &arquivo, const QString &parametro);

protected:
    // Runs handler as the toolbar's view and print runs are run: the focus
    // taken off the active control first, a second click dropped while one
    // runs.
    void runGuarded(QObject *sender, const NotifyEvent &handler);

    void FormCreate() override;
    void FormShow() override {}
    void FormKeyPress(QObject *sender, QChar &key) override;
    virtual void B_VisualizaClick(QObject *Sender);
    virtual void B_ImprimeClick(QObject *Sender);
    virtual void B_SairClick(QObject *Sender);

private:
    void addTranslations();

    QWidget *clientArea_;
    QPrintDialog *printDialog_ = nullptr;
};
