// The report run from the sales-results form, on each engine: the toolbar
// buttons hand the panel to the run, whose refusals appear once each in a
// dialog of their kind with the focus on the field named and end the run
// silently; the preview shows the chosen report (the company header for no,
// one and two companies; the returns report when there are no sales); the
// print button prints through the print dialog, twice, and the preview
// still works afterwards.
#include "tests/sales_results/form/FormFixture.h"

#include <QTemporaryDir>

namespace salestest {
namespace {

class FormRunTest : public FormFixture {
protected:
    // The period 10/01/2024 to 11/01/2024 and warehouse 1, typed.
    void fillPeriodAndWarehouse()
    {
        fill(form->dbeAlmoxarifado, QStringLiteral("1"));
        fillDate(form->cxDataInicial, QStringLiteral("10012024"));
        fillDate(form->cxDataFinal, QStringLiteral("11012024"));
    }
    // Previews and returns the report's name and the first page's text.
    std::pair<QString, QString> preview()
    {
        QString name, text;
        onPreview = [&](TF_Preview *p) {
            name = p->ppViewer1->report()->name();
            if (p->ppViewer1->pageCount() > 0)
                text = pageText(p);
        };
        click(form->B_Visualiza);
        return {name, text};
    }
};

TEST_P(FormRunTest, WithoutAWarehouseTheRunEndsAfterAnAtencaoBox)
{
    vendas();
    click(form->B_Visualiza);
    ASSERT_EQ(texts(), QStringList{"Almoxarifado de Custo Inválido!"});
    EXPECT_EQ(shown[0].kind, ui::DialogRequest::Kind::MessageBox);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(shown[0].icon, ui::BoxIcon::Warning);
    EXPECT_EQ(previews, 0);
    EXPECT_FALSE(form->BotaoClicado);
    EXPECT_TRUE(form->dbeAlmoxarifado->hasFocus());
}

struct PeriodCase {
    const char *name;
    QString inicial, final_;  // digits typed, "" for the empty mask
    QString message;
    bool focusOnInicial;  // else on the final date
};

TEST_P(FormRunTest, PeriodChecksComeInTheirOrder)
{
    vendas();
    fill(form->dbeAlmoxarifado, QStringLiteral("1"));
    const bool inicial = true, final_ = false;
    const std::vector<PeriodCase> cases = {
        {"empty before invalid", "", "3102", "É necessário informar um período válido!", inicial},
        {"the final date empty", "10012024", "", "É necessário informar um período válido!", final_},
        // Validity before order: an invalid date has no order.
        {"invalid before the order", "31022024", "01012024", "Período não informado corretamente!", inicial},
        {"a date partly typed", "10012024", "1101", "Período não informado corretamente!", final_},
        {"final before initial", "11012024", "10012024", "Data Inicial não pode ser maior que Data Final!", inicial},
    };
    for (const PeriodCase &c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        fillDate(form->cxDataInicial, c.inicial);
        fillDate(form->cxDataFinal, c.final_);
        click(form->B_Visualiza);
        ASSERT_EQ(texts(), QStringList{c.message});
        EXPECT_EQ(shown[0].kind, ui::DialogRequest::Kind::MessageDialog);
        EXPECT_EQ(shown[0].type, ui::MsgDlgType::Information);
        EXPECT_TRUE((c.focusOnInicial ? form->cxDataInicial : form->cxDataFinal)->hasFocus());
    }
    EXPECT_EQ(previews, 0);

    // The currency comes next.
    shown.clear();
    fillDate(form->cxDataInicial, QStringLiteral("10012024"));
    fillDate(form->cxDataFinal, QStringLiteral("11012024"));
    fill(form->edtFiltrarMoeda, QStringLiteral("0"));
    click(form->B_Imprime);
    EXPECT_EQ(texts(), QStringList{"ATENÇÃO! Moeda não informado corretamente!"});
    EXPECT_TRUE(form->edtFiltrarMoeda->hasFocus());
    EXPECT_EQ(printDialogs, 0);
}

TEST_P(FormRunTest, ConvertingAtAFixedValueNeedsTheValue)
{
    vendas();
    fillPeriodAndWarehouse();
    click(form->rgMoeda->item(1));
    fill(form->edtConverterPara, QStringLiteral("2"));
    click(form->rgConverterPara->item(1));
    fill(form->edtValorCotacao, QString());
    click(form->B_Visualiza);
    EXPECT_EQ(texts(), QStringList{"Valor da Cotação não informado corretamente!"});
    EXPECT_TRUE(form->edtValorCotacao->hasFocus());
    EXPECT_EQ(previews, 0);
}

TEST_P(FormRunTest, TheCompanyHeaderForNoOneAndTwoCompanies)
{
    vendas();
    fillPeriodAndWarehouse();
    const std::vector<std::pair<QString, QString>> cases = {
        {"", "<Todas>"},
        {"1", "( 01) ALFA"},
        {"1\n2", "1 - 2"},
    };
    for (const auto &[memo, header] : cases) {
        SCOPED_TRACE(memo.toStdString());
        fill(form->dbeEmpresa, memo);
        EXPECT_EQ(form->lblEmpresa->text(), memo.isEmpty() ? QStringLiteral("<Todos>") : QString());
        const auto [name, text] = preview();
        EXPECT_EQ(name, QStringLiteral("PPR_ResultadoVenda"));
        EXPECT_TRUE(text.split('\n').contains(header)) << text.toStdString();
    }
    EXPECT_EQ(previews, 3);
    EXPECT_TRUE(shown.empty()) << texts().join('|').toStdString();
}

TEST_P(FormRunTest, WithoutSalesTheReturnsReportIsShownAndWithoutEitherNothing)
{
    vendas();
    devolucao();
    fill(form->dbeAlmoxarifado, QStringLiteral("1"));
    fillDate(form->cxDataInicial, QStringLiteral("12012024"));
    fillDate(form->cxDataFinal, QStringLiteral("12012024"));
    const auto [name, text] = preview();
    EXPECT_EQ(name, QStringLiteral("ppReportDevAnalitico"));
    EXPECT_TRUE(text.contains(QStringLiteral("Devoluções / Bonificações"))) << text.toStdString();
    EXPECT_TRUE(shown.empty()) << texts().join('|').toStdString();

    fillDate(form->cxDataInicial, QStringLiteral("13012024"));
    fillDate(form->cxDataFinal, QStringLiteral("14012024"));
    click(form->B_Visualiza);
    EXPECT_EQ(texts(), QStringList{"Não há dados para a Impressão do Relatório!"});
    EXPECT_EQ(shown[0].type, ui::MsgDlgType::Information);
    EXPECT_EQ(previews, 1);
    EXPECT_FALSE(form->BotaoClicado);
}

TEST_P(FormRunTest, PrintingTwiceThenPreviewing)
{
    vendas();
    fillPeriodAndWarehouse();
    QTemporaryDir dir;
    for (const QString &file : {QStringLiteral("primeira.pdf"), QStringLiteral("segunda.pdf")}) {
        printTo(dir.filePath(file));
        click(form->B_Imprime);
        const QString text = pdfText(dir.filePath(file));
        EXPECT_TRUE(text.contains(QStringLiteral("Demonstrativo de Resultado de Venda"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("PARAFUSO"))) << text.toStdString();
    }
    EXPECT_EQ(printDialogs, 2);
    const auto [name, text] = preview();
    EXPECT_EQ(name, QStringLiteral("PPR_ResultadoVenda"));
    EXPECT_TRUE(text.contains(QStringLiteral("PARAFUSO"))) << text.toStdString();
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(shown.empty()) << texts().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, FormRunTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::EngineName{});

}  // namespace
}  // namespace salestest
