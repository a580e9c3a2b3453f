// The demo data covers every case the report distinguishes, on a small,
// seeded run.
#include "tests/hostdb/HostDbTest.h"

#include "hostdb/DemoGenerator.h"

namespace {

class DemoGeneratorTest : public HostDbTest {
protected:
    void generate(bool country5860 = false, uint64_t seed = 11)
    {
        options_.items = 3000;
        options_.days = 6;
        options_.companies = 3;
        options_.seed = seed;
        options_.country5860 = country5860;
        options_.firstDay = QDate(2024, 3, 4);
        // Each call rebuilds the demo data in the test database from options_; SameSeedSameData
        // shows that a second call replaces the rows of the first rather than adding to them.
        hostdb::DemoGenerator(driver(), options_).generate();
    }
    int64_t items(const QString &where)
    {
        // Appends the caller's condition to a count over the v_relacao_faturamento view, so "1 =
        // 1" counts every item and any other condition counts only the items that match it.
        return count(QStringLiteral("SELECT count(*) FROM v_relacao_faturamento v WHERE ") + where);
    }
    hostdb::DemoOptions options_;
};

TEST_P(DemoGeneratorTest, CoversTheCasesTheReportDistinguishes)
{
    generate();
    EXPECT_EQ(items(QStringLiteral("1 = 1")), 3000);
    // The number of distinct truncated billing days must equal options_.days, so every one of the
    // six days receives items.
    EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT trunc_dia(data_faturamento)) FROM v_relacao_faturamento")), 6);
    EXPECT_EQ(value(QStringLiteral("SELECT min(data_faturamento) FROM v_relacao_faturamento")).toDateTime().date(),
              QDate(2024, 3, 4));

    // Each of the four operation categories must appear at least once; streaming the kind names
    // the missing category on failure.
    for (const char *kind : {"'V'", "'R'", "'D'", "'B'"})
        EXPECT_GT(items(QStringLiteral("operacao_categoria = %1").arg(QLatin1String(kind))), 0) << kind;
    // Returns must include some with no reason and some whose reason has quebra_peso set or
    // cleared, so every branch of the report's return handling is exercised.
    EXPECT_GT(items(QStringLiteral("operacao_categoria = 'D' AND codigo_motivo_devolucao_venda IS NULL")), 0);
    EXPECT_GT(items(QStringLiteral("operacao_categoria = 'D' AND codigo_motivo_devolucao_venda IN "
                                   "(SELECT codigo_motivo_devolucao_venda FROM motivo_devolucao_venda WHERE quebra_peso = 1)")),
              0);
    EXPECT_GT(items(QStringLiteral("operacao_categoria = 'D' AND codigo_motivo_devolucao_venda IN "
                                   "(SELECT codigo_motivo_devolucao_venda FROM motivo_devolucao_venda WHERE quebra_peso = 0)")),
              0);
    EXPECT_GT(items(QStringLiteral("operacao_categoria = 'D' AND quantidade_devolvida > 0 AND peso_devolvido > 0")), 0);
    EXPECT_GT(items(QStringLiteral("operacao_categoria = 'B' AND sequencial_pedido IS NULL")), 0);
    EXPECT_GT(items(QStringLiteral("operacao_categoria = 'B' AND codigo_cliente IS NULL")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT descricao_categoria) FROM v_relacao_faturamento "
                                   "WHERE operacao_categoria = 'B'")),
              2);
    EXPECT_GT(items(QStringLiteral("operacao_categoria = 'V' AND codigo_cliente IS NULL")), 0);

    // The prefix ends in " AND " so that the next condition can be appended directly; it restricts
    // the count to items whose output category is flagged nota_complemento.
    const QString complement = QStringLiteral(
        "categoria_saida IN (SELECT sequencial_categoria_pedido FROM categoria_pedido WHERE nota_complemento = 1) AND ");
    // Complement items must carry a unit quantity of zero in some rows and NULL in others, because
    // the report treats both cases.
    EXPECT_GT(items(complement + QStringLiteral("quantidade_unitaria = 0")), 0);
    EXPECT_GT(items(complement + QStringLiteral("quantidade_unitaria IS NULL")), 0);
    EXPECT_GT(items(QStringLiteral("situacao_nota = 'C'")), 0);
    EXPECT_GT(items(QStringLiteral("situacao_nota = 'R'")), 0);
    // The unit of measure must be 'KG' in some rows, another unit in others and NULL in the rest.
    EXPECT_GT(items(QStringLiteral("codigo_unidade_medida = 'KG'")), 0);
    EXPECT_GT(items(QStringLiteral("codigo_unidade_medida <> 'KG'")), 0);
    EXPECT_GT(items(QStringLiteral("codigo_unidade_medida IS NULL")), 0);
    EXPECT_GE(count(QStringLiteral("SELECT count(DISTINCT codigo_indice) FROM v_relacao_faturamento")), 3);
    EXPECT_GT(items(QStringLiteral("sequencial_tabela_preco IN (SELECT sequencial_tabela_preco FROM tabela_preco "
                                   "WHERE cancelado = 1)")),
              0);

    // Three foreign currencies quoted on each of the six days.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM cotacao WHERE data >= '2024-03-04 00:00:00'")), 18);
    // Receivables: an invoice's instalments fall due after its issue.
    EXPECT_GT(count(QStringLiteral("SELECT count(DISTINCT sequencial_nota_saida) FROM relacionamento_titulo_receber")), 0);
    // No receivable may fall due on or before its issue date.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM titulo_receber WHERE data_vencimento_original <= data_emissao")), 0);
    // Head offices and branches share the head office's number.
    EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM cliente WHERE cgc <> cgc_matriz")), 0);
    // Every cgc_matriz must match some client's cgc, so every branch points to an existing head
    // office.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM cliente WHERE cgc_matriz NOT IN (SELECT cgc FROM cliente)")), 0);
    // Fewer companies are permitted than exist, so filtering by permitted company removes some
    // rows.
    EXPECT_LT(count(QStringLiteral("SELECT count(*) FROM empresas_permitidas")),
              count(QStringLiteral("SELECT count(*) FROM empresa")));
    // Exactly one warehouse is inactive.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM almoxarifado WHERE ativo = 0")), 1);
    EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM custo_medio")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM empresa WHERE logotipo IS NOT NULL")), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT logotipo FROM empresa WHERE codigo_empresa = 1")).toBlob().left(2), QByteArray("BM"));
    // count here returns the value the query reads, the stored country code, not a number of rows;
    // without country5860 it must be 1058.
    EXPECT_EQ(count(QStringLiteral("SELECT codigo_pais_empresa FROM config_vorda")), 1058);
    // No vorda_session rows may remain after generation.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM vorda_session")), 0);
}

