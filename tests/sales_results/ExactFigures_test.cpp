// Figures exact to their last decimal on both engines: values that fall
// exactly on a half, or a hair beside one, in filter and conversion mode,
// with large amounts, and the row order where a value is null.  Every
// expected figure is worked out in decimal beside it; a double-rounding, a
// factor cut at some digits, a net taken through a per-unit division or a
// sum that loses its last bits lands one unit of the last decimal off.
#include "sales_results/data/ReportDataSets.h"
#include "tests/sales_results/SalesFixture.h"

namespace {

using namespace salestest;
using sales_results::FonteCotacao;

class ExactFiguresTest : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        // Two more currencies, the same rate on every day from the 1st on:
        // 3 is worth 5.4703 and 4 is worth 5.6607 in the national currency.
        insert("indice", {{"codigo_indice", I(3)}, {"cifra", T("EUR")}, {"descricao", T("EURO")}});
        insert("indice", {{"codigo_indice", I(4)}, {"cifra", T("GBP")}, {"descricao", T("LIBRA")}});
        insert("cotacao", {{"codigo_indice", I(3)}, {"data", D("2024-01-01 00:00:00")}, {"valor", N(5.4703)}});
        insert("cotacao", {{"codigo_indice", I(4)}, {"data", D("2024-01-01 00:00:00")}, {"valor", N(5.6607)}});
    }

    static void custo(int sequencialProduto, double unitario)
    {
        insert("custo_medio", {{"sequencial_produto", I(sequencialProduto)}, {"codigo_empresa", I(1)},
                               {"codigo_almoxarifado", I(1)}, {"data", D("2024-01-01 00:00:00")},
                               {"custo_unitario", N(unitario)}});
    }

    static sales_results::ReportFilter conversaoNoDia(int moeda)
    {
        auto f = filtro();
        f.filtraMoeda = false;
        f.codigoMoeda = moeda;
        f.dataCotacao = QDate(2024, 1, 10);
        return f;
    }

    static sales_results::ReportFilter conversaoPorValor(int moeda, double valor)
    {
        auto f = filtro();
        f.filtraMoeda = false;
        f.codigoMoeda = moeda;
        f.fonteCotacao = FonteCotacao::ValorCotacao;
        f.valorCotacao = valor;
        return f;
    }

    // A figure as the batch command writes it: every digit it has.
    static std::string figure(const db::Variant &v)
    {
        return (v.decimalText().isEmpty() ? db::shortestDecimalText(v.toDouble()) : v.decimalText()).toStdString();
    }
    static std::string figure(const Row &r, const char *column) { return figure(r.at(QLatin1String(column))); }
    static std::string figure(db::Query &q, const char *column)
    {
        return figure(q.fieldByName(QLatin1String(column)).value());
    }

    static const Row &produto(const std::vector<Row> &rs, int codigo)
    {
        for (const Row &r : rs)
            if (r.at(QStringLiteral("CODIGO_PRODUTO")).toInt64() == codigo)
                return r;
        throw std::runtime_error("no row for product " + std::to_string(codigo));
    }
};

// Rows without a sales agent come after the agents of their day, as in an
// ascending order where nulls sort last.
TEST_P(ExactFiguresTest, RowsWithoutAnAgentComeLastInTheirDay)
{
    item({{"codigo_representante", Null()}, {"razao_social_representante", Null()},
          {"valor_produto_item", N(10)}, {"quantidade_unitaria", N(1)}});
    item({{"valor_produto_item", N(20)}, {"quantidade_unitaria", N(1)}, {"numero_nota_fiscal", I(1002)}});
    const auto rs = rows("Q_Relatorio", filtro());
    ASSERT_EQ(rs.size(), 2u);
    EXPECT_EQ(text(rs[0], "NOME_REPRESENTANTE"), QStringLiteral("ANA"));
    EXPECT_EQ(text(rs[1], "NOME_REPRESENTANTE"), QStringLiteral("<null>"));
}

