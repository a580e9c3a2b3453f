// The analytic report as a user gets it: produced by the report run into a
// PDF and read back with a PDF reader, over a small set of invoices whose
// figures are worked out by hand beside each expectation.
#include "tests/sales_results/ProducedReport.h"
#include "tests/sales_results/SalesFixture.h"

#include "platform/report/Report.h"

#include <QBuffer>
#include <QImage>

#include <functional>

namespace {

using namespace salestest;
using sales_results::ReportFilter;

class AnalyticReportTest : public SalesFixture {
protected:
    // Three billing days, 10 to 12 January 2024 (currency 1, company 1):
    //  day 10  NF 1001 ANA  PARAFUSO qty 10, value 100, ICMS 12: gross 100,
    //                  net 88, cost 2.00 x 10 = 20.
    //          NF 1002 BETO FARINHA (KG) qty 2, wt 40, value 200, comm 4,
    //                  ICMS 20: gross 200, net 176, cost 1.50 x 40 = 60.
    //          day: qty 12, wt 40, gross 300, comm 4, ICMS 32, net 264, cost 80.
    //          return NF 2001 PARAFUSO (reason AVARIA) qty 2, value 20, comm
    //                  0.50, ICMS 2.40: gross 20, net 20 - 2.90 = 17.10, cost 4.
    //  day 11  NF 1003 ANA  PARAFUSO qty 5, value 50: gross 50, net 50, cost 10.
    //          return NF 2002 PARAFUSO qty 5, value 50, no commission, no
    //                  reason: gross 50, net 50, cost 10 (returns equal sales).
    //  day 12  NF 1004 BETO FARINHA qty 1, wt 10, value 30: gross 30, net 30,
    //                  cost 15; no returns.
    static void notas()
    {
        item({{"numero_nota_fiscal", I(1001)}, {"sequencial_nota_saida", I(1)}, {"quantidade_unitaria", N(10)},
              {"valor_produto_item", N(100)}, {"valor_icms", N(12)}});
        item(with(farinhaParaBeto(), {{"numero_nota_fiscal", I(1002)}, {"sequencial_nota_saida", I(2)},
                                      {"data_faturamento", D("2024-01-10 11:00:00")}, {"quantidade_unitaria", N(2)},
                                      {"quantidade_peso", N(40)}, {"valor_produto_item", N(200)}, {"comissao", N(4)},
                                      {"valor_icms", N(20)}}));
        item({{"numero_nota_fiscal", I(1003)}, {"sequencial_nota_saida", I(3)},
              {"data_faturamento", D("2024-01-11 09:00:00")}, {"quantidade_unitaria", N(5)},
              {"valor_produto_item", N(50)}});
        item(with(farinhaParaBeto(), {{"numero_nota_fiscal", I(1004)}, {"sequencial_nota_saida", I(4)},
                                      {"data_faturamento", D("2024-01-12 10:00:00")}, {"quantidade_unitaria", N(1)},
                                      {"quantidade_peso", N(10)}, {"valor_produto_item", N(30)}}));
        const Values devolucao = {{"operacao_categoria", T("D")}, {"descricao_categoria", T("DEVOLUCAO")}};
        item(with(devolucao, {{"numero_nota_fiscal", I(2001)}, {"data_faturamento", D("2024-01-10 15:00:00")},
                              {"codigo_motivo_devolucao_venda", I(1)}, {"quantidade_devolvida", N(2)},
                              {"valor_produto_item", N(20)}, {"comissao", N(0.5)}, {"valor_icms", N(2.4)}}));
        item(with(devolucao, {{"numero_nota_fiscal", I(2002)}, {"data_faturamento", D("2024-01-11 15:00:00")},
                              {"quantidade_devolvida", N(5)}, {"valor_produto_item", N(50)}}));
    }

    static ReportFilter periodo(const char *de = "10/01/2024", const char *ate = "12/01/2024")
    {
        ReportFilter f = filtro();
        f.dataInicialTexto = QLatin1String(de);
        f.dataFinalTexto = QLatin1String(ate);
        return f;
    }

