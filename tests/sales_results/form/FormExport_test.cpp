// The export button of the sales-results form, on each engine: it runs the
// report's checks and data sets and opens the export dialog for the report
// the run chose and the data set that report prints: the analytic data set
// with its sales, or the returns data set when the period has only returns;
// the workbook and the PDF written from the dialog are read back.  A run the
// checks refuse opens no dialog.
#include "tests/sales_results/form/FormFixture.h"
#include "tests/support/XlsxDump.h"

#include "forms/TF_RelatorioExportar.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>

namespace salestest {
namespace {

class FormExportTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        // The export dialog is the one window these tests expect; every
        // message is recorded and answered as the fixture answers it, the
        // offer to show the workbook with No.
        ui::DialogSeam::setResponder([this](const ui::DialogRequest &r) {
            if (r.kind == ui::DialogRequest::Kind::Form) {
                if (auto *preview = qobject_cast<TF_Preview *>(r.form.data())) {
                    ++previews;
                    QApplication::processEvents();
                    if (onPreview)
                        onPreview(preview);
                    return int(ui::mrCancel);
                }
                auto *dialog = qobject_cast<TF_RelatorioExportar *>(r.form.data());
                if (!dialog) {
                    ADD_FAILURE() << "an unexpected window: " << r.caption.toStdString();
                    return int(ui::mrCancel);
                }
                ++dialogs;
                caption = r.caption;
                for (const auto &[formato, path] : exports)
                    salvar(dialog, formato, path);
                return int(ui::mrCancel);
            }
            shown.push_back({r.kind, r.caption, r.text, r.type, r.icon});
            return r.buttons.contains(ui::MsgDlgBtn::No) ? int(ui::mrNo) : int(ui::mrOk);
        });
    }

    static void salvar(TF_RelatorioExportar *dialog, const QString &formato, const QString &path)
    {
        dialog->cxComboFormaExportar->setCurrentIndex(dialog->cxComboFormaExportar->findText(formato));
        dialog->caminho->setFocus(Qt::TabFocusReason);
        dialog->caminho->selectAll();
        QTest::keyClick(dialog->caminho, Qt::Key_Delete);
        QTest::keyClicks(dialog->caminho, path);
        QTest::mouseClick(dialog->B_Localiza, Qt::LeftButton);
    }

    void fillPeriodAndWarehouse(const QString &inicial, const QString &final_)
    {
        fill(form->dbeAlmoxarifado, QStringLiteral("1"));
        fillDate(form->cxDataInicial, inicial);
        fillDate(form->cxDataFinal, final_);
    }

    // The column of a header, without regard to case; -1 when absent.
    static int column(const testsupport::XlsxSheet &s, const char *name)
    {
        for (int c = 0; s.cell(0, c); ++c)
            if (s.cell(0, c)->value.toString().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return c;
        return -1;
    }

    QTemporaryDir dir;
    std::vector<std::pair<QString, QString>> exports;  // (format, path typed) in the dialog
    int dialogs = 0;
    QString caption;
};

TEST_P(FormExportTest, TheAnalyticDataSetAndReportAreExported)
{
    vendas();
    fillPeriodAndWarehouse(QStringLiteral("10012024"), QStringLiteral("11012024"));
    EXPECT_TRUE(form->B_Exportar->isVisible());
    EXPECT_EQ(form->B_Exportar->text(), QStringLiteral("E&xportar"));
    exports = {{QStringLiteral("Excel"), dir.filePath(QStringLiteral("analitico"))},
               {QStringLiteral("PDF"), dir.filePath(QStringLiteral("analitico"))}};
    click(form->B_Exportar);
    ASSERT_EQ(dialogs, 1);
    EXPECT_EQ(caption, QStringLiteral("Exportar"));
    EXPECT_EQ(texts(), (QStringList{"Exportação concluída! \nDeseja visualizar a planilha?",
                                    "Relatório exportado com sucesso"}));
    EXPECT_FALSE(form->BotaoClicado);

    const testsupport::XlsxDump dump = testsupport::readXlsx(dir.filePath(QStringLiteral("analitico.xlsx")));
    ASSERT_TRUE(dump.ok) << qPrintable(dump.error);
    const testsupport::XlsxSheet &s = dump.sheets.at(0);
    EXPECT_EQ(s.cell(0, 0)->value.toString().toUpper(), QStringLiteral("EMPRESA"));  // Q_Relatorio's first column
    ASSERT_EQ(s.rowCount(), 3);
    const int bruta = column(s, "VENDA_BRUTA"), dia = column(s, "DATA_FATURAMENTO");
    ASSERT_GE(bruta, 0);
    ASSERT_GE(dia, 0);
    // 10 units for 100 on the 10th, 5 for 60 on the 11th.
    std::vector<std::pair<QString, double>> rows;
    for (int r = 1; r <= 2; ++r) {
        EXPECT_EQ(s.cell(r, bruta)->type, QStringLiteral("n"));
        EXPECT_EQ(s.cell(r, dia)->type, QStringLiteral("d"));
        rows.emplace_back(s.cell(r, dia)->value.toString().left(10), s.cell(r, bruta)->value.toDouble());
    }
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::pair<QString, double>>{{"2024-01-10", 100}, {"2024-01-11", 60}}));

    const QString pdf = pdfText(dir.filePath(QStringLiteral("analitico.pdf")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("PARAFUSO"))) << qPrintable(pdf);
    EXPECT_TRUE(pdf.contains(QStringLiteral("160,00"))) << qPrintable(pdf);  // 100 + 60
}

