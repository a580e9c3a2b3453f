// TF_RelatorioExportar: the export dialog ("Exportar").  The user picks the
// format (Excel or PDF) and the path, typed or chosen in the save dialog,
// and presses Salvar; the dialog stays open for another export until the
// user leaves it (Sair or Escape).
//
// The caller hands over the query to export as a workbook, the report to
// export as PDF and a column count the dialog does not use; none of them
// is owned.  The exports run on a hidden report form of the dialog's own
// (F_Print_Form5), so each dialog has its own spreadsheet writer.
//
// The file gets the extension of the chosen format once: "vendas",
// "vendas.xlsx" and "vendas.pdf" all become "vendas.pdf" for PDF and
// "vendas.xlsx" for Excel.
#pragma once

#include "forms/TF_Consult_Form5.h"

class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class TF_Print_Form5;

namespace db {
class Query;
}
namespace report {
class Report;
}

class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget *parent = nullptr);
    ~TF_RelatorioExportar() override;

    QLabel *Label1;
    QComboBox *cxComboFormaExportar;  // "Excel" (0), "PDF" (1)
    QLabel *Label11;
    QLineEdit *caminho;
    ui::SpeedButton *b_arquivo;
    QFileDialog *SaveDialog1;  // default extension "xlsx"

    db::Query *Q_Registro = nullptr;
    report::Report *ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;
    // Created with the dialog, released with it.
    TF_Print_Form5 *F_Print_Form5 = nullptr;

    void b_arquivoClick(QObject *Sender);

    // The path with the extension of a format ("pdf", "xlsx"), once.
    static QString comExtensao(const QString &caminho, const QString &extensao);

protected:
    void FormCreate() override;
    void FormShow() override;
    void B_LocalizaClick(QObject *Sender) override;
};
