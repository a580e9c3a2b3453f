// The form and the batch command print the same page header for the same
// filter: for each filter of the table the form's report, exported as PDF
// from its Exportar dialog, and the batch command's PDF are read back and
// their header lines (the title down to "Tabela Preço:") compared, on each
// engine.  The sales of the form fixture (10 and 11 January 2024, company 1,
// agent 1, customer 500 of head office 500 "MATRIZ SUL", line 11, price
// table 1) pass every filter of the table.
#include "tests/sales_results/BatchProcess.h"
#include "tests/sales_results/form/FormFixture.h"

#include "forms/TF_RelatorioExportar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include <functional>

namespace salestest {
namespace {

class FormAndBatchHeadersTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        ui::DialogSeam::setResponder([this](const ui::DialogRequest &r) {
            if (r.kind == ui::DialogRequest::Kind::Form) {
                auto *dialog = qobject_cast<TF_RelatorioExportar *>(r.form.data());
                if (!dialog) {
                    ADD_FAILURE() << "an unexpected window: " << r.caption.toStdString();
                    return int(ui::mrCancel);
                }
                dialog->cxComboFormaExportar->setCurrentIndex(dialog->cxComboFormaExportar->findText(QStringLiteral("PDF")));
                dialog->caminho->setText(exportTo);
                QTest::mouseClick(dialog->B_Localiza, Qt::LeftButton);
                return int(ui::mrCancel);
            }
            shown.push_back({r.kind, r.caption, r.text, r.type, r.icon});
            return int(ui::mrOk);
        });
    }

    // A form as the host opens it, with the period and the warehouse typed.
    void newForm()
    {
        form.reset(ui::Form::create<Form>(nullptr, &dispatcher));
        form->show();
        QApplication::setActiveWindow(form.get());
        QApplication::processEvents();
        fill(form->dbeAlmoxarifado, QStringLiteral("1"));
        fillDate(form->cxDataInicial, QStringLiteral("10012024"));
        fillDate(form->cxDataFinal, QStringLiteral("11012024"));
    }

    // The page header of a report's first page: its lines, blanks squeezed,
    // from the title down to the last filter row.
    static QStringList header(const QString &pdfText)
    {
        QStringList lines;
        for (const QString &l : pdfText.split(QLatin1Char('\f')).value(0).split(QLatin1Char('\n'))) {
            if (l.trimmed().isEmpty())
                continue;
            lines << l.simplified();
            if (l.contains(QStringLiteral("Tabela Preço:")))
                return lines;
        }
        ADD_FAILURE() << "no header in\n" << pdfText.toStdString();
        return {};
    }

    QString exportTo;
};

TEST_P(FormAndBatchHeadersTest, TheFormAndTheBatchCommandPrintTheSameHeader)
{
    vendas();
    QTemporaryDir dir;
    struct Case {
        const char *name;
        std::function<void()> onTheForm;
        QStringList batchOptions;  // besides the period, the warehouse and the database
    };
    // The form proposes the current company and the national currency.
    const QStringList padrao = {"--empresas", "1", "--moeda", "1"};
    const Case cases[] = {
        {"as proposed", [] {}, padrao},
        {"head office", [&] { fill(form->edtMatriz, QStringLiteral("500")); }, padrao + QStringList{"--matriz", "500"}},
        {"customer", [&] { fill(form->dbeCliente, QStringLiteral("500")); }, padrao + QStringList{"--cliente", "500"}},
        {"agent", [&] { fill(form->dbeAgente, QStringLiteral("1")); }, padrao + QStringList{"--agente", "1"}},
        {"two companies", [&] { fill(form->dbeEmpresa, QStringLiteral("1\n2")); },
         QStringList{"--empresas", "1,2", "--moeda", "1"}},
        {"no company", [&] { fill(form->dbeEmpresa, QString()); }, QStringList{"--moeda", "1"}},
        {"product line", [&] { fill(form->dbeMemoLinhaProdutos, QStringLiteral("11")); },
         padrao + QStringList{"--linhas", "11"}},
        {"price tables", [&] { fill(form->dbeTabelaPreco, QStringLiteral("1\n2")); },
         padrao + QStringList{"--tabelas", "1,2"}},
        {"converted at a day's rate",
         [&] {
             click(form->rgMoeda->item(1));
             fill(form->edtConverterPara, QStringLiteral("2"));
             fillDate(form->edtDataCotacao, QStringLiteral("10012024"));
         },
         QStringList{"--empresas", "1", "--converter-para", "2", "--data-cotacao", "2024-01-10"}},
        {"converted at a value",
         [&] {
             click(form->rgMoeda->item(1));
             fill(form->edtConverterPara, QStringLiteral("2"));
             click(form->rgConverterPara->item(1));
             fill(form->edtValorCotacao, QStringLiteral("4,5"));
         },
         QStringList{"--empresas", "1", "--converter-para", "2", "--valor-cotacao", "4.5"}},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        newForm();
        c.onTheForm();
        exportTo = dir.filePath(QStringLiteral("form-%1").arg(n));
        shown.clear();
        click(form->B_Exportar);
        ASSERT_EQ(texts(), QStringList{"Relatório exportado com sucesso"});
        const QStringList doForm = header(pdfText(exportTo + QStringLiteral(".pdf")));

        const QString pdf = dir.filePath(QStringLiteral("batch-%1.pdf").arg(n));
        const BatchRun r = runBatch(batchDatabaseOptions(host_->database().settings(), GetParam()) +
                                    QStringList{"--report", "analitico", "--de", "2024-01-10", "--ate", "2024-01-11",
                                                "--almoxarifado", "1", "--saida", pdf} +
                                    c.batchOptions);
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        EXPECT_EQ(header(pdfText(pdf)), doForm);
    }
}

// The head office prints as its field shows it, its customer code and the
// name of its entity, whoever asks for the report.
TEST_P(FormAndBatchHeadersTest, TheHeadOfficeIsItsCustomerCodeAndName)
{
    vendas();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("matriz.pdf"));
    const BatchRun r = runBatch(batchDatabaseOptions(host_->database().settings(), GetParam()) +
                                QStringList{"--report", "analitico", "--de", "2024-01-10", "--ate", "2024-01-11",
                                            "--almoxarifado", "1", "--moeda", "1", "--matriz", "500", "--saida", pdf});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    const QStringList lines = header(pdfText(pdf));
    const QStringList matriz = lines.filter(QStringLiteral("Matriz:"));
    ASSERT_EQ(matriz.size(), 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(matriz[0].startsWith(QStringLiteral("Matriz: 500 - MATRIZ SUL"))) << matriz[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, FormAndBatchHeadersTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::EngineName{});

}  // namespace
}  // namespace salestest
