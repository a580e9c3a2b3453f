// The schema's shared objects: the connection-private list table, the
// one-row view dual, the invoiced-items view, and a second creation that
// keeps what is there.
#include "tests/hostdb/HostDbTest.h"

#include "hostdb/Catalog.h"

namespace {

using db::Variant;

class SchemaTest : public HostDbTest {};

TEST_P(SchemaTest, ListTableRowsAreSeenOnlyByTheirConnection)
{
    auto other = database_->open();
    exec(QStringLiteral("INSERT INTO clausula_in (chave, numero) VALUES (2, 1), (2, 3)"));
    exec(other->driver(), QStringLiteral("INSERT INTO clausula_in (chave, caracter) VALUES (3, 'T10')"));

    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM clausula_in")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM clausula_in WHERE chave = 3")), 0);
    EXPECT_EQ(value(other->driver(), QStringLiteral("SELECT count(*) FROM clausula_in")).toInt64(), 1);
    EXPECT_EQ(value(other->driver(), QStringLiteral("SELECT caracter FROM clausula_in")).toText(), QStringLiteral("T10"));

    // The list filters a query the way the report uses it.
    exec(QStringLiteral("INSERT INTO empresa (codigo_empresa, razao_social) VALUES (1, 'A'), (2, 'B'), (3, 'C')"));
    EXPECT_EQ(count(QStringLiteral("SELECT sum(codigo_empresa) FROM empresa "
                                   "WHERE codigo_empresa IN (SELECT numero FROM clausula_in WHERE chave = 2)")),
              4);

    // A date the library writes as text is read day first.
    exec(QStringLiteral("INSERT INTO clausula_in (chave, data) VALUES (6, '05/03/2024')"));
    if (onPostgres()) {
        EXPECT_EQ(value(QStringLiteral("SELECT data FROM clausula_in WHERE chave = 6")).toDateTime().date(),
                  QDate(2024, 3, 5));
    }

    // A connection opened later starts with an empty list.
    auto third = database_->open();
    EXPECT_EQ(value(third->driver(), QStringLiteral("SELECT count(*) FROM clausula_in")).toInt64(), 0);
}

TEST_P(SchemaTest, DualAndTheInvoicedItemsView)
{
    EXPECT_EQ(value(QStringLiteral("SELECT dummy FROM dual")).toText(), QStringLiteral("X"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dual")), 1);

    auto st = driver().prepare(QStringLiteral("SELECT * FROM v_relacao_faturamento"));
    st->execute();
    QStringList columns;
    for (const auto &c : st->columns())
        columns << c.name.toLower();
    EXPECT_EQ(columns, hostdb::findTable(QStringLiteral("relacao_faturamento"))->columnNames());
}

TEST_P(SchemaTest, CreatingAgainKeepsTheRows)
{
    exec(QStringLiteral("INSERT INTO almoxarifado (codigo_almoxarifado, nome, ativo) VALUES (1, 'CENTRAL', 1)"));
    hostdb::createSchema(driver());
    EXPECT_EQ(value(QStringLiteral("SELECT nome FROM almoxarifado WHERE codigo_almoxarifado = 1")).toText(),
              QStringLiteral("CENTRAL"));
    hostdb::emptyTables(driver());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM almoxarifado")), 0);
}

// A database made by an earlier version lacks what was added since (here a
// view, and on PostgreSQL a host function); creating the schema again puts
// it back and keeps the rows.
TEST_P(SchemaTest, CreatingAgainPutsBackWhatAnOlderDatabaseLacks)
{
    exec(QStringLiteral("INSERT INTO almoxarifado (codigo_almoxarifado, nome, ativo) VALUES (1, 'CENTRAL', 1)"));
    exec(onPostgres() ? QStringLiteral("DROP VIEW vorda.dual; DROP FUNCTION vorda.diferenca_exata(numeric, numeric)")
                      : QStringLiteral("DROP VIEW dual"));
    hostdb::createSchema(driver());
    EXPECT_EQ(value(QStringLiteral("SELECT dummy FROM dual")).toText(), QStringLiteral("X"));
    EXPECT_EQ(value(QStringLiteral("SELECT diferenca_exata(3.5, 1.25)")).toDouble(), 2.25);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM almoxarifado")), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, SchemaTest, ::testing::ValuesIn(testsupport::engines()), testsupport::EngineName{});

}  // namespace
