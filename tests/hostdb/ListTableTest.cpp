// The schema's shared objects: the connection-private list table and
// session rows, the one-row view dual, the invoiced-items view, and a second creation that
// keeps what is there.
#include "tests/hostdb/HostDbTest.h"

#include "hostdb/Catalog.h"
#include "platform/db/Error.h"

namespace {

using db::Variant;

class SchemaTest : public HostDbTest {};

TEST_P(SchemaTest, ListTableRowsAreSeenOnlyByTheirConnection)
{
    auto other = database_->open();
    exec(QStringLiteral("SELECT insere_clausula_in(2, 1, NULL, NULL), insere_clausula_in(2, 3, NULL, NULL)"));
    exec(other->driver(), QStringLiteral("SELECT insere_clausula_in(3, NULL, NULL, 'T10')"));

    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM clausula_in")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM clausula_in WHERE chave = 3")), 0);
    EXPECT_EQ(value(other->driver(), QStringLiteral("SELECT count(*) FROM clausula_in")).toInt64(), 1);
    EXPECT_EQ(value(other->driver(), QStringLiteral("SELECT caracter FROM clausula_in")).toText(), QStringLiteral("T10"));

    // The list filters a query the way the report uses it.
    exec(QStringLiteral("INSERT INTO empresa (codigo_empresa, razao_social) VALUES (1, 'A'), (2, 'B'), (3, 'C')"));
    EXPECT_EQ(count(QStringLiteral("SELECT sum(codigo_empresa) FROM empresa "
                                   "WHERE codigo_empresa IN (SELECT numero FROM clausula_in WHERE chave = 2)")),
              4);

    // A date written as text is read day first.
    exec(QStringLiteral("SELECT insere_clausula_in(6, NULL, '05/03/2024', NULL)"));
    if (onPostgres()) {
        EXPECT_EQ(value(QStringLiteral("SELECT data FROM clausula_in WHERE chave = 6")).toDateTime().date(),
                  QDate(2024, 3, 5));
    }

    // Clearing a key leaves the others; a key without rows is no error.
    EXPECT_EQ(count(QStringLiteral("SELECT limpa_clausula_in(2)")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT limpa_clausula_in(2)")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM clausula_in")), 1);

    // A connection opened later starts with an empty list.
    auto third = database_->open();
    EXPECT_EQ(value(third->driver(), QStringLiteral("SELECT count(*) FROM clausula_in")).toInt64(), 0);
}

// The session rows a host writes for the library, and their removal by
// prefix, are private to the connection too.
TEST_P(SchemaTest, SessionRowsAreWrittenAndRemovedByPrefix)
{
    auto other = database_->open();
    exec(QStringLiteral("SELECT insere_vorda_session('*BDE*LANGUAGE', '2', 1), "
                        "insere_vorda_session('OUTRA', 'x', 2), insere_vorda_session('*BDE*SERVER NAME', 'h', 3)"));
    exec(other->driver(), QStringLiteral("SELECT insere_vorda_session('*BDE*LANGUAGE', '3', 1)"));

    EXPECT_EQ(count(QStringLiteral("SELECT apaga_vorda_session('*BDE*')")), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT name FROM vorda_session")).toText(), QStringLiteral("OUTRA"));
    EXPECT_EQ(value(other->driver(), QStringLiteral("SELECT c_value FROM vorda_session")).toText(), QStringLiteral("3"));
}

// On PostgreSQL the list lives in a setting of the session, so that a report
// runs on a read-only standby: the whole cycle works where no transaction
// may write, and a temporary table of the same name that an older client
// left on the connection does not hide it.
TEST_P(SchemaTest, ListWorksWhereNothingMayBeWrittenAndPastALeftoverTable)
{
    if (!onPostgres())
        GTEST_SKIP() << "a SQLite file is never read-only to its report";
    exec(QStringLiteral("CREATE TEMPORARY TABLE clausula_in (chave integer, numero numeric, data timestamp, caracter text);"
                        "INSERT INTO pg_temp.clausula_in VALUES (2, 99, NULL, NULL);"
                        "CREATE TEMPORARY TABLE vorda_session (name text, c_value text, n_value numeric);"
                        "INSERT INTO pg_temp.vorda_session VALUES ('*BDE*LANGUAGE', '9', 1)"));
    exec(QStringLiteral("SET default_transaction_read_only = on"));
    exec(QStringLiteral("SELECT insere_clausula_in(2, 7, NULL, NULL), insere_vorda_session('*BDE*X', 'y', 1)"));
    EXPECT_EQ(count(QStringLiteral("SELECT sum(numero) FROM clausula_in WHERE chave = 2")), 7);
    EXPECT_EQ(value(QStringLiteral("SELECT c_value FROM vorda_session")).toText(), QStringLiteral("y"));
    EXPECT_EQ(count(QStringLiteral("SELECT limpa_clausula_in(2) + apaga_vorda_session('*BDE*')")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM clausula_in")), 0);
    // The leftover rows are still there, unread.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pg_temp.clausula_in")), 1);
    try {
        exec(QStringLiteral("CREATE TEMPORARY TABLE x (a integer)"));
        ADD_FAILURE() << "the session was not read-only";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.nativeCode(), QStringLiteral("25006"));
    }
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
    // On PostgreSQL also the list table of a version that kept it in a
    // temporary table, which has neither the view nor its functions.
    exec(onPostgres() ? QStringLiteral("DROP VIEW vorda.dual; DROP FUNCTION vorda.diferenca_exata(numeric, numeric);"
                                       "DROP VIEW vorda.clausula_in;"
                                       "DROP FUNCTION vorda.insere_clausula_in(numeric, numeric, timestamp, text)")
                      : QStringLiteral("DROP VIEW dual"));
    hostdb::createSchema(driver());
    EXPECT_EQ(value(QStringLiteral("SELECT dummy FROM dual")).toText(), QStringLiteral("X"));
    EXPECT_EQ(value(QStringLiteral("SELECT diferenca_exata(3.5, 1.25)")).toDouble(), 2.25);
    EXPECT_EQ(count(QStringLiteral("SELECT insere_clausula_in(2, 5, NULL, NULL)")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT numero FROM clausula_in WHERE chave = 2")), 5);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM almoxarifado")), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, SchemaTest, ::testing::ValuesIn(testsupport::engines()), testsupport::EngineName{});

}  // namespace