TEST_P(DemoGeneratorTest, SameSeedSameData)
{
    // Seed 5 is run twice: the sums of valor_produto_item must match exactly and the row count
    // must stay at 3000. Seed 6 must then give a different sum.
    generate(false, 5);
    const double first = value(QStringLiteral("SELECT sum(valor_produto_item) FROM relacao_faturamento")).toDouble();
    generate(false, 5);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT sum(valor_produto_item) FROM relacao_faturamento")).toDouble(), first);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM relacao_faturamento")), 3000) << "a second run replaces the first";
    generate(false, 6);
    EXPECT_NE(value(QStringLiteral("SELECT sum(valor_produto_item) FROM relacao_faturamento")).toDouble(), first);
}

// A freshly loaded database is planned from its real size: PostgreSQL with
// no statistics takes the items table for empty and picks plans that run
// for minutes.
TEST_P(DemoGeneratorTest, LeavesThePlannerStatisticsOfWhatItLoaded)
{
    generate();
    // GetParam selects the engine under test; the planner's row estimate for relacao_faturamento
    // must equal the 3000 items loaded.
    EXPECT_EQ(plannerRows(driver(), GetParam(), QStringLiteral("relacao_faturamento")), 3000);
}

TEST_P(DemoGeneratorTest, Country5860KeepsNationalAmountsWithoutCents)
{
    // With country5860 set, the stored code becomes 5860.
    generate(true);
    EXPECT_EQ(count(QStringLiteral("SELECT codigo_pais_empresa FROM config_vorda")), 5860);
    // Items at codigo_indice 1 must equal their own value rounded to 0 places, while some items at
    // codigo_indice 2 must still carry fractions, so the rounding is confined to index 1.
    EXPECT_EQ(items(QStringLiteral("codigo_indice = 1 AND valor_produto_item <> arredonda(valor_produto_item, 0)")), 0);
    EXPECT_GT(items(QStringLiteral("codigo_indice = 2 AND valor_produto_item <> arredonda(valor_produto_item, 0)")), 0);
}

// Runs every test once for each engine in testsupport::engines(); EngineName labels each instance.
INSTANTIATE_TEST_SUITE_P(Engines, DemoGeneratorTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::EngineName{});

}  // namespace
