// The summary layout read through its PDF, on every engine: the table per
// product line of Q_RelatorioSomenteResumo with its heading on every page
// and the total line once at the end.  The figures of LayoutFixture's sales
// and returns are worked out there.
#include "tests/sales_results/LayoutFixture.h"

using namespace salestest;
using sales_results::OpcaoRelatorio;

namespace {

class SummaryLayoutTest : public LayoutFixture {};

const QString kTitulo = QStringLiteral("Resumo por Linha de Produção");
const QString kGrupos = QStringLiteral("(+) Faturamento (-) Devolução/Bonificação (=) Total");

TEST_P(SummaryLayoutTest, OneRowPerLineAndTheTotalLine)
{
    vendas();
    devolucoes();
    sales_results::ReportFilter f = filtroDe(OpcaoRelatorio::SomenteResumo);
    // The price-table option does not reach this table: the symbol stays.
    f.listaTabelaPreco = true;
    const Produced pdf = produce(f);
    ASSERT_EQ(pdf.pages, 1);
    const QStringList page = pageLines(pdf, 1);
    const qsizetype titulo = page.indexOf(kTitulo);
    ASSERT_GT(titulo, 0);
    EXPECT_EQ(page.at(titulo + 1), kGrupos);
    // The returns' nets deduct the reduced set (no ST/IPI, no discount here):
    // 10.80 for FARINHA, 17.20 + 9 for PARAFUSO.
    EXPECT_EQ(page.at(titulo + 4), "ALIMENTOS R$ 2 50,000 260,00 220,00 1 6,000 12,00 10,80 1 44,000 248,00 209,20 5,64");
    EXPECT_EQ(page.at(titulo + 5), "FERRAGENS R$ 10 20,000 100,00 86,00 3 4,000 30,00 26,20 7 16,000 70,00 59,80 4,38");
    // Every column summed but the last, the period's 318 / 60 kg = 5.30
    // (not 5.64 + 4.38).
    EXPECT_EQ(page.at(titulo + 6), "12 70,000 360,00 306,00 4 10,000 42,00 37,00 8 60,000 318,00 269,00 5,30");
    EXPECT_TRUE(page.at(titulo + 7).startsWith(QStringLiteral("QUORVEL Software"))) << qPrintable(page.at(titulo + 7));
}

TEST_P(SummaryLayoutTest, ALongTableRepeatsItsHeadingOnEveryPage)
{
    // Forty product lines, each billed once: 1 unit, 2 kg, value 10 (gross
    // and net 10, 10 / 2 kg = 5 per kg).  A page holds fewer rows.
    for (int i = 1; i <= 40; ++i) {
        insert("linha", {{"sequencial_linha", I(100 + i)}, {"codigo_linha", I(100 + i)},
                         {"descricao", T(QStringLiteral("LINHA %1").arg(i, 2, 10, QLatin1Char('0')))}});
        item({{"numero_nota_fiscal", I(i)}, {"sequencial_nota_saida", I(i)}, {"codigo_produto", I(1000 + i)},
              {"sequencial_produto", I(1000 + i)}, {"sequencial_linha", I(100 + i)}, {"quantidade_unitaria", N(1)},
              {"quantidade_peso", N(2)}, {"valor_produto_item", N(10)}});
    }
    const Produced pdf = produce(filtroDe(OpcaoRelatorio::SomenteResumo));
    ASSERT_EQ(pdf.pages, 2);
    int linhas = 0;
    for (int n = 1; n <= pdf.pages; ++n) {
        const QStringList page = pageLines(pdf, n);
        const qsizetype titulo = page.indexOf(kTitulo);
        ASSERT_GT(titulo, 0);
        EXPECT_EQ(page.at(titulo + 1), kGrupos);
        EXPECT_TRUE(page.at(titulo + 4).startsWith(QStringLiteral("LINHA "))) << qPrintable(page.at(titulo + 4));
        for (const QString &l : page)
            if (l.startsWith(QStringLiteral("LINHA ")))
                ++linhas;
    }
    EXPECT_EQ(linhas, 40);
    // The total line once, right after the last row.
    const QString total = QStringLiteral("40 80,000 400,00 400,00 0 0,000 0,00 0,00 40 80,000 400,00 400,00 5,00");
    EXPECT_FALSE(pageLines(pdf, 1).contains(total));
    const QStringList ultima = pageLines(pdf, 2);
    const qsizetype ultimaLinha = ultima.indexOf(QStringLiteral("LINHA 40 R$ 1 2,000 10,00 10,00 0 0,000 0,00 0,00 1 "
                                                                "2,000 10,00 10,00 5,00"));
    ASSERT_GT(ultimaLinha, 0);
    EXPECT_EQ(ultima.at(ultimaLinha + 1), total);
}

INSTANTIATE_TEST_SUITE_P(Engines, SummaryLayoutTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::EngineName{});

}  // namespace