// One rounding per rule: a value just below a half stays below it, for a
// product and for a quotient alike.
TEST_P(ExactFiguresTest, AValueJustBelowAHalfIsNotRoundedUp)
{
    // 100 units at 1.6093164999514 each: 160.93164999514, to 4 decimals
    // 160.9316 (not 160.9317, which rounding to 8 decimals first gives).
    custo(300, 1.6093164999514);
    item({{"codigo_produto", I(30)}, {"descricao_produto", T("PORCA")}, {"sequencial_produto", I(300)},
          {"valor_produto_item", N(500)}, {"quantidade_unitaria", N(100)}});
    // 311.429 kg at 5.23344999984: 1629.84810000017136, to 4 decimals
    // 1629.8481; the unit cost 1629.8481 / 311.429 = 5.23344999983945...
    // is 5.2334 (not 5.2335).
    custo(400, 5.23344999984);
    item({{"codigo_produto", I(40)}, {"descricao_produto", T("SAL")}, {"sequencial_produto", I(400)},
          {"codigo_unidade_medida", T("KG")}, {"valor_produto_item", N(2000)}, {"quantidade_peso", N(311.429)},
          {"numero_nota_fiscal", I(1002)}});
    const auto rs = rows("Q_Relatorio", filtro());
    ASSERT_EQ(rs.size(), 2u);
    EXPECT_EQ(num(produto(rs, 30), "CUSTO_TOTAL"), 160.9316);
    EXPECT_EQ(num(produto(rs, 30), "CUSTO"), 1.6093);  // 160.9316 / 100 = 1.609316
    EXPECT_EQ(num(produto(rs, 40), "CUSTO_TOTAL"), 1629.8481);
    EXPECT_EQ(num(produto(rs, 40), "CUSTO"), 5.2334);
    // The margin follows: 500.00 - 160.9316 = 339.0684, to 2: 339.07.
    EXPECT_EQ(num(produto(rs, 30), "APURACAO"), 339.07);
}

// Conversion by a quotation value: 131.25 x 5.4703 / 5.25 = 136.7575
// exactly, so the commission to 3 decimals is 136.758.  A factor cut at
// twenty digits (1.04196190476190476190) gives 136.757499...
TEST_P(ExactFiguresTest, AConvertedAmountOnAHalfStaysOnIt)
{
    item({{"codigo_indice", I(3)}, {"valor_produto_item", N(1000)}, {"comissao", N(131.25)},
          {"quantidade_unitaria", N(1)}});
    const auto f = conversaoPorValor(2, 5.25);
    const auto rs = rows("Q_Relatorio", f);
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(num(rs[0], "COMISSAO"), 136.758);
    EXPECT_EQ(num(rs[0], "COMISSAO_GERAL"), 136.758);
    // 1000 x 5.4703 / 5.25 = 1041.961904761904..., to 2: 1041.96.
    EXPECT_EQ(num(rs[0], "VENDA_BRUTA"), 1041.96);
}

// A converted cost of some eighty million is worked out on the decimals:
// 5.4703 x 81117.7533 x 992.021 kg / 5.25 = 83847210.822349999388...,
// to 4 decimals 83847210.8223; the product of the doubles is
// 83847210.82235, a hair above the half, and rounded 83847210.8224.  The
// unit cost is 83847210.8223 / 992.021 = 84521.60873842..., 84521.6087.
TEST_P(ExactFiguresTest, AConvertedCostJustBelowAHalfStaysBelowIt)
{
    custo(600, 81117.7533);
    item({{"codigo_indice", I(3)}, {"sequencial_produto", I(600)}, {"codigo_unidade_medida", T("KG")},
          {"valor_produto_item", N(1000)}, {"quantidade_peso", N(992.021)}});
    const auto f = conversaoPorValor(2, 5.25);
    const auto rs = rows("Q_Relatorio", f);
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(num(rs[0], "CUSTO_TOTAL"), 83847210.8223);
    EXPECT_EQ(num(rs[0], "CUSTO"), 84521.6087);
    const auto sintetico = rows("Q_RelatorioSintetico", f);
    ASSERT_EQ(sintetico.size(), 1u);
    EXPECT_EQ(num(sintetico[0], "CUSTO_TOTAL"), 83847210.8223);
}

