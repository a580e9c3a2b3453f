// The sales-results data sets over a small hand-made set of invoice items,
// on every engine.  Every expected figure is worked out by hand in the
// comments next to it.
#include "dbroutines/DatabaseRoutines.h"
#include "sales_results/data/ReportDataSets.h"
#include "sales_results/run/ListFilters.h"
#include "tests/sales_results/RecordedMessages.h"
#include "tests/sales_results/SalesFixture.h"

#include <set>

using namespace salestest;
using sales_results::ReportFilter;
using sales_results::FonteCotacao;

namespace {

class DataSetsTest : public SalesFixture {
protected:
    // Sales of 10 and 11 January 2024 (period of every test unless said):
    //  NF 1001  day 10 08:00  ANA  PARAFUSO qty 10 wt 20  value 100, comm 3,
    //           freight 5, ICMS 12, ST 1 + IPI 2, PIS 1.65 + COFINS 7.60,
    //           acc. exp. 0.50.  gross = 100+5+3+0.5 = 108.50;
    //           deductions = 3+12+9.25+3+0+0.5 = 27.75; net = 108.50-5-27.75 = 75.75;
    //           cost 2.00 x 10 = 20.  Receivables of 30 and 60 days: term 45.
    //  NF 1002  day 10 09:00  ANA  PARAFUSO qty 5  value 60, ICMS 7.20, no commission,
    //           price table 2.  gross 60; net 52.80; cost 10.  One receivable of 21 days.
    //  NF 1003  day 10 23:59:59  BETO FARINHA (KG) qty 2 wt 50  value 250, comm 5.555,
    //           freight 10, ICMS 30, discount 4.  gross 260; deductions 39.555;
    //           net 260-10-39.555 = 210.445 -> 210.445 -> 210.45 (half away from zero);
    //           cost 1.50 x 50 = 75.
    //  NF 1004  day 11 00:00  ANA  PARAFUSO qty 2  value 20, comm 0.40, no customer.
    //           gross 20; net 19.60; cost 4.
    //  NF 1005  day 11 10:00  ANA  PARAFUSO qty 1  value -3, freight 3: gross 0,
    //           net = -freight = -3; cost 2.
    //  NF 1006  day 11 23:59:59 BETO FARINHA complement invoice (category 50)
    //           without quantity or weight: qty 1, wt 1, value 15; net 15; cost 1.50.
    //  Left out: NF 1007 in dollars (currency filter), NF 1008 cancelled,
    //  NF 1009 a transfer, NF 1010 on the 12th at 00:00, NF 1011 on the 9th at 23:59:59.
    static void vendas()
    {
        item({{"numero_nota_fiscal", I(1001)}, {"sequencial_nota_saida", I(1)},
              {"quantidade_unitaria", N(10)}, {"quantidade_peso", N(20)}, {"valor_produto_item", N(100)},
              {"comissao", N(3)}, {"valor_frete", N(5)}, {"valor_icms", N(12)}, {"icms_st", N(1)},
              {"valor_ipi", N(2)}, {"valor_pis", N(1.65)}, {"valor_cofins", N(7.6)},
              {"despesas_acessorias", N(0.5)}});
        item({{"numero_nota_fiscal", I(1002)}, {"sequencial_nota_saida", I(2)},
              {"data_faturamento", D("2024-01-10 09:00:00")}, {"quantidade_unitaria", N(5)},
              {"valor_produto_item", N(60)}, {"valor_icms", N(7.2)}, {"numero_tabela", I(2)},
              {"sequencial_tabela_preco", I(20)}});
        item(with(farinhaParaBeto(),
                  {{"numero_nota_fiscal", I(1003)}, {"sequencial_nota_saida", I(3)},
                   {"data_faturamento", D("2024-01-10 23:59:59")}, {"quantidade_unitaria", N(2)},
                   {"quantidade_peso", N(50)}, {"valor_produto_item", N(250)}, {"comissao", N(5.555)},
                   {"valor_frete", N(10)}, {"valor_icms", N(30)}, {"desconto_item", N(4)}}));
        item({{"numero_nota_fiscal", I(1004)}, {"sequencial_nota_saida", I(4)},
              {"data_faturamento", D("2024-01-11 00:00:00")}, {"quantidade_unitaria", N(2)},
              {"valor_produto_item", N(20)}, {"comissao", N(0.4)}, {"codigo_cliente", Null()},
              {"nome_fantasia_cliente", Null()}, {"razao_social_cliente", Null()}, {"cgc_matriz_cliente", Null()}});
        item({{"numero_nota_fiscal", I(1005)}, {"sequencial_nota_saida", I(5)},
              {"data_faturamento", D("2024-01-11 10:00:00")}, {"quantidade_unitaria", N(1)},
              {"valor_produto_item", N(-3)}, {"valor_frete", N(3)}});
        item(with(farinhaParaBeto(),
                  {{"numero_nota_fiscal", I(1006)}, {"sequencial_nota_saida", I(6)},
                   {"data_faturamento", D("2024-01-11 23:59:59")}, {"categoria_saida", I(50)},
                   {"valor_produto_item", N(15)}}));
        item({{"numero_nota_fiscal", I(1007)}, {"codigo_indice", I(2)}, {"data_faturamento", D("2024-01-11 12:00:00")},
              {"quantidade_unitaria", N(4)}, {"valor_produto_item", N(40)}});
        item({{"numero_nota_fiscal", I(1008)}, {"situacao_nota", T("C")}, {"quantidade_unitaria", N(1)},
              {"valor_produto_item", N(1000)}});
        item({{"numero_nota_fiscal", I(1009)}, {"operacao_categoria", T("R")}, {"quantidade_unitaria", N(1)},
              {"valor_produto_item", N(7)}});
        item({{"numero_nota_fiscal", I(1010)}, {"data_faturamento", D("2024-01-12 00:00:00")},
              {"quantidade_unitaria", N(1)}, {"valor_produto_item", N(1000)}});
        item({{"numero_nota_fiscal", I(1011)}, {"data_faturamento", D("2024-01-09 23:59:59")},
              {"quantidade_unitaria", N(1)}, {"valor_produto_item", N(1000)}});
        insert("titulo_receber", {{"sequencial_titulo_receber", I(1)}, {"data_emissao", D("2024-01-10 00:00:00")},
                                  {"data_vencimento_original", D("2024-02-09 00:00:00")}});
        insert("titulo_receber", {{"sequencial_titulo_receber", I(2)}, {"data_emissao", D("2024-01-10 00:00:00")},
                                  {"data_vencimento_original", D("2024-03-10 00:00:00")}});
        insert("titulo_receber", {{"sequencial_titulo_receber", I(3)}, {"data_emissao", D("2024-01-10 00:00:00")},
                                  {"data_vencimento_original", D("2024-01-31 00:00:00")}});
        insert("relacionamento_titulo_receber", {{"sequencial_titulo_receber", I(1)}, {"sequencial_nota_saida", I(1)}});
        insert("relacionamento_titulo_receber", {{"sequencial_titulo_receber", I(2)}, {"sequencial_nota_saida", I(1)}});
        insert("relacionamento_titulo_receber", {{"sequencial_titulo_receber", I(3)}, {"sequencial_nota_saida", I(2)}});
    }