TEST_P(FormExportTest, WithOnlyReturnsTheReturnsDataSetIsExported)
{
    devolucao();
    fillPeriodAndWarehouse(QStringLiteral("12012024"), QStringLiteral("12012024"));
    exports = {{QStringLiteral("Excel"), dir.filePath(QStringLiteral("devolucoes.xlsx"))}};
    click(form->B_Exportar);
    ASSERT_EQ(dialogs, 1);
    const testsupport::XlsxDump dump = testsupport::readXlsx(dir.filePath(QStringLiteral("devolucoes.xlsx")));
    ASSERT_TRUE(dump.ok) << qPrintable(dump.error);
    const testsupport::XlsxSheet &s = dump.sheets.at(0);
    EXPECT_GE(column(s, "MOTIVO_DEVOLUCAO_BO"), 0);  // a column of the returns data set only
    EXPECT_EQ(column(s, "EMPRESA"), -1);
    ASSERT_EQ(s.rowCount(), 2);
    EXPECT_DOUBLE_EQ(s.cell(1, column(s, "VENDA_BRUTA"))->value.toDouble(), 20);
}

TEST_P(FormExportTest, ARunTheChecksRefuseOpensNoDialog)
{
    vendas();
    click(form->B_Exportar);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(texts(), QStringList{"Almoxarifado de Custo Inválido!"});
    EXPECT_TRUE(form->dbeAlmoxarifado->hasFocus());
    EXPECT_FALSE(form->BotaoClicado);
}

// The PDF export prints the report without a dialog; a preview of the same
// report afterwards still prints through the print dialog.
TEST_P(FormExportTest, PrintingFromThePreviewAfterAPdfExportAsksForThePrinter)
{
    vendas();
    fillPeriodAndWarehouse(QStringLiteral("10012024"), QStringLiteral("11012024"));
    exports = {{QStringLiteral("PDF"), dir.filePath(QStringLiteral("exportado"))}};
    click(form->B_Exportar);
    ASSERT_EQ(dialogs, 1);
    ASSERT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("exportado.pdf"))));
    EXPECT_EQ(printDialogs, 0);

    printTo(dir.filePath(QStringLiteral("impresso.pdf")));
    onPreview = [](TF_Preview *preview) { QTest::mouseClick(preview->B_Imprime, Qt::LeftButton); };
    click(form->B_Visualiza);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(printDialogs, 1);
    const QString printed = pdfText(dir.filePath(QStringLiteral("impresso.pdf")));
    EXPECT_TRUE(printed.contains(QStringLiteral("PARAFUSO"))) << qPrintable(printed);
}

INSTANTIATE_TEST_SUITE_P(Engines, FormExportTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::EngineName{});

}  // namespace
}  // namespace salestest