// The net is gross - freight - deductions: 100.00 - 12.3455 = 87.6545 over
// 3 units, to 3 decimals 87.655 and to 2 decimals 87.66.  Taken per unit
// (100 / 3 - 12.3455 / 3) x 3 it is 87.65449999... and ends as 87.65.
TEST_P(ExactFiguresTest, TheNetIsNotTakenThroughAPerUnitDivision)
{
    item({{"valor_produto_item", N(100)}, {"comissao", N(12.3455)}, {"quantidade_unitaria", N(3)}});
    // A bonus item: 100.00 - ICMS 12.345 = 87.655, to 2 decimals 87.66.
    item({{"operacao_categoria", T("B")}, {"descricao_categoria", T("BONIFICACAO")}, {"valor_produto_item", N(100)},
          {"valor_icms", N(12.345)}, {"quantidade_unitaria", N(3)}, {"numero_nota_fiscal", I(1003)}});
    const auto vendas = rows("Q_Relatorio", filtro());
    ASSERT_EQ(vendas.size(), 1u);
    EXPECT_EQ(num(vendas[0], "VENDA_LIQUIDA"), 87.66);
    EXPECT_EQ(num(vendas[0], "TOTAL_VENDA_LIQUIDA_GERAL"), 87.66);

    auto f = filtro();
    f.dataInicial = f.dataFinal = QDate(2024, 1, 10);
    sales_results::ReportDataSets dataSets;
    db::Query &total = dataSets.abreTotalDoPeriodo(f);
    EXPECT_EQ(total.fieldByName(QStringLiteral("TOTAL_VENDA_LIQUIDA_GERAL_D")).asFloat(), 87.66);
    // 87.66 of sales less 87.66 of the bonus item.
    EXPECT_EQ(total.fieldByName(QStringLiteral("TOTAL_VENDA_LIQUIDA_GERAL_L")).asFloat(), 0.0);
}

// Halves that doubles miss: 48.89 x 5.6607 + 1.11 x 5.6607 is
// 283.03499999999997 in doubles, the decimal 283.035, to 2: 283.04.
TEST_P(ExactFiguresTest, AGrossOnAHalfInDoublesRoundsAsTheDecimal)
{
    item({{"codigo_indice", I(4)}, {"valor_produto_item", N(48.89)}, {"valor_frete", N(1.11)},
          {"quantidade_unitaria", N(1)}});
    const auto rs = rows("Q_Relatorio", conversaoNoDia(1));
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(num(rs[0], "VENDA_BRUTA"), 283.04);
    EXPECT_EQ(num(rs[0], "VENDA_BRUTA_GERAL"), 283.04);
}

// Five returns costing 223112821.9722 + 41676931.5847 + 253062477.8367 +
// 333276324.2138 + 196128699.0091 = 1047257254.6165, to 3 decimals
// 1047257254.617.  Added one by one in doubles the sum is
// 1047257254.6164999 and rounds to ...616.
TEST_P(ExactFiguresTest, ABillionSumKeepsItsLastDecimal)
{
    const double custos[] = {223112821.9722, 41676931.5847, 253062477.8367, 333276324.2138, 196128699.0091};
    for (int i = 0; i < 5; ++i) {
        custo(501 + i, custos[i]);
        item({{"operacao_categoria", T("D")}, {"codigo_produto", I(51 + i)}, {"sequencial_produto", I(501 + i)},
              {"descricao_produto", T(QStringLiteral("ITEM %1").arg(i))}, {"valor_produto_item", N(10)},
              {"quantidade_devolvida", N(1)}, {"numero_nota_fiscal", I(2000 + i)}});
    }
    const auto rs = rows("Q_Devolucoes", filtro());
    ASSERT_EQ(rs.size(), 5u);
    EXPECT_EQ(num(rs[0], "CUSTO_TOTAL_GERAL"), 1047257254.617);
}

// The totals Q_Total sets against the returns are the last row's.  A
// country-5860 company converting into its national currency rounds a row
// in dollars to 2 decimals and a row in its own currency to none: 100.13
// dollars x 5 = 500.65, with 1000 reais 1500.65 on ANA's row (first) and
// 1501 on BETO's (last), which the summary follows.
TEST_P(ExactFiguresTest, TheReturnsAreSetAgainstTheLastRowsTotals)
{
    configuracao(5860, 1);
    item({{"codigo_indice", I(2)}, {"valor_produto_item", N(100.13)}, {"quantidade_unitaria", N(1)}});
    item(with(farinhaParaBeto(), {{"valor_produto_item", N(1000)}, {"quantidade_peso", N(10)},
                                  {"numero_nota_fiscal", I(1002)}}));
    auto f = conversaoNoDia(1);
    const auto vendas = rows("Q_Relatorio", f);
    ASSERT_EQ(vendas.size(), 2u);
    EXPECT_EQ(num(vendas.front(), "VENDA_BRUTA_GERAL"), 1500.65);
    EXPECT_EQ(num(vendas.back(), "VENDA_BRUTA_GERAL"), 1501.0);

    f.dataInicial = QDate(2024, 1, 10);
    f.dataFinal = QDate(2024, 1, 11);
    sales_results::ReportDataSets dataSets;
    db::Query &total = dataSets.abreTotalDoPeriodo(f);
    EXPECT_EQ(total.fieldByName(QStringLiteral("VENDA_BRUTA_GERAL_L")).asFloat(), 1501.0);  // no returns: 1501 - 0
}