    // Returns and bonus items (all in currency 1):
    //  NF 2001 day 10 return PARAFUSO, reason AVARIA: returned qty 2, wt 4, value 20,
    //          comm 0.60, freight 1, ICMS 2.40, PIS 0.50.  gross 21; reduced
    //          deductions 0.60+2.40+0.50 = 3.50; net 21-1-3.50 = 16.50; cost 2 x 2 = 4.
    //  NF 2002 day 11 return FARINHA, reason QUEBRA DE PESO (breaks by weight):
    //          returned qty 3, wt 6, value 12, ICMS 1.20, no commission: quantity 0
    //          in the returns lists, 3 in the totals; the absent commission deducts
    //          nothing: net 12 - 1.20 = 10.80; cost 1.50 x 6 = 9.
    //  NF 2003 day 10 return PARAFUSO without reason, customer or order: qty 1,
    //          value 10, comm 0.30: gross 10, net 9.70, cost 2.
    //  NF 2004 day 10 bonus PARAFUSO ("BONIFICACAO VENDA"), qty 3, value 30,
    //          commission 1 in the view (a bonus has none), ICMS 3: gross 30;
    //          net 30-3 = 27; cost 6.
    //  NF 2005 day 11 return of product 40 (line 3, no cost), qty 1, value 5: net 5.
    //  Left out: bonus without customer (2006), bonus without order (2007), a
    //  return with nothing returned (2008).
    static void devolucoes()
    {
        const Values devolucao = {{"operacao_categoria", T("D")}, {"descricao_categoria", T("DEVOLUCAO")}};
        item(with(devolucao, {{"numero_nota_fiscal", I(2001)}, {"codigo_motivo_devolucao_venda", I(1)},
                              {"quantidade_devolvida", N(2)}, {"peso_devolvido", N(4)}, {"valor_produto_item", N(20)},
                              {"comissao", N(0.6)}, {"valor_frete", N(1)}, {"valor_icms", N(2.4)},
                              {"valor_pis", N(0.5)}}));
        item(with(with(devolucao, farinhaParaBeto()),
                  {{"numero_nota_fiscal", I(2002)}, {"data_faturamento", D("2024-01-11 08:00:00")},
                   {"codigo_motivo_devolucao_venda", I(2)}, {"quantidade_devolvida", N(3)},
                   {"peso_devolvido", N(6)}, {"valor_produto_item", N(12)}, {"valor_icms", N(1.2)}}));
        item(with(devolucao, {{"numero_nota_fiscal", I(2003)}, {"codigo_cliente", Null()},
                              {"razao_social_cliente", Null()}, {"nome_fantasia_cliente", Null()},
                              {"sequencial_pedido", Null()}, {"quantidade_devolvida", N(1)},
                              {"valor_produto_item", N(10)}, {"comissao", N(0.3)}}));
        const Values bonus = {{"operacao_categoria", T("B")}, {"descricao_categoria", T("BONIFICACAO VENDA")}};
        item(with(bonus, {{"numero_nota_fiscal", I(2004)}, {"quantidade_unitaria", N(3)},
                          {"valor_produto_item", N(30)}, {"comissao", N(1)}, {"valor_icms", N(3)}}));
        item(with(devolucao, {{"numero_nota_fiscal", I(2005)}, {"data_faturamento", D("2024-01-11 09:00:00")},
                              {"codigo_produto", I(40)}, {"descricao_produto", T("AMOSTRA")},
                              {"sequencial_produto", I(400)}, {"sequencial_linha", I(3)},
                              {"quantidade_devolvida", N(1)}, {"valor_produto_item", N(5)}, {"comissao", N(0)}}));
        item(with(bonus, {{"numero_nota_fiscal", I(2006)}, {"codigo_cliente", Null()},
                          {"quantidade_unitaria", N(1)}, {"valor_produto_item", N(100)}}));
        item(with(bonus, {{"numero_nota_fiscal", I(2007)}, {"sequencial_pedido", Null()},
                          {"quantidade_unitaria", N(1)}, {"valor_produto_item", N(100)}}));
        item(with(devolucao, {{"numero_nota_fiscal", I(2008)}, {"quantidade_devolvida", N(0)},
                              {"valor_produto_item", N(100)}}));
    }