    ReportProducer producer;
};

// A month of thousands of pages is found by day and agent in any PDF
// reader: each billing day is a bookmark, each agent of the day one inside
// it, with the text of their bars.
TEST_P(AnalyticReportTest, EachDayAndEachOfItsAgentsIsABookmark)
{
    notas();
    const Produced p = producer.produce(periodo());
    ASSERT_FALSE(p.refused) << qPrintable(producer.messages().texts().join('\n'));
    // Day 10: ANA (NF 1001) and BETO (NF 1002); day 11: ANA (NF 1003); day
    // 12: BETO (NF 1004).  The returns print in the day's footer, not as
    // agents.  Day 12 starts on page 2, where its bar prints.
    ASSERT_EQ(p.pages, 2);
    EXPECT_EQ(p.pageOf(QStringLiteral("Data Faturamento: 11/01/2024")), 1);
    EXPECT_EQ(p.pageOf(QStringLiteral("Data Faturamento: 12/01/2024")), 2);
    // The agent's code prints in six digits, as on its bar.
    EXPECT_EQ(p.bookmarks, (QStringList{"10/01/2024 p1", "  000001 - ANA p1", "  000002 - BETO p1", "11/01/2024 p1",
                                        "  000001 - ANA p1", "12/01/2024 p2", "  000002 - BETO p2"}));
    EXPECT_EQ(p.title, QStringLiteral("Demonstrativo de Resultado de Venda"));
}

TEST_P(AnalyticReportTest, EachDayEndsWithItsReturnsAndItsNetLine)
{
    notas();
    const Produced p = producer.produce(periodo());
    ASSERT_FALSE(p.refused) << qPrintable(producer.messages().texts().join('\n'));
    EXPECT_GE(p.pages, 1);

    const QStringList totalData = p.linesWith(QStringLiteral("Total Data:"));
    ASSERT_EQ(totalData.size(), 3) << qPrintable(p.text);
    // qty, wt, avg wt, price, term, gross, freight, comm, ICMS, PIS/COFINS,
    // ST/IPI, discounts, acc., net, unit cost, cost, margin, %.
    EXPECT_EQ(numbersIn(totalData[2]).mid(0, 1), QStringList{"1"});

    const QStringList liquido = p.linesWith(QStringLiteral("Total Líquido:"));
    ASSERT_EQ(liquido.size(), 3) << qPrintable(p.text);
    // Day 10: qty 12 - 2; wt 40 - 0; avg wt 40 / 10 (an average of the net
    // figures); gross 300 - 20; comm 4 - 0.50; ICMS 32 - 2.40; PIS, ST,
    // discounts and acc. 0; net 264 - 17.10; cost 80 - 4; margin 246.90 - 76;
    // % 170.90 / 280 = 61.036 (of the net gross sale).
    EXPECT_EQ(numbersIn(liquido[0]), (QStringList{"10", "40,000", "4,00", "280,00", "3,500", "29,60", "0,00", "0,00",
                                                  "0,00", "0,00", "246,90", "76,00", "170,90", "61,04"}));
    // Day 11: returns equal sales; the return without commission still
    // counts its net, so nothing is left: no division by zero.
    EXPECT_EQ(numbersIn(liquido[1]), (QStringList{"0", "0,000", "0,00", "0,00", "0,000", "0,00", "0,00", "0,00",
                                                  "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"}));
    // Day 12, no returns: the net line repeats the day's totals; margin
    // 30 - 15, % 15 / 30.
    EXPECT_EQ(numbersIn(liquido[2]), (QStringList{"1", "10,000", "10,00", "30,00", "0,000", "0,00", "0,00", "0,00",
                                                  "0,00", "0,00", "30,00", "15,00", "15,00", "50,00"}));

    // Period: sales, then the returns and the net from Q_Total.
    // Sales: qty 18, wt 50, gross 380, comm 4, ICMS 32, net 344, cost 105.
    const QString vendas = p.line(QStringLiteral("Total Vendas Período:"));
    EXPECT_TRUE(vendas.contains(QStringLiteral("380,00"))) << qPrintable(vendas);
    EXPECT_TRUE(vendas.contains(QStringLiteral("344,00"))) << qPrintable(vendas);
    // Returns: qty 7, gross 70, comm 0.50, net 17.10 + 50 = 67.10, cost 14.
    const QString dev = p.line(QStringLiteral("Total Dev./Bonificações Período:"));
    for (const char *v : {"70,00", "67,10", "14,00"})
        EXPECT_TRUE(dev.contains(QLatin1String(v))) << v << " in " << qPrintable(dev);
    // Net: gross 380 - 70 = 310; net 344 - 67.10 = 276.90; cost 105 - 14 = 91;
    // margin 185.90; % 185.90 / 310 = 59.968.
    const QString liq = p.line(QStringLiteral("Total Líquido Período:"));
    for (const char *v : {"310,00", "276,90", "91,00", "185,90", "59,97"})
        EXPECT_TRUE(liq.contains(QLatin1String(v))) << v << " in " << qPrintable(liq);
}

TEST_P(AnalyticReportTest, TheReasonBreakShowsEachReasonWithItsTotal)
{
    notas();
    ReportFilter f = periodo();
    const Produced off = producer.produce(f);
    EXPECT_TRUE(off.linesWith(QStringLiteral("Total Motivo Devolução")).isEmpty());
    EXPECT_TRUE(off.linesWith(QStringLiteral("AVARIA")).isEmpty());
    // Day 10's listing: the type total reads "Total DEVOLUÇÃO:".
    EXPECT_EQ(off.linesWith(QStringLiteral("Total DEVOLUÇÃO:")).size(), 2);

    f.utilizaQuebraMotivo = true;
    const Produced on = producer.produce(f);
    // Day 10: AVARIA; day 11: a return without reason is "DEVOLUÇÃO".
    EXPECT_EQ(on.linesWith(QStringLiteral("AVARIA")).size(), 1) << qPrintable(on.text);
    EXPECT_EQ(on.linesWith(QStringLiteral("Total Motivo Devolução:")).size(), 2);
}

TEST_P(AnalyticReportTest, PreviewThenPrintGivesTheSamePages)
{
    notas();
    // The second production reopens every day's returns, the first day's
    // included, although it was the day last opened.
    const Produced first = producer.produce(periodo());
    const Produced second = producer.produce(periodo());
    ASSERT_FALSE(first.refused);
    QStringList a = first.lines, b = second.lines;
    // The printing time in the footer may differ by a minute.
    a.erase(std::remove_if(a.begin(), a.end(), [](const QString &l) { return l.contains(QStringLiteral("Emissão:")); }), a.end());
    b.erase(std::remove_if(b.begin(), b.end(), [](const QString &l) { return l.contains(QStringLiteral("Emissão:")); }), b.end());
    EXPECT_EQ(a, b);
}

TEST_P(AnalyticReportTest, HeaderShowsTheFilterAndTheCurrency)
{
    notas();
    ReportFilter f = periodo();
    f.operacoes = sales_results::Operacoes::VendasETransferencias;
    Produced p = producer.produce(f, {{QStringLiteral("1")}, {QStringLiteral("22")}, {QStringLiteral("1")}});
    ASSERT_FALSE(p.refused) << qPrintable(producer.messages().texts().join('\n'));
    EXPECT_TRUE(p.text.contains(QStringLiteral("( 01) ALFA"))) << qPrintable(p.text);  // one company: its name
    EXPECT_TRUE(p.first(QStringLiteral("Matriz:")).contains(QStringLiteral("<Todos>")));
    EXPECT_TRUE(p.first(QStringLiteral("Moeda:")).contains(QStringLiteral("R$ - REAL")));
    EXPECT_TRUE(p.first(QStringLiteral(" Período: ")).contains(QStringLiteral("10/01/2024 a 12/01/2024")));
    EXPECT_TRUE(p.text.contains(QStringLiteral("VEN50")));

    // Converted into dollars at the quotation of the 10th (5.00): the
    // caption names the target, the day and that day's rate, which the
    // amounts are converted at, whatever value the panel held.
    f.filtraMoeda = false;
    f.codigoMoeda = 2;
    f.dataCotacaoTexto = QStringLiteral("10/01/2024");
    f.valorCotacao = 7;
    p = producer.produce(f);
    ASSERT_FALSE(p.refused) << qPrintable(producer.messages().texts().join('\n'));
    EXPECT_EQ(producer.layouts().context().headerTexts().moedaValor,
              QStringLiteral("US$ - DOLAR      Data: 10/01/2024      Valor Cotação: 5,00"));
    const QString moeda = p.first(QStringLiteral("Moeda Convertida:"));
    EXPECT_TRUE(moeda.contains(QStringLiteral("US$ - DOLAR"))) << qPrintable(moeda);
    // 100 reais are 20 dollars.
    EXPECT_TRUE(p.line(QStringLiteral("1.001")).contains(QStringLiteral("20,00")));

    f.fonteCotacao = sales_results::FonteCotacao::ValorCotacao;
    f.valorCotacao = 4;
    p = producer.produce(f);
    EXPECT_EQ(producer.layouts().context().headerTexts().moedaValor,
              QStringLiteral("US$ - DOLAR      Data:                 Valor Cotação: 4,00"));
}

// The logo never stops a report: when it cannot be read the frame stays
// empty, the cause goes once to standard error, and the next report asks
// for it again.
TEST_P(AnalyticReportTest, ALogoThatFailsToLoadLeavesTheFrameEmptyUntilItLoads)
{
    notas();
    auto exec = [](const QString &sql, const std::function<void(db::Query &)> &bind = {}) {
        db::Query q;
        q.setSqlText(sql);
        if (bind)
            bind(q);
        q.execSQL();
    };
    QImage picture(12, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    exec(QStringLiteral("SELECT set_empresa(1)"));
    exec(QStringLiteral("UPDATE empresa SET logotipo = :l WHERE codigo_empresa = 1"),
         [&](db::Query &q) { q.paramByName(QStringLiteral("l")).setValue(db::Variant::fromBlob(bmp)); });
    // The column the logo is read from is gone: its statement fails.
    exec(QStringLiteral("ALTER TABLE empresa RENAME COLUMN logotipo TO logotipo_guardado"));
    testing::internal::CaptureStderr();
    Produced p = producer.produce(periodo());
    QString err = QString::fromStdString(testing::internal::GetCapturedStderr());
    ASSERT_FALSE(p.refused) << qPrintable(producer.messages().texts().join('\n'));
    EXPECT_TRUE(p.text.contains(QStringLiteral("PARAFUSO"))) << qPrintable(p.text);
    EXPECT_EQ(p.images, 0);
    EXPECT_EQ(err.count(QStringLiteral("logotipo da empresa não carregado: ")), 1) << qPrintable(err);

    exec(QStringLiteral("ALTER TABLE empresa RENAME COLUMN logotipo_guardado TO logotipo"));
    testing::internal::CaptureStderr();
    p = producer.produce(periodo());
    err = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_GE(p.images, 1);
    EXPECT_FALSE(err.contains(QStringLiteral("logotipo"))) << qPrintable(err);
}

TEST_P(AnalyticReportTest, PriceTablesShownInTheCurrencyColumn)
{
    notas();
    ReportFilter f = periodo();
    Produced p = producer.produce(f);
    EXPECT_FALSE(p.text.contains(QStringLiteral("Tabela\n")));
    EXPECT_TRUE(p.line(QStringLiteral("1.001")).contains(QStringLiteral("R$")));
    f.listaTabelaPreco = true;
    p = producer.produce(f);
    EXPECT_FALSE(p.line(QStringLiteral("1.001")).contains(QStringLiteral("R$")));
    EXPECT_GE(p.linesWith(QStringLiteral("Preço")).size(), 3);
    EXPECT_GE(p.linesWith(QStringLiteral("Tabela")).size(), 3);
}

TEST_P(AnalyticReportTest, AReturnsOnlyPeriodPrintsTheReturnsLayoutOfEachOption)
{
    notas();
    // 13 January has a return and no sale.
    item({{"numero_nota_fiscal", I(2003)}, {"operacao_categoria", T("D")}, {"descricao_categoria", T("DEVOLUCAO")},
          {"data_faturamento", D("2024-01-13 10:00:00")}, {"quantidade_devolvida", N(1)}, {"valor_produto_item", N(10)},
          {"codigo_motivo_devolucao_venda", I(1)}});
    ReportFilter f = periodo("13/01/2024", "13/01/2024");
    f.utilizaQuebraMotivo = true;
    using O = sales_results::OpcaoRelatorio;
    for (O opcao : {O::Analitico, O::Sintetico, O::SinteticoCliente}) {
        f.opcao = opcao;
        const Produced p = producer.produce(f);
        ASSERT_FALSE(p.refused) << int(opcao) << qPrintable(producer.messages().texts().join('\n'));
        EXPECT_TRUE(p.text.contains(QStringLiteral("Devoluções / Bonificações")));
        EXPECT_EQ(p.linesWith(QStringLiteral("Total Vendas Período")).size(), 0);
        EXPECT_EQ(p.linesWith(QStringLiteral("AVARIA")).size(), 1) << qPrintable(p.text);
        EXPECT_EQ(p.linesWith(QStringLiteral("Total Motivo Devolução")).size(), 1) << qPrintable(p.text);
        // The one return: qty 1, gross 10,00.
        EXPECT_TRUE(p.line(QStringLiteral("Total Devoluções/Bonificações")).contains(QStringLiteral("10,00")));
    }
    // Nothing at all in the period: every option refuses, the summary too.
    f.dataInicialTexto = f.dataFinalTexto = QStringLiteral("20/01/2024");
    for (O opcao : {O::Analitico, O::Sintetico, O::SinteticoCliente, O::SomenteResumo}) {
        f.opcao = opcao;
        producer.messages().shown.clear();
        EXPECT_TRUE(producer.produce(f).refused);
        ASSERT_EQ(producer.messages().shown.size(), 1u);
        EXPECT_EQ(producer.messages().shown[0].text, QStringLiteral("Não há dados para a Impressão do Relatório!"));
        EXPECT_EQ(producer.messages().shown[0].kind, sales_results::MessageKind::Information);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, AnalyticReportTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::EngineName{});

}  // namespace