// Cost totals past what a double holds keep their fourth place.  Six
// items costing 90000000000.0001 and one costing 9999999999.9993 sum to
// 549999999999.9999, whose nearest double is read as 550000000000; the
// sales 7 x 10.00 less that cost is -549999999929.9999, to 2:
// -549999999930.00.  A return costing 1234.5678 (1234.57 to 2 places)
// leaves 549999999999.9999 - 1234.57 = 549999998765.4299 of cost for the
// period, and a contribution margin of (70.00 - 50.00) - 549999998765.4299
// = -549999998745.4299.
TEST_P(ExactFiguresTest, CostTotalsPastWhatADoubleHoldsKeepTheirFourthPlace)
{
    custo(700, 90000000000.0001);
    custo(701, 9999999999.9993);
    custo(702, 1234.5678);
    for (int i = 0; i < 7; ++i)
        item({{"sequencial_produto", I(i < 6 ? 700 : 701)}, {"valor_produto_item", N(10)},
              {"quantidade_unitaria", N(1)}, {"numero_nota_fiscal", I(3000 + i)}});
    item({{"operacao_categoria", T("D")}, {"codigo_produto", I(71)}, {"sequencial_produto", I(702)},
          {"descricao_produto", T("DEVOLVIDO")}, {"valor_produto_item", N(50)}, {"quantidade_devolvida", N(1)},
          {"numero_nota_fiscal", I(4000)}});
    const auto vendas = rows("Q_Relatorio", filtro());
    ASSERT_EQ(vendas.size(), 7u);
    for (const Row &r : vendas) {
        EXPECT_EQ(figure(r, "CUSTO_TOTAL_GERAL"), "549999999999.9999");
        EXPECT_EQ(figure(r, "CUSTO_TOTAL_GERAL_DATA"), "549999999999.9999");
        EXPECT_EQ(figure(r, "CUSTO_TOTAL_GERAL_AGENTE"), "549999999999.9999");
        EXPECT_EQ(figure(r, "APURACAO_GERAL"), "-549999999930");
    }
    for (const Row &r : rows("Q_RelatorioSintetico", filtro())) {
        EXPECT_EQ(figure(r, "CUSTO_TOTAL_GERAL"), "549999999999.9999");
        EXPECT_EQ(figure(r, "APURACAO_GERAL"), "-549999999930");
    }

    sales_results::ReportDataSets dataSets;
    auto f = filtro();
    f.dataInicial = QDate(2024, 1, 10);
    f.dataFinal = QDate(2024, 1, 11);
    db::Query &total = dataSets.abreTotalDoPeriodo(f);
    EXPECT_EQ(figure(total, "CUSTO_TOTAL_GERAL_L"), "549999998765.4299");
    EXPECT_EQ(figure(total, "MARGEM_CONTIBUICAO_L"), "-549999998745.4299");
}

// A converted unit cost of four places past what a double holds:
// 136000000000.4521 x 5.4703 / 5.25 = 141706819048.09011859..., to 4
// places 141706819048.0901, whose nearest double is read as
// 141706819048.09.  One unit: the cost and the unit cost are that figure.
TEST_P(ExactFiguresTest, AConvertedUnitCostPastWhatADoubleHoldsKeepsItsFourthPlace)
{
    custo(710, 136000000000.4521);
    item({{"codigo_indice", I(3)}, {"sequencial_produto", I(710)}, {"valor_produto_item", N(10)},
          {"quantidade_unitaria", N(1)}});
    const auto f = conversaoPorValor(2, 5.25);
    const auto rs = rows("Q_Relatorio", f);
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(figure(rs[0], "CUSTO_TOTAL"), "141706819048.0901");
    EXPECT_EQ(figure(rs[0], "CUSTO"), "141706819048.0901");
    const auto sintetico = rows("Q_RelatorioSintetico", f);
    ASSERT_EQ(sintetico.size(), 1u);
    EXPECT_EQ(figure(sintetico[0], "CUSTO"), "141706819048.0901");
}

INSTANTIATE_TEST_SUITE_P(Engines, ExactFiguresTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::EngineName{});

}  // namespace