    static std::set<int> notas(const std::vector<Row> &rs)
    {
        std::set<int> out;
        for (const Row &r : rs)
            out.insert(static_cast<int>(num(r, "NUMERO_NOTA_FISCAL")));
        return out;
    }
};

TEST_P(DataSetsTest, AnalyticRowsCarryTheirFiguresAndTotalsPerAgentDayAndPeriod)
{
    vendas();
    const auto rs = rows("Q_Relatorio", filtro());
    ASSERT_EQ(notas(rs), (std::set<int>{1001, 1002, 1003, 1004, 1005, 1006}));

    // Order: day, agent name, then product.
    EXPECT_EQ(text(rs[2], "NOME_REPRESENTANTE"), "BETO");
    EXPECT_EQ(num(rs[2], "NUMERO_NOTA_FISCAL"), 1003);
    EXPECT_EQ(num(rs[5], "NUMERO_NOTA_FISCAL"), 1006);

    const Row &a = rowWhere(rs, "NUMERO_NOTA_FISCAL", 1001);
    EXPECT_EQ(text(a, "EMPRESA"), " 01 - ALFA");
    EXPECT_EQ(text(a, "DESCRICAO_CLIENTE"), "500 - CLI A");
    EXPECT_EQ(text(a, "CIFRA_CONVERSAO"), "R$");
    EXPECT_DOUBLE_EQ(num(a, "VENDA_BRUTA"), 108.50);
    EXPECT_DOUBLE_EQ(num(a, "VENDA_LIQUIDA"), 75.75);
    EXPECT_DOUBLE_EQ(num(a, "PRECO"), 10.85);             // 108.50 / 10
    EXPECT_DOUBLE_EQ(num(a, "CUSTO"), 2.0);               // 20 / 10
    EXPECT_DOUBLE_EQ(num(a, "APURACAO"), 55.75);          // 75.75 - 20
    EXPECT_DOUBLE_EQ(num(a, "PRAZO_MEDIO"), 33);          // items of 1001 and 1002: (45 + 21) / 2
    // Agent ANA on the 10th (1001, 1002).
    EXPECT_DOUBLE_EQ(num(a, "QUANTIDADE_GERAL_AGENTE"), 15);
    EXPECT_DOUBLE_EQ(num(a, "VENDA_BRUTA_GERAL_AGENTE"), 168.50);
    EXPECT_DOUBLE_EQ(num(a, "VENDA_LIQUIDA_AGENTE"), 128.55);
    EXPECT_DOUBLE_EQ(num(a, "COMISSAO_GERAL_AGENTE"), 3.0);
    EXPECT_DOUBLE_EQ(num(a, "PRECO_GERAL_AGENTE"), 11.23);  // 168.50 / 15 = 11.2333
    EXPECT_DOUBLE_EQ(num(a, "PESO_MEDIO_GERAL_AGENTE"), 1.33);  // 20 / 15
    EXPECT_DOUBLE_EQ(num(a, "APURACAO_GERAL_AGENTE"), 98.55);   // 55.75 + 42.80
    // Total cost over measure: 30 / 15, not (2 + 2) / 15.
    EXPECT_DOUBLE_EQ(num(a, "CUSTO_GERAL_AGENTE"), 2.0);
    EXPECT_NEAR(num(a, "PERCENTUAL"), 98.55 / 168.50 * 100, 1e-9);
    EXPECT_NEAR(num(a, "PORCENTAGEM_CUSTO_AGENTE"), (168.50 - 30) / 30 * 100, 1e-9);
    // Day 10 (1001, 1002, 1003).
    EXPECT_DOUBLE_EQ(num(a, "QUANTIDADE_GERAL_DATA"), 17);
    EXPECT_DOUBLE_EQ(num(a, "VENDA_BRUTA_GERAL_DATA"), 428.50);
    EXPECT_DOUBLE_EQ(num(a, "COMISSAO_GERAL_DATA"), 8.555);     // 3 + 5.555
    EXPECT_DOUBLE_EQ(num(a, "TOTAL_VENDA_LIQUIDA_DATA"), 339.00);  // 75.75 + 52.80 + 210.45
    EXPECT_DOUBLE_EQ(num(a, "APURACAO_GERAL_DATA"), 234.00);       // 339 - 105
    EXPECT_DOUBLE_EQ(num(a, "PRECO_GERAL_DATA"), 25.21);           // 428.50 / 17 = 25.2059
    EXPECT_DOUBLE_EQ(num(a, "PESO_MEDIO_GERAL_DATA"), 4.12);       // 70 / 17
    EXPECT_NEAR(num(a, "CUSTO_GERAL_DATA"), 105.0 / 17, 1e-9);
    EXPECT_DOUBLE_EQ(num(a, "PRAZO_MEDIO_GERAL_DATA"), 33);
    // Period.
    EXPECT_DOUBLE_EQ(num(a, "QUANTIDADE_GERAL"), 21);
    EXPECT_DOUBLE_EQ(num(a, "PESO_GERAL"), 71);
    EXPECT_DOUBLE_EQ(num(a, "FRETE_GERAL"), 18);
    EXPECT_DOUBLE_EQ(num(a, "ICMS_GERAL"), 49.2);
    EXPECT_DOUBLE_EQ(num(a, "DESCONTO_GERAL"), 4);
    EXPECT_DOUBLE_EQ(num(a, "VENDA_BRUTA_GERAL"), 463.50);
    EXPECT_DOUBLE_EQ(num(a, "CUSTO_TOTAL_GERAL"), 112.5);
    EXPECT_DOUBLE_EQ(num(a, "COMISSAO_GERAL"), 8.955);             // 3 + 5.555 + 0.40
    EXPECT_DOUBLE_EQ(num(a, "TOTAL_VENDA_LIQUIDA_GERAL"), 370.60);
    EXPECT_DOUBLE_EQ(num(a, "APURACAO_GERAL"), 258.10);            // 370.60 - 112.50
    EXPECT_DOUBLE_EQ(num(a, "PESO_MEDIO_GERAL"), 3.38);            // 71 / 21
    EXPECT_DOUBLE_EQ(num(a, "PRECO_GERAL"), 22.07);                // 463.50 / 21 = 22.0714
    EXPECT_NEAR(num(a, "PERC_MARGEM"), 258.10 / 463.50 * 100, 1e-9);
    EXPECT_NEAR(num(a, "CUSTO_GERAL"), 112.5 / 21, 1e-9);
    EXPECT_DOUBLE_EQ(num(a, "PRAZO_MEDIO_GERAL"), 33);
    EXPECT_EQ(text(a, "P_CODIGO_CLIENTE"), "<Todos>");
    EXPECT_EQ(text(a, "P_REGIAO_VENDA"), "<Todas>");

    // The second invoice of the same customer and product: its own row, the
    // same average term, and no share of the agent's commission.
    const Row &b = rowWhere(rs, "NUMERO_NOTA_FISCAL", 1002);
    EXPECT_DOUBLE_EQ(num(b, "PRAZO_MEDIO"), 33);
    EXPECT_DOUBLE_EQ(num(b, "COMISSAO"), 0);
    EXPECT_DOUBLE_EQ(num(b, "COMISSAO_GERAL_AGENTE"), 0);
    EXPECT_DOUBLE_EQ(num(b, "COMISSAO_GERAL_DATA"), 0);
    EXPECT_DOUBLE_EQ(num(b, "COMISSAO_GERAL"), 8.955);
    EXPECT_DOUBLE_EQ(num(b, "PESO_MEDIO_GERAL_AGENTE"), 0);  // own weight 0

    // Sold by weight: unit values divide by the weight.
    const Row &c = rowWhere(rs, "NUMERO_NOTA_FISCAL", 1003);
    EXPECT_DOUBLE_EQ(num(c, "VENDA_LIQUIDA"), 210.45);
    EXPECT_DOUBLE_EQ(num(c, "COMISSAO"), 5.555);
    EXPECT_DOUBLE_EQ(num(c, "DESCONTO"), 4);
    EXPECT_DOUBLE_EQ(num(c, "PRECO"), 5.2);                  // 260 / 50
    EXPECT_DOUBLE_EQ(num(c, "CUSTO"), 1.5);
    EXPECT_DOUBLE_EQ(num(c, "PRECO_GERAL_DATA"), 6.12);      // 428.50 / 70 = 6.1214
    EXPECT_DOUBLE_EQ(num(c, "CUSTO_GERAL_DATA"), 1.5);       // 105 / 70
    EXPECT_DOUBLE_EQ(num(c, "PRECO_GERAL"), 6.53);           // 463.50 / 71 = 6.5282
    EXPECT_NEAR(num(c, "PERC_LIQUIDO_ITEM"), 135.45 / 260 * 100, 1e-9);
    EXPECT_TRUE(isNull(c, "PRAZO_MEDIO"));                   // no receivable

    // A sale without customer is in the analytic data set.
    EXPECT_EQ(text(rowWhere(rs, "NUMERO_NOTA_FISCAL", 1004), "DESCRICAO_CLIENTE"), " - ");
    // Gross 0: the net is minus the freight; the item percentage is guarded.
    const Row &e = rowWhere(rs, "NUMERO_NOTA_FISCAL", 1005);
    EXPECT_DOUBLE_EQ(num(e, "VENDA_BRUTA"), 0);
    EXPECT_DOUBLE_EQ(num(e, "VENDA_LIQUIDA"), -3);
    EXPECT_DOUBLE_EQ(num(e, "PRECO"), 0);
    EXPECT_DOUBLE_EQ(num(e, "PERC_LIQUIDO_ITEM"), 0);
    EXPECT_DOUBLE_EQ(num(e, "VENDA_LIQUIDA_AGENTE"), 16.60);  // 19.60 - 3
    // A complement invoice without quantity counts one unit and one kilo.
    const Row &f = rowWhere(rs, "NUMERO_NOTA_FISCAL", 1006);
    EXPECT_DOUBLE_EQ(num(f, "QUANTIDADE"), 1);
    EXPECT_DOUBLE_EQ(num(f, "PESO"), 1);
    EXPECT_DOUBLE_EQ(num(f, "PRECO"), 15);
}

struct FilterCase {
    const char *name;
    void (*apply)(ReportFilter &);
    std::set<int> notas;
};

TEST_P(DataSetsTest, FiltersSelectTheirItems)
{
    vendas();
    // List key 2 holds company 1, key 4 price table key 20, key 5 line key 2.
    InsereClausulaIn(2, db::Variant::fromInteger(1));
    InsereClausulaIn(4, db::Variant::fromInteger(20));
    InsereClausulaIn(5, db::Variant::fromInteger(2));
    const FilterCase cases[] = {
        {"transfers only", [](ReportFilter &f) { f.operacoes = sales_results::Operacoes::Transferencias; }, {1009}},
        {"sales and transfers", [](ReportFilter &f) { f.operacoes = sales_results::Operacoes::VendasETransferencias; },
         {1001, 1002, 1003, 1004, 1005, 1006, 1009}},
        {"agent 2", [](ReportFilter &f) { f.codigoRepresentante = 2; }, {1003, 1006}},
        {"customer 500", [](ReportFilter &f) { f.codigoCliente = 500; }, {1001, 1002, 1005}},
        {"head office 222", [](ReportFilter &f) { f.clienteMatriz = QStringLiteral("222"); }, {1003, 1006}},
        {"product 20", [](ReportFilter &f) { f.codigoProduto = 20; }, {1003, 1006}},
        {"companies listed", [](ReportFilter &f) { f.filtraEmpresa = true; }, {1001, 1002, 1003, 1004, 1005, 1006}},
        {"line listed", [](ReportFilter &f) { f.filtraLinhaProduto = true; }, {1003, 1006}},
        {"price table listed", [](ReportFilter &f) { f.filtraTabelaPreco = true; }, {1002}},
        {"category 50", [](ReportFilter &f) { f.categoriaSaida = 50; }, {1006}},
        {"order 901", [](ReportFilter &f) { f.sequencialPedido = 901; }, {}},
        {"region 7 and type 8", [](ReportFilter &f) { f.sequencialRegiaoVenda = 7; f.sequencialTipoCliente = 8; },
         {1001, 1002, 1003, 1004, 1005, 1006}},
        {"dollars", [](ReportFilter &f) { f.codigoMoeda = 2; }, {1007}},
        {"unknown warehouse", [](ReportFilter &f) { f.codigoAlmoxarifado = 99; }, {}},
    };
    for (const FilterCase &c : cases) {
        ReportFilter f = filtro();
        c.apply(f);
        EXPECT_EQ(notas(rows("Q_Relatorio", f)), c.notas) << c.name;
    }

    // A flag at 1 over an empty list keeps nothing.
    for (int chave : {2, 4, 5})
        LimpaClausulaIn(chave);
    for (auto set : {+[](ReportFilter &f) { f.filtraEmpresa = true; }, +[](ReportFilter &f) { f.filtraLinhaProduto = true; },
                     +[](ReportFilter &f) { f.filtraTabelaPreco = true; }}) {
        ReportFilter f = filtro();
        set(f);
        EXPECT_TRUE(rows("Q_Relatorio", f).empty());
    }
}

TEST_P(DataSetsTest, ConversionModeConvertsEveryInvoiceIntoTheTargetCurrency)
{
    vendas();
    ReportFilter f = filtro();
    f.filtraMoeda = false;
    f.codigoMoeda = 1;
    f.dataCotacao = QDate(2024, 1, 11);
    auto rs = rows("Q_Relatorio", f);
    ASSERT_EQ(notas(rs), (std::set<int>{1001, 1002, 1003, 1004, 1005, 1006, 1007}));
    // 40 dollars at 5.00 each: 200; the row keeps its own currency index.
    const Row &usd = rowWhere(rs, "NUMERO_NOTA_FISCAL", 1007);
    EXPECT_DOUBLE_EQ(num(usd, "VENDA_BRUTA"), 200);
    EXPECT_DOUBLE_EQ(num(usd, "CODIGO_INDICE"), 2);
    EXPECT_EQ(text(usd, "CIFRA_CONVERSAO"), "R$");
    EXPECT_DOUBLE_EQ(num(usd, "PRECO"), 50);  // 200 / 4

    // Into dollars at a quotation of 4: reais are multiplied by 1/4.
    // 108.50 / 4 = 27.125 -> 27.13; the net 75.75 / 4 = 18.9375 -> 18.938 -> 18.94.
    f.codigoMoeda = 2;
    f.fonteCotacao = FonteCotacao::ValorCotacao;
    f.valorCotacao = 4.0;
    rs = rows("Q_Relatorio", f);
    const Row &a = rowWhere(rs, "NUMERO_NOTA_FISCAL", 1001);
    EXPECT_EQ(text(a, "CIFRA_CONVERSAO"), "US$");
    EXPECT_DOUBLE_EQ(num(a, "VENDA_BRUTA"), 27.13);
    EXPECT_DOUBLE_EQ(num(a, "VENDA_LIQUIDA"), 18.94);
    EXPECT_DOUBLE_EQ(num(rowWhere(rs, "NUMERO_NOTA_FISCAL", 1007), "VENDA_BRUTA"), 40);
}

TEST_P(DataSetsTest, Country5860RoundsTheNationalCurrencyToUnits)
{
    configuracao(5860, 1);
    vendas();
    // A dollar item: price decimals 3 for currency index 2 in country 5860.
    item({{"numero_nota_fiscal", I(1020)}, {"codigo_indice", I(2)}, {"quantidade_unitaria", N(3)},
          {"valor_produto_item", N(10)}, {"comissao", N(0.1234)}});
    ReportFilter f = filtro();
    auto rs = rows("Q_Relatorio", f);
    const Row &a = rowWhere(rs, "NUMERO_NOTA_FISCAL", 1001);
    EXPECT_DOUBLE_EQ(num(a, "VENDA_BRUTA"), 109);     // 108.50 half away from zero
    EXPECT_DOUBLE_EQ(num(a, "ICMS"), 12);
    EXPECT_DOUBLE_EQ(num(a, "VENDA_LIQUIDA"), 76);    // 75.75
    EXPECT_DOUBLE_EQ(num(a, "PRECO"), 11);            // 10.85
    EXPECT_DOUBLE_EQ(num(a, "APURACAO"), 56);         // 76 - 20
    EXPECT_DOUBLE_EQ(num(rowWhere(rs, "NUMERO_NOTA_FISCAL", 1003), "COMISSAO"), 6);  // 5.555

    f.codigoMoeda = 2;
    rs = rows("Q_Relatorio", f);
    ASSERT_EQ(rs.size(), 2u);  // 1007 and 1020
    const Row &usd = rowWhere(rs, "NUMERO_NOTA_FISCAL", 1020);
    EXPECT_DOUBLE_EQ(num(usd, "PRECO"), 3.333);       // 10 / 3
    EXPECT_DOUBLE_EQ(num(usd, "COMISSAO"), 0.123);    // 0.1234, 3 decimals
    EXPECT_DOUBLE_EQ(num(usd, "VENDA_BRUTA"), 10);
}

TEST_P(DataSetsTest, PriceTableOptionSplitsAProductByTable)
{
    // One invoice, one product, two price tables.
    item({{"numero_nota_fiscal", I(3001)}, {"quantidade_unitaria", N(1)}, {"valor_produto_item", N(10)},
          {"numero_tabela", I(2)}, {"sequencial_tabela_preco", I(20)}});
    item({{"numero_nota_fiscal", I(3001)}, {"quantidade_unitaria", N(1)}, {"valor_produto_item", N(30)}});
    ReportFilter f = filtro();
    auto rs = rows("Q_Relatorio", f);
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_DOUBLE_EQ(num(rs[0], "VENDA_BRUTA"), 40);
    EXPECT_TRUE(isNull(rs[0], "NUMERO_TABELA"));

    f.listaTabelaPreco = true;
    rs = rows("Q_Relatorio", f);
    ASSERT_EQ(rs.size(), 2u);
    EXPECT_DOUBLE_EQ(num(rs[0], "NUMERO_TABELA"), 1);
    EXPECT_DOUBLE_EQ(num(rs[0], "VENDA_BRUTA"), 30);
    EXPECT_DOUBLE_EQ(num(rs[1], "NUMERO_TABELA"), 2);
    EXPECT_DOUBLE_EQ(num(rs[1], "VENDA_BRUTA"), 10);
}

TEST_P(DataSetsTest, SyntheticDataSetsLeaveOutSalesWithoutCustomer)
{
    vendas();
    auto rs = rows("Q_RelatorioSintetico", filtro());
    // PARAFUSO: 1001, 1002, 1005 (1004 has no customer); FARINHA: 1003, 1006.
    ASSERT_EQ(rs.size(), 2u);
    const Row &p = rs[0];
    EXPECT_DOUBLE_EQ(num(p, "CODIGO_PRODUTO"), 10);
    EXPECT_DOUBLE_EQ(num(p, "QUANTIDADE"), 16);
    EXPECT_DOUBLE_EQ(num(p, "VENDA_BRUTA"), 168.50);              // 108.50 + 60 + 0
    EXPECT_DOUBLE_EQ(num(p, "VENDA_LIQUIDA"), 125.55);            // 75.75 + 52.80 - 3
    EXPECT_DOUBLE_EQ(num(p, "COMISSAO"), 3);
    EXPECT_DOUBLE_EQ(num(p, "PRECO"), 10.53);                     // 168.50 / 16 = 10.53125
    EXPECT_DOUBLE_EQ(num(p, "CUSTO"), 2);                         // 32 / 16
    EXPECT_DOUBLE_EQ(num(p, "PRAZO_MEDIO"), 33);
    EXPECT_DOUBLE_EQ(num(p, "APURACAO"), 93.55);                  // 125.55 - 32
    EXPECT_NEAR(num(p, "PERC_LIQUIDO_ITEM"), 93.55 / 168.50 * 100, 1e-9);
    EXPECT_EQ(text(p, "P_CODIGO_CLIENTE"), "<Todos>");
    const Row &fa = rs[1];
    EXPECT_DOUBLE_EQ(num(fa, "PESO"), 51);
    EXPECT_DOUBLE_EQ(num(fa, "PRECO"), 5.39);                     // 275 / 51 = 5.392
    EXPECT_TRUE(isNull(fa, "PRAZO_MEDIO"));
    // Period: 168.50 + 275 = 443.50; nets rounded per item 125.55 + 225.45 = 351.00.
    EXPECT_DOUBLE_EQ(num(p, "VENDA_BRUTA_GERAL"), 443.50);
    EXPECT_DOUBLE_EQ(num(p, "TOTAL_VENDA_LIQUIDA_GERAL"), 351.00);
    EXPECT_DOUBLE_EQ(num(p, "COMISSAO_GERAL"), 8.555);
    EXPECT_DOUBLE_EQ(num(p, "CUSTO_TOTAL_GERAL"), 108.5);         // 32 + 76.5
    EXPECT_DOUBLE_EQ(num(p, "APURACAO_GERAL"), 242.50);           // 351 - 108.50
    EXPECT_DOUBLE_EQ(num(p, "QUANTIDADE_GERAL"), 19);
    EXPECT_DOUBLE_EQ(num(p, "DESP_ACESSORIAS_GERAL"), 0.5);
    EXPECT_DOUBLE_EQ(num(p, "PESO_MEDIO_GERAL"), 3.74);           // 71 / 19 = 3.7368
    EXPECT_NEAR(num(p, "PERC_APURACAO_GERAL"), 242.50 / 443.50 * 100, 1e-9);

    auto rc = rows("Q_RelatorioSinteticoCliente", filtro());
    // "500 - CLI A" / PARAFUSO, "600 - CLI B" / FARINHA.
    ASSERT_EQ(rc.size(), 2u);
    const Row &a = rc[0];
    EXPECT_EQ(text(a, "DESCRICAO_CLIENTE"), "500 - CLI A");
    EXPECT_DOUBLE_EQ(num(a, "VENDA_BRUTA_CLIENTE"), 168.50);
    EXPECT_DOUBLE_EQ(num(a, "VENDA_BRUTA_GERAL"), 443.50);
    EXPECT_DOUBLE_EQ(num(a, "TOTAL_VENDA_LIQUIDA_CLIENTE"), 125.55);
    EXPECT_DOUBLE_EQ(num(a, "APURACAO_CLIENTE"), 93.55);
    EXPECT_DOUBLE_EQ(num(a, "CUSTO_CLIENTE"), 2);                 // 32 / 16
    EXPECT_DOUBLE_EQ(num(a, "PRECO_CLIENTE"), 10.53);
    // The customer's share of net sales divides by the period's gross.
    EXPECT_NEAR(num(a, "PERC_LIQUIDA_CLIENTE"), 125.55 / 443.50 * 100, 1e-9);
    EXPECT_NEAR(num(a, "PERC_LIQUIDO_CLIENTE"), 93.55 / 168.50 * 100, 1e-9);
    const Row &b = rc[1];
    EXPECT_DOUBLE_EQ(num(b, "CUSTO_CLIENTE"), 1.5);               // 76.50 / 51
    EXPECT_DOUBLE_EQ(num(b, "COMISSAO_CLIENTE"), 5.555);
    EXPECT_DOUBLE_EQ(num(b, "TOTAL_VENDA_LIQUIDA_GERAL"), 351.00);

    ReportFilter one = filtro();
    one.codigoCliente = 600;
    EXPECT_EQ(text(rows("Q_RelatorioSintetico", one).at(0), "P_CODIGO_CLIENTE"), "600 - CLIENTE B SA");
}

TEST_P(DataSetsTest, ReturnsAndBonusItemsByKindReasonAndProduct)
{
    devolucoes();
    auto rs = rows("Q_Devolucoes", filtro());
    // BONIFICACAO VENDA / PARAFUSO; DEVOLUÇÃO / PARAFUSO, FARINHA, AMOSTRA.
    ASSERT_EQ(rs.size(), 4u);
    EXPECT_EQ(text(rs[0], "DESCRICAO_TIPO"), "BONIFICACAO VENDA");
    EXPECT_TRUE(isNull(rs[0], "MOTIVO_DEVOLUCAO_BO"));
    EXPECT_DOUBLE_EQ(num(rs[0], "VENDA_LIQUIDA"), 27);
    EXPECT_DOUBLE_EQ(num(rs[0], "COMISSAO"), 0);
    const Row &p = rs[1];
    EXPECT_EQ(text(p, "DESCRICAO_TIPO"), QStringLiteral("DEVOLUÇÃO"));
    EXPECT_DOUBLE_EQ(num(p, "CODIGO_PRODUTO"), 10);
    EXPECT_DOUBLE_EQ(num(p, "QUANTIDADE"), 3);          // 2001 and 2003
    EXPECT_DOUBLE_EQ(num(p, "VENDA_BRUTA"), 31);
    EXPECT_DOUBLE_EQ(num(p, "VENDA_LIQUIDA"), 26.2);    // 16.50 + 9.70
    EXPECT_DOUBLE_EQ(num(p, "COMISSAO"), 0.9);
    EXPECT_DOUBLE_EQ(num(p, "CUSTO_TOTAL"), 6);
    const Row &w = rs[2];
    EXPECT_DOUBLE_EQ(num(w, "CODIGO_PRODUTO"), 20);
    EXPECT_DOUBLE_EQ(num(w, "QUANTIDADE"), 0);          // broken by weight
    EXPECT_DOUBLE_EQ(num(w, "PESO"), 6);
    EXPECT_DOUBLE_EQ(num(w, "VENDA_BRUTA"), 12);
    EXPECT_DOUBLE_EQ(num(w, "VENDA_LIQUIDA"), 10.8);    // no commission: 12 - 1.20
    EXPECT_DOUBLE_EQ(num(w, "COMISSAO"), 0);            // an absent sum prints 0
    EXPECT_DOUBLE_EQ(num(w, "CUSTO_TOTAL"), 9);
    EXPECT_DOUBLE_EQ(num(rs[3], "CUSTO"), 0);           // product without cost
    // Totals: quantity 3 + 3 + 0 + 1; gross 30 + 31 + 12 + 5; nets 27 + 26.20 + 10.80 + 5.
    EXPECT_DOUBLE_EQ(num(p, "QUANTIDADE_GERAL"), 7);
    EXPECT_DOUBLE_EQ(num(p, "PESO_GERAL"), 10);
    EXPECT_DOUBLE_EQ(num(p, "VENDA_BRUTA_GERAL"), 78);
    EXPECT_DOUBLE_EQ(num(p, "TOTAL_VENDA_LIQUIDA_GERAL"), 69);
    EXPECT_DOUBLE_EQ(num(p, "COMISSAO_GERAL"), 0.9);
    EXPECT_DOUBLE_EQ(num(p, "CUSTO_TOTAL_GERAL"), 21);
    EXPECT_DOUBLE_EQ(num(p, "FRETE_GERAL"), 1);
    EXPECT_DOUBLE_EQ(num(p, "DESPESAS_ACESSORIAS_GERAL"), 0);
    EXPECT_DOUBLE_EQ(num(p, "BONIFICACAO"), 0);
    // Mean of the rows' average weights 0, 1.33, 0, 0.
    EXPECT_DOUBLE_EQ(num(p, "PESO_MEDIO_GERAL"), 0.333);

    // Broken down by reason: the parafuso returns split, bonus rows say so.
    ReportFilter f = filtro();
    f.utilizaQuebraMotivo = true;
    rs = rows("Q_Devolucoes", f);
    ASSERT_EQ(rs.size(), 5u);
    EXPECT_EQ(text(rs[0], "MOTIVO_DEVOLUCAO_BO"), "BONIFICACAO");
    EXPECT_EQ(text(rs[1], "MOTIVO_DEVOLUCAO_BO"), "AVARIA");
    EXPECT_DOUBLE_EQ(num(rs[1], "VENDA_LIQUIDA"), 16.5);
    EXPECT_EQ(text(rs[2], "MOTIVO_DEVOLUCAO_BO"), QStringLiteral("DEVOLUÇÃO"));
    EXPECT_EQ(text(rs[4], "MOTIVO_DEVOLUCAO_BO"), "QUEBRA DE PESO");

    // Opened for one day, only that day's returns.
    rs = rows("Q_Devolucoes", filtro(), QDate(2024, 1, 11), QDate(2024, 1, 11));
    ASSERT_EQ(rs.size(), 2u);
    EXPECT_DOUBLE_EQ(num(rs[0], "VENDA_BRUTA_GERAL"), 17);  // 12 + 5

    // The synthetic variant: cost stays absent, the period net deducts the
    // full sale set per item (the same here: no ST/IPI, no discount).
    rs = rows("Q_DevolucaoSintetico", filtro());
    ASSERT_EQ(rs.size(), 4u);
    EXPECT_TRUE(isNull(rs[3], "CUSTO_TOTAL"));
    EXPECT_DOUBLE_EQ(num(rs[1], "TOTAL_VENDA_LIQUIDA_GERAL"), 69);
    EXPECT_DOUBLE_EQ(num(rs[1], "FRETE_GERAL"), 1);
    EXPECT_DOUBLE_EQ(num(rs[1], "BONIFICACAO"), 0);

    rs = rows("Q_DevolucaoSinteticoCliente", filtro());
    // Bonus / 500; returns / " - " (2003), 500, 600.
    ASSERT_EQ(rs.size(), 5u);
    EXPECT_EQ(text(rs[1], "DESCRICAO_CLIENTE"), " - ");
    EXPECT_EQ(text(rs[2], "DESCRICAO_CLIENTE"), "500 - CLIENTE A LTDA");
    EXPECT_DOUBLE_EQ(num(rs[2], "COMISSAO"), 0.6);
    EXPECT_DOUBLE_EQ(num(rs[2], "DESPESAS_ACESSORIAS_GERAL"), 0);
}

TEST_P(DataSetsTest, TotalSetsReturnsAgainstTheSalesTotals)
{
    devolucoes();
    const Values vendasV = {{"CUSTO_TOTAL_GERAL_V", N(112.5)}, {"QUANTIDADE_GERAL_V", N(21)},
                            {"PESO_GERAL_V", N(71)}, {"VENDA_BRUTA_GERAL_V", N(463.5)},
                            {"COMISSAO_GERAL_V", N(8.955)}, {"ICMS_GERAL_V", N(49.2)}, {"STIPI_GERAL_V", N(3)},
                            {"PIS_COFINS_GERAL_V", N(9.25)}, {"DESCONTO_GERAL_V", N(4)},
                            {"DESPESAS_ACESSORIAS_GERAL_V", N(0.5)}, {"TOTAL_VENDA_LIQUIDA_GERAL_V", N(370.6)}};
    auto rs = rows("Q_Total", filtro(), QDate(2024, 1, 10), QDate(2024, 1, 11), vendasV);
    ASSERT_EQ(rs.size(), 1u);
    const Row &t = rs[0];
    // The weight-broken return counts its 3 units here: 2 + 3 + 1 + 3 + 1.
    EXPECT_DOUBLE_EQ(num(t, "QUANTIDADE_GERAL_D"), 10);
    EXPECT_DOUBLE_EQ(num(t, "PESO_GERAL_D"), 10);
    EXPECT_DOUBLE_EQ(num(t, "PESO_MEDIO_D"), 1);
    EXPECT_DOUBLE_EQ(num(t, "VENDA_BRUTA_GERAL_D"), 78);
    EXPECT_DOUBLE_EQ(num(t, "COMISSAO_GERAL_D"), 0.9);
    EXPECT_DOUBLE_EQ(num(t, "ICMS_GERAL_D"), 6.6);            // 2.40 + 1.20 + 3
    EXPECT_DOUBLE_EQ(num(t, "TOTAL_VENDA_LIQUIDA_GERAL_D"), 69);    // 27 + 16.50 + 10.80 + 9.70 + 5
    EXPECT_DOUBLE_EQ(num(t, "CUSTO_TOTAL_GERAL_D"), 21);      // 4 + 9 + 2 + 6 + 0
    EXPECT_DOUBLE_EQ(num(t, "VENDA_BRUTA_GERAL_L"), 385.5);   // 463.50 - 78
    EXPECT_DOUBLE_EQ(num(t, "QUANTIDADE_GERAL_L"), 11);
    EXPECT_DOUBLE_EQ(num(t, "TOTAL_VENDA_LIQUIDA_GERAL_L"), 301.6); // 370.60 - 69
    EXPECT_DOUBLE_EQ(num(t, "PESO_MEDIO_L"), 5.55);           // 61 / 11 = 5.545
    EXPECT_DOUBLE_EQ(num(t, "MARGEM_CONTIBUICAO_D"), 48);     // 69 - 21
    EXPECT_DOUBLE_EQ(num(t, "MARGEM_CONTIBUICAO_L"), 210.1);  // 301.60 - (112.50 - 21)
    EXPECT_DOUBLE_EQ(num(t, "PERC_MARGEM_CONTIBUICAO_D"), 61.54);  // 48 / 78 = 61.538
    EXPECT_DOUBLE_EQ(num(t, "PERC_MARGEM_CONTIBUICAO_L"), 54.50);  // 210.10 / 385.50 = 54.5006

    // No returns in the period: null returns, net = sales.
    rs = rows("Q_Total", filtro(), QDate(2024, 2, 1), QDate(2024, 2, 1), vendasV);
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_TRUE(isNull(rs[0], "VENDA_BRUTA_GERAL_D"));
    EXPECT_TRUE(isNull(rs[0], "QUANTIDADE_GERAL_D"));
    EXPECT_DOUBLE_EQ(num(rs[0], "VENDA_BRUTA_GERAL_L"), 463.5);
    EXPECT_DOUBLE_EQ(num(rs[0], "TOTAL_VENDA_LIQUIDA_GERAL_L"), 370.6);
    EXPECT_DOUBLE_EQ(num(rs[0], "PESO_MEDIO_L"), 3.38);
    EXPECT_DOUBLE_EQ(num(rs[0], "PERC_MARGEM_CONTIBUICAO_D"), 0);
}

// A weight-break return of a product sold by the unit: the returns lists
// show its quantity as 0, yet the two units it gave back measure its value.
// PARAFUSO, reason QUEBRA DE PESO, qty 2, wt 4, value 20, comm 0.60, ICMS 2.40:
// net 20 - 0.60 - 2.40 = 17; cost 2 x 2 = 4, the same in the returns lists,
// the period totals and the line summary.
TEST_P(DataSetsTest, AWeightBreakReturnByTheUnitKeepsItsNetAndCost)
{
    item({{"operacao_categoria", T("D")}, {"descricao_categoria", T("DEVOLUCAO")}, {"numero_nota_fiscal", I(2101)},
          {"codigo_motivo_devolucao_venda", I(2)}, {"quantidade_devolvida", N(2)}, {"peso_devolvido", N(4)},
          {"valor_produto_item", N(20)}, {"comissao", N(0.6)}, {"valor_icms", N(2.4)}});
    for (const char *name : {"Q_Devolucoes", "Q_DevolucaoSintetico", "Q_DevolucaoSinteticoCliente"}) {
        const auto rs = rows(name, filtro());
        ASSERT_EQ(rs.size(), 1u) << name;
        EXPECT_DOUBLE_EQ(num(rs[0], "QUANTIDADE"), 0) << name;
        EXPECT_DOUBLE_EQ(num(rs[0], "VENDA_LIQUIDA"), 17) << name;
        EXPECT_DOUBLE_EQ(num(rs[0], "TOTAL_VENDA_LIQUIDA_GERAL"), 17) << name;
        EXPECT_DOUBLE_EQ(num(rs[0], "CUSTO_TOTAL_GERAL"), 4) << name;
    }
    const auto total = rows("Q_Total", filtro(), QDate(2024, 1, 10), QDate(2024, 1, 11), {});
    ASSERT_EQ(total.size(), 1u);
    EXPECT_DOUBLE_EQ(num(total[0], "QUANTIDADE_GERAL_D"), 2);
    EXPECT_DOUBLE_EQ(num(total[0], "TOTAL_VENDA_LIQUIDA_GERAL_D"), 17);
    EXPECT_DOUBLE_EQ(num(total[0], "CUSTO_TOTAL_GERAL_D"), 4);
    const auto linhas = rows("Q_ResumoFaturamento", filtro());
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_DOUBLE_EQ(num(linhas[0], "TOTAL_VENDA_DEV"), 17);
}

TEST_P(DataSetsTest, LineSummariesSetReturnsAgainstSales)
{
    vendas();
    devolucoes();
    for (const char *name : {"Q_ResumoFaturamento", "Q_RelatorioSomenteResumo"}) {
        auto rs = rows(name, filtro());
        // ALIMENTOS (line 2), AVULSOS (line 3: returns only), FERRAGENS (line 1).
        ASSERT_EQ(rs.size(), 3u) << name;
        const Row &al = rs[0];
        EXPECT_EQ(text(al, "DESCRICAO_LINHA"), "ALIMENTOS");
        EXPECT_DOUBLE_EQ(num(al, "QUANTIDADE_FAT"), 3);
        EXPECT_DOUBLE_EQ(num(al, "PESO_FAT"), 51);
        EXPECT_DOUBLE_EQ(num(al, "TOTAL_VENDA_BRUTA_FAT"), 275);
        EXPECT_DOUBLE_EQ(num(al, "TOTAL_VENDA_FAT"), 225.45);
        EXPECT_DOUBLE_EQ(num(al, "QUANTIDADE_DEV"), 3);      // returned quantity whatever the reason
        EXPECT_DOUBLE_EQ(num(al, "TOTAL_VENDA_DEV"), 10.8);  // the return without commission: 12 - 1.20
        // The line's net sets that return's net against the sales, as the
        // period's net line does: 225.45 - 10.80.
        EXPECT_DOUBLE_EQ(num(al, "TOTAL_VENDA_LIQUIDA"), 214.65);
        EXPECT_DOUBLE_EQ(num(al, "PESO_LIQUIDO"), 45);
        EXPECT_NEAR(num(al, "TOTAL_MEDIO_BRUTO"), 263.0 / 45, 1e-9);
        const Row &av = rs[1];
        EXPECT_EQ(text(av, "DESCRICAO_LINHA"), "AVULSOS");
        EXPECT_DOUBLE_EQ(num(av, "TOTAL_VENDA_FAT"), 0);
        EXPECT_DOUBLE_EQ(num(av, "TOTAL_VENDA_LIQUIDA"), -5);
        EXPECT_DOUBLE_EQ(num(av, "TOTAL_MEDIO_BRUTO"), 0);    // no weight
        const Row &fe = rs[2];
        EXPECT_DOUBLE_EQ(num(fe, "QUANTIDADE_FAT"), 16);      // 1004 has no customer
        EXPECT_DOUBLE_EQ(num(fe, "TOTAL_VENDA_BRUTA_FAT"), 168.5);
        EXPECT_DOUBLE_EQ(num(fe, "TOTAL_VENDA_FAT"), 125.55);
        EXPECT_DOUBLE_EQ(num(fe, "QUANTIDADE_DEV"), 6);       // 2 + 1 + 3
        EXPECT_DOUBLE_EQ(num(fe, "TOTAL_VENDA_BRUTA_DEV"), 61);
        EXPECT_DOUBLE_EQ(num(fe, "TOTAL_VENDA_DEV"), 53.2);   // 16.50 + 9.70 + 27
        EXPECT_DOUBLE_EQ(num(fe, "TOTAL_VENDA_LIQUIDA"), 72.35);
        EXPECT_DOUBLE_EQ(num(fe, "PESO_LIQUIDO"), 16);        // 20 - 4
        EXPECT_NEAR(num(fe, "TOTAL_MEDIO_BRUTO"), 107.5 / 16, 1e-9);
        // (263 + (-5) + 107.50) / (45 + 0 + 16)
        EXPECT_NEAR(num(fe, "TOTAL_MEDIO_BRUTO_GERAL"), 365.5 / 61, 1e-9);
    }
    EXPECT_EQ(text(rows("Q_RelatorioSomenteResumo", filtro()).at(0), "P_CODIGO_ALMOXARIFADO"), "1 - CENTRAL");
}

TEST_P(DataSetsTest, ListFiltersAreWrittenAsTheReportRunWritesThem)
{
    vendas();
    sales_results::ReportDataSets dataSets;
    RecordedMessages messages;
    sales_results::ReportLists lists;
    lists.empresas = {QStringLiteral(" 1 ")};
    lists.linhasProduto = {QStringLiteral("22"), QStringLiteral("99")};
    lists.tabelasPreco = {QStringLiteral("0")};
    ReportFilter f = filtro();
    const sales_results::HeaderTexts h = sales_results::writeListFilters(lists, f, dataSets, messages);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Campo Inválido: 99")});
    EXPECT_EQ(messages.shown.at(0).kind, sales_results::MessageKind::Warning);
    EXPECT_TRUE(f.filtraEmpresa);
    EXPECT_TRUE(f.filtraLinhaProduto);
    EXPECT_FALSE(f.filtraTabelaPreco);
    // One company: its name as Q_Empresa gives it; the lines found only.
    EXPECT_EQ(h.empresas, "( 01) ALFA");
    EXPECT_EQ(h.linhasProduto, "22");
    EXPECT_EQ(h.tabelasPreco, "<Todas>");
    EXPECT_EQ(notas(rows("Q_Relatorio", f)), (std::set<int>{1003, 1006}));

    struct Refusal {
        QStringList empresas, tabelas;
        QString message;
        sales_results::CampoFiltro campo;
    };
    const Refusal refusals[] = {
        {{"1"}, {"3"}, "Tabela de Preço ( 3 ) não cadastrada!", sales_results::CampoFiltro::TabelaPreco},  // cancelled
        {{"7"}, {"0"}, "Empresa (7) não cadastrada!", sales_results::CampoFiltro::Empresa},
        // Not a number: refused by the run before the database sees it.
        {{"1", "x1"}, {"0"}, "Empresa (x1) não cadastrada!", sales_results::CampoFiltro::Empresa},
        {{"1"}, {"1", "2a"}, "Tabela de Preço ( 2a ) não cadastrada!", sales_results::CampoFiltro::TabelaPreco},
    };
    for (const Refusal &r : refusals) {
        RecordedMessages m;
        lists.empresas = r.empresas;
        lists.tabelasPreco = r.tabelas;
        EXPECT_THROW(sales_results::writeListFilters(lists, f, dataSets, m), sales_results::RunRefused) << qPrintable(r.message);
        ASSERT_FALSE(m.shown.empty());
        EXPECT_EQ(m.shown.back().text, r.message);
        EXPECT_EQ(m.shown.back().kind, sales_results::MessageKind::Error);
        EXPECT_EQ(m.shown.back().campo, r.campo);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, DataSetsTest, ::testing::ValuesIn(testsupport::engines()), testsupport::EngineName{});

}  // namespace
