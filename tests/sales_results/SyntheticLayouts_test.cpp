// The synthetic layouts read through their PDF, on every engine: the rows,
// "Total Geral:", the period's returns listing, the net line the summary
// handler works out, and the table per product line.  The sales and
// returns of LayoutFixture are worked out there; the figures of each line
// are worked out beside it, column by column in the order they print.
#include "tests/sales_results/LayoutFixture.h"

using namespace salestest;
using sales_results::OpcaoRelatorio;

namespace {

class SyntheticLayoutsTest : public LayoutFixture {};

// Sales totals of the period (Q_RelatorioSintetico, read from its last row,
// FARINHA, a 'KG' row): qty 12, wt 70.000, average 70 / 12 = 5.83, price
// 360 / 70 kg = 5.142857 at two price decimals, no term, gross 360, freight 10, comm 2, ICMS 42,
// PIS/COFINS, ST/IPI, discount and accessory expenses 0, net 306, unit cost
// 95 / 70 kg = 1.357, cost 95, margin 306 - 95 = 211, 211 / 360 = 58.61 %.
const QString kTotalGeral =
    QStringLiteral("Total Geral: 12 70,000 5,83 5,140 360,00 10,000 2,000 42,00 0,00 0,00 0,00 0,00 306,00 1,357 "
                   "95,00 211,00 58,61");

TEST_P(SyntheticLayoutsTest, WithoutReturnsTheNetLineRepeatsTheTotals)
{
    vendas();
    const Produced pdf = produce(filtroDe(OpcaoRelatorio::Sintetico));
    // PARAFUSO: average 20 / 10 = 2, price 100 / 10 = 10, unit cost 2,
    // margin 86 - 20 = 66, 66 / 100 = 66 %.  FARINHA: average 50 / 2 = 25,
    // price 260 / 50 kg = 5.2, unit cost 1.5, margin 220 - 75 = 145,
    // 145 / 260 = 55.77 %.
    EXPECT_EQ(firstStartingWith(pdf, QStringLiteral("10 PARAFUSO")),
              "10 PARAFUSO 10 20,000 2,00 R$ 10,000 100,00 0,000 2,000 12,00 0,00 0,00 0,00 0,00 86,00 2,000 20,00 "
              "66,00 66,00");
    EXPECT_EQ(firstStartingWith(pdf, QStringLiteral("20 FARINHA")),
              "20 FARINHA 2 50,000 25,00 R$ 5,200 260,00 10,000 0,000 30,00 0,00 0,00 0,00 0,00 220,00 1,500 75,00 "
              "145,00 55,77");
    EXPECT_EQ(firstStartingWith(pdf, QStringLiteral("Total Geral:")), kTotalGeral);
    // Net 306 / gross 360 = 85 %; (360 - 95) / 95 = 278.95 %.
    EXPECT_EQ(firstStartingWith(pdf, QStringLiteral("85,00 %")), "85,00 % 278,95 %");
    // No returns: the listing prints nothing and the net line is the
    // totals, with weight / quantity and the margin over the gross.
    EXPECT_EQ(pdf.pageOf(QStringLiteral("Devoluções / Bonificações")), 0);
    EXPECT_EQ(firstStartingWith(pdf, QStringLiteral("Total Líquido:")),
              QStringLiteral("Total Líquido: 12 70,000 5,83 360,00 2,000 42,00 0,00 0,00 0,00 0,00 306,00 95,00 211,00 58,61"));
}

TEST_P(SyntheticLayoutsTest, TheNetLineSetsThePeriodsReturnsAgainstTheSales)
{
    vendas();
    devolucoes();
    const Produced pdf = produce(filtroDe(OpcaoRelatorio::Sintetico));
    EXPECT_EQ(firstStartingWith(pdf, QStringLiteral("Total Geral:")), kTotalGeral);
    const QStringList all = pdf.squeezed();
    const qsizetype titulo = all.indexOf(QStringLiteral("Devoluções / Bonificações"));
    ASSERT_GT(titulo, all.indexOf(kTotalGeral));
    // The listing's headings once under its title, then the types in text
    // order, products by code within each.
    EXPECT_TRUE(all.at(titulo + 3).startsWith(QStringLiteral("Produto Qtde Peso Médio Moeda Venda Bruta Frete")));
    EXPECT_EQ(all.mid(titulo + 4, 9),
              (QStringList{
                  QStringLiteral("BONIFICACAO VENDA"),
                  // No weight, no commission; the net deducts the ICMS only.
                  QStringLiteral("10 PARAFUSO 1 0,000 0,00 R$ 10,000 10,00 0,000 0,000 1,00 0,00 0,00 0,00 9,00 2,000 2,00"),
                  QStringLiteral("Total BONIFICACAO VENDA: 1 0,000 0,00 10,00 0,000 0,000 1,00 0,00 0,00 0,00 9,00 2,00"),
                  QStringLiteral("DEVOLUÇÃO"),
                  QStringLiteral("10 PARAFUSO 2 4,000 2,00 R$ 10,000 20,00 0,000 0,400 2,40 0,00 0,00 0,00 17,20 2,000 4,00"),
                  QStringLiteral("20 FARINHA 1 6,000 6,00 R$ 2,000 12,00 0,000 0,000 1,20 0,00 0,00 0,00 10,80 1,500 9,00"),
                  // The type's average weight is its weight over its quantity,
                  // 10 / 3, not the mean 4 of the rows' averages 2 and 6.
                  QStringLiteral("Total DEVOLUÇÃO: 3 10,000 3,33 32,00 0,000 0,400 3,60 0,00 0,00 0,00 28,00 13,00"),
                  // The data set's own period totals: qty 4, wt 10, gross 42,
                  // ICMS 4.60, no discount, net 37, cost 15; the average weight
                  // is the listing's weight over its quantity, 10 / 4 = 2.50,
                  // not the mean 2.67 of the rows' averages 0, 2 and 6.
                  QStringLiteral("Total Devoluções/Bonificações: 4 10,000 2,50 42,00 0,000 0,400 4,60 0,00 0,00 0,00 0,00 "
                                 "37,00 15,00"),
                  // Sales minus returns: qty 12 - 4 = 8, wt 70 - 10 = 60, average
                  // 60 / 8 = 7.50, gross 360 - 42 = 318, comm 2 - 0.40 = 1.60,
                  // ICMS 42 - 4.60 = 37.40, net 306 - 37 = 269, cost 95 - 15 = 80,
                  // margin 269 - 80 = 189, 189 / 318 = 59.43 %.
                  QStringLiteral("Total Líquido: 8 60,000 7,50 318,00 1,600 37,40 0,00 0,00 0,00 0,00 269,00 80,00 189,00 "
                                 "59,43"),
              }));
}

TEST_P(SyntheticLayoutsTest, TheReasonBreakPrintsEachReasonWithItsTotal)
{
    vendas();
    devolucoes();
    struct Case {
        bool quebra;
        QStringList totaisMotivo;
    } cases[] = {
        {false, {}},
        // BONIFICACAO (the bonus), AVARIA (NF 11), DEVOLUÇÃO (NF 12, no reason).
        {true,
         {QStringLiteral("Total Motivo Devolução: 1 0,000 0,00 10,00 0,000 0,000 1,00 0,00 0,00 0,00 9,00 2,00"),
          QStringLiteral("Total Motivo Devolução: 2 4,000 2,00 20,00 0,000 0,400 2,40 0,00 0,00 0,00 17,20 4,00"),
          QStringLiteral("Total Motivo Devolução: 1 6,000 6,00 12,00 0,000 0,000 1,20 0,00 0,00 0,00 10,80 9,00")}},
    };
    for (const Case &c : cases) {
        sales_results::ReportFilter f = filtroDe(OpcaoRelatorio::Sintetico);
        f.utilizaQuebraMotivo = c.quebra;
        const Produced pdf = produce(f);
        EXPECT_EQ(startingWith(pdf, QStringLiteral("Total Motivo Devolução:")), c.totaisMotivo) << c.quebra;
        EXPECT_EQ(pdf.squeezed().contains(QStringLiteral("AVARIA")), c.quebra);
        EXPECT_EQ(pdf.squeezed().count(QStringLiteral("DEVOLUÇÃO")), c.quebra ? 2 : 1);  // type bar, reason
        // The type totals and the net line do not depend on the break.
        EXPECT_EQ(firstStartingWith(pdf, QStringLiteral("Total DEVOLUÇÃO:")),
                  QStringLiteral("Total DEVOLUÇÃO: 3 10,000 3,33 32,00 0,000 0,400 3,60 0,00 0,00 0,00 28,00 13,00"));
        EXPECT_EQ(firstStartingWith(pdf, QStringLiteral("Total Líquido:")),
                  QStringLiteral("Total Líquido: 8 60,000 7,50 318,00 1,600 37,40 0,00 0,00 0,00 0,00 269,00 80,00 189,00 "
                                 "59,43"));
    }
}

TEST_P(SyntheticLayoutsTest, ReturnsEqualToSalesLeaveNoAverageWeightAndNoPercentage)
{
    // A sale of 5 PARAFUSO, 10 kg, value 50, comm 1: gross 50, net 49, cost
    // 10; the 5 units come back with 4 kg, value 50, comm 0: gross 50, net
    // 50, cost 10.
    item({{"numero_nota_fiscal", I(1)}, {"quantidade_unitaria", N(5)}, {"quantidade_peso", N(10)},
          {"valor_produto_item", N(50)}, {"comissao", N(1)}});
    item({{"numero_nota_fiscal", I(11)}, {"operacao_categoria", T("D")}, {"descricao_categoria", T("DEVOLUCAO")},
          {"codigo_motivo_devolucao_venda", I(1)}, {"quantidade_devolvida", N(5)}, {"peso_devolvido", N(4)},
          {"valor_produto_item", N(50)}, {"comissao", N(0)}});
    const Produced pdf = produce(filtroDe(OpcaoRelatorio::Sintetico));
    // Net quantity 0: average weight 0, not 6 / 0.  Net gross 0 with a
    // margin of 49 - 50 - 0 = -1: percentage 0, not -1 / 0.
    EXPECT_EQ(firstStartingWith(pdf, QStringLiteral("Total Líquido:")),
              QStringLiteral("Total Líquido: 0 6,000 0,00 0,00 1,000 0,00 0,00 0,00 0,00 0,00 -1,00 0,00 -1,00 0,00"));
}

TEST_P(SyntheticLayoutsTest, CustomerLayoutWithOneCustomer)
{
    vendas();
    devolucoes();
    sales_results::ReportFilter f = filtroDe(OpcaoRelatorio::SinteticoCliente);
    f.codigoCliente = 500;
    const Produced pdf = produce(f);
    const QStringList all = pdf.squeezed();
    // CLI A bought PARAFUSO only (NF 1); its totals are the period's.  Unit
    // cost 20 / 10 = 2; margin 66, 66 / 100 = 66 %; net 86 / gross 100 =
    // 86 %, (100 - 20) / 20 = 400 %.
    const QString linha = QStringLiteral("10 PARAFUSO 10 20,000 2,00 R$ 10,000 100,00 0,000 2,000 12,00 0,00 0,00 0,00 "
                                         "0,00 86,00 2,000 20,00 66,00 66,00");
    const qsizetype cliente = all.indexOf(QStringLiteral("Cliente: 500 - CLI A"));
    ASSERT_GE(cliente, 0);
    EXPECT_EQ(all.at(cliente + 1), linha);
    EXPECT_EQ(all.at(cliente + 2), "Total Cliente: 10 20,000 2,00 10,000 100,00 0,000 2,000 12,00 0,00 0,00 0,00 0,00 "
                                   "86,00 2,000 20,00 66,00 66,00");
    EXPECT_EQ(all.at(cliente + 3), "86,00 % 400,00 %");
    EXPECT_EQ(all.at(cliente + 4), "Total Geral: 10 20,000 2,00 10,000 100,00 0,000 2,000 12,00 0,00 0,00 0,00 0,00 "
                                   "86,00 2,000 20,00 66,00 66,00");
    EXPECT_EQ(all.at(cliente + 5), "86,00 % 400,00 %");
    EXPECT_EQ(all.count(QStringLiteral("Cliente: 500 - CLI A")), 1);

    // The returns of CLI A (NF 11 and the bonus; NF 12 is CLI B's), each
    // type with the customer's legal name and its total.
    const qsizetype titulo = all.indexOf(QStringLiteral("Devoluções / Bonificações"));
    ASSERT_EQ(titulo, cliente + 6);
    EXPECT_EQ(all.mid(titulo + 4, 10),
              (QStringList{
                  QStringLiteral("BONIFICACAO VENDA"),
                  QStringLiteral("Cliente: 500 - CLIENTE A LTDA"),
                  QStringLiteral("10 PARAFUSO 1 0,000 0,00 R$ 10,000 10,00 0,000 0,000 1,00 0,00 0,00 0,00 9,00 2,000 2,00"),
                  QStringLiteral("Total Cliente: 1 0,000 0,00 10,00 0,000 0,000 1,00 0,00 0,00 0,00 9,00 2,00"),
                  QStringLiteral("Total BONIFICACAO VENDA: 1 0,000 0,00 10,00 0,000 0,000 1,00 0,00 0,00 0,00 9,00 2,00"),
                  QStringLiteral("DEVOLUÇÃO"),
                  QStringLiteral("Cliente: 500 - CLIENTE A LTDA"),
                  QStringLiteral("10 PARAFUSO 2 4,000 2,00 R$ 10,000 20,00 0,000 0,400 2,40 0,00 0,00 0,00 17,20 2,000 4,00"),
                  QStringLiteral("Total Cliente: 2 4,000 2,00 20,00 0,000 0,400 2,40 0,00 0,00 0,00 17,20 4,00"),
                  QStringLiteral("Total DEVOLUÇÃO: 2 4,000 2,00 20,00 0,000 0,400 2,40 0,00 0,00 0,00 17,20 4,00"),
              }));
    // Returns of CLI A: qty 3, wt 4, average 4 / 3 = 1.33 (not the mean 1.00
    // of the rows' 0 and 2), gross 30, comm 0.40, ICMS 3.40, net 26.20,
    // cost 6.  Net: qty 7, wt 16, 16 / 7 = 2.29, gross 70, comm 1.60, ICMS
    // 8.60, net 59.80, cost 14, margin 45.80, 45.80 / 70 = 65.43 %.
    EXPECT_EQ(all.at(titulo + 14), QStringLiteral("Total Devoluções/Bonificações: 3 4,000 1,33 30,00 0,000 0,400 3,40 "
                                                  "0,00 0,00 0,00 0,00 26,20 6,00"));
    EXPECT_EQ(all.at(titulo + 15), QStringLiteral("Total Líquido: 7 16,000 2,29 70,00 1,600 8,60 0,00 0,00 0,00 0,00 "
                                                  "59,80 14,00 45,80 65,43"));
    // No table per product line in this layout.
    EXPECT_EQ(pdf.pageOf(QStringLiteral("Resumo por Linha de Produção")), 0);
}

TEST_P(SyntheticLayoutsTest, PriceTablesShownInTheRowsAndTheListingButNotInTheLineTable)
{
    vendas();
    devolucoes();
    struct Case {
        bool mostra;
        QString coluna;    // the row's cell: the symbol or price table 1
        QString titulo;    // the column's lower heading line
        int linhasTabela;  // upper heading lines "Tabela": page header, listing
    } cases[] = {
        {false, QStringLiteral("R$"), QStringLiteral("Moeda"), 0},
        {true, QStringLiteral("1"), QStringLiteral("Preço"), 2},
    };
    for (const Case &c : cases) {
        sales_results::ReportFilter f = filtroDe(OpcaoRelatorio::Sintetico);
        f.listaTabelaPreco = c.mostra;
        const Produced pdf = produce(f);
        EXPECT_EQ(firstStartingWith(pdf, QStringLiteral("10 PARAFUSO 10 ")),
                  QStringLiteral("10 PARAFUSO 10 20,000 2,00 %1 10,000 100,00 0,000 2,000 12,00 0,00 0,00 0,00 0,00 86,00 "
                                 "2,000 20,00 66,00 66,00").arg(c.coluna));
        EXPECT_EQ(firstStartingWith(pdf, QStringLiteral("10 PARAFUSO 2 ")),
                  QStringLiteral("10 PARAFUSO 2 4,000 2,00 %1 10,000 20,00 0,000 0,400 2,40 0,00 0,00 0,00 17,20 2,000 "
                                 "4,00").arg(c.coluna));
        const QStringList titulos = startingWith(pdf, QStringLiteral("Produto Qtde Peso Médio"));
        ASSERT_EQ(titulos.size(), 2);
        for (const QString &l : titulos)
            EXPECT_TRUE(l.startsWith(QStringLiteral("Produto Qtde Peso Médio %1 ").arg(c.titulo))) << qPrintable(l);
        EXPECT_EQ(startingWith(pdf, QStringLiteral("Peso Tabela Preço")).size(), c.linhasTabela);
        // The table per product line always shows the symbol.
        EXPECT_TRUE(firstStartingWith(pdf, QStringLiteral("FERRAGENS")).startsWith(QStringLiteral("FERRAGENS R$ 10 ")));
    }
}

TEST_P(SyntheticLayoutsTest, TheLineTableFromTheBillingSummary)
{
    vendas();
    devolucoes();
    const Produced pdf = produce(filtroDe(OpcaoRelatorio::Sintetico));
    const QStringList all = pdf.squeezed();
    const qsizetype titulo = all.indexOf(QStringLiteral("Resumo por Linha de Produção"));
    ASSERT_GT(titulo, all.indexOf(firstStartingWith(pdf, QStringLiteral("Total Líquido:"))));
    EXPECT_EQ(all.at(titulo + 1), QStringLiteral("(+) Faturamento (-) Devolução/Bonificação (=) Total"));
    EXPECT_EQ(all.at(titulo + 2), "Linha Produto Moeda");
    EXPECT_EQ(all.at(titulo + 3), QStringLiteral("Qtde Peso Venda Bruta Venda Líquida Qtde Peso Valor Bruto Valor Líquido "
                                                 "Qtde Peso Total Bruto Total Líquido Médio Bruto"));
    // ALIMENTOS: NF 2 billed; NF 12 back (qty 1, 6 kg, gross 12, net 10.80);
    // net 1, 44 kg, 248, 209.20; 248 / 44 kg = 5.64.
    EXPECT_EQ(all.at(titulo + 4), "ALIMENTOS R$ 2 50,000 260,00 220,00 1 6,000 12,00 10,80 1 44,000 248,00 209,20 5,64");
    // FERRAGENS: NF 1 billed; NF 11 and the bonus back (qty 3, 4 kg, gross
    // 30, net 26.20); net 7, 16 kg, 70, 59.80; 70 / 16 kg = 4.375.
    EXPECT_EQ(all.at(titulo + 5), "FERRAGENS R$ 10 20,000 100,00 86,00 3 4,000 30,00 26,20 7 16,000 70,00 59,80 4,38");
    // Sums of the columns; the last one the period's 318 / 60 kg.
    EXPECT_EQ(all.at(titulo + 6), "12 70,000 360,00 306,00 4 10,000 42,00 37,00 8 60,000 318,00 269,00 5,30");
}

TEST_P(SyntheticLayoutsTest, TheLineTableStartsANewPageRatherThanStraddleOne)
{
    // 25 products of one unit at 10 each, spread over the three lines: the
    // rows, "Total Geral:" and the net line leave room on the first page
    // for the table's heading and two rows, not for its three rows and
    // total line.
    for (int i = 0; i < 25; ++i)
        item({{"numero_nota_fiscal", I(100 + i)}, {"sequencial_nota_saida", I(100 + i)},
              {"codigo_produto", I(100 + i)}, {"descricao_produto", T("PRODUTO")},
              {"sequencial_produto", I(1000 + i)}, {"sequencial_linha", I(1 + i % 3)},
              {"quantidade_unitaria", N(1)}, {"valor_produto_item", N(10)}});
    const Produced pdf = produce(filtroDe(OpcaoRelatorio::Sintetico));
    ASSERT_EQ(pdf.pages, 2);
    EXPECT_EQ(pdf.pageOf(QStringLiteral("Total Líquido:")), 1);
    EXPECT_EQ(pdf.pageOf(QStringLiteral("Resumo por Linha de Produção")), 2);
    // Lines 1, 2, 3 get products 0, 3, 6...; 1, 4, 7...; 2, 5, 8...: 9, 8 and
    // 8 units.
    EXPECT_EQ(pdf.pageOf(QStringLiteral("ALIMENTOS R$ 8 ")), 2);
    EXPECT_EQ(pdf.pageOf(QStringLiteral("AVULSOS R$ 8 ")), 2);
    EXPECT_EQ(pdf.pageOf(QStringLiteral("FERRAGENS R$ 9 ")), 2);
    EXPECT_EQ(pdf.pageOf(QStringLiteral("25 0,000 250,00 250,00 0 0,000 0,00 0,00 25 0,000 250,00 250,00 0,00")), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, SyntheticLayoutsTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::EngineName{});

}  // namespace
