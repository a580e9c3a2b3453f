// Every failure says what kind it is, on both engines, and keeps our own
// message apart from the engine's text.
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "tests/platform/db/DbEngineTest.h"

namespace {

using db::ErrorCategory;

class ErrorCategoryTest : public DbEngineTest {
protected:
    // The error `sql` raises through a query on "Data_Base" (compiled, then
    // run), or nullopt when it runs.
    std::optional<db::Error> errorOf(const QString &sql)
    {
        try {
            db::Query q;
            q.setSqlText(sql);
            q.execSQL();
        } catch (const db::Error &e) {
            return e;
        }
        return std::nullopt;
    }
};

TEST_P(ErrorCategoryTest, EngineErrorsByKind)
{
    exec(QStringLiteral("CREATE TABLE conta (codigo integer PRIMARY KEY, nome text NOT NULL)"));
    exec(QStringLiteral("INSERT INTO conta (codigo, nome) VALUES (1, 'um')"));
    struct Case {
        const char *name;
        QString sqlite;
        QString postgres;
        ErrorCategory category;
    };
    const std::vector<Case> cases{
        {"syntax", QStringLiteral("SELEC 1"), QStringLiteral("SELEC 1"), ErrorCategory::Syntax},
        {"unknown table", QStringLiteral("SELECT * FROM nao_existe"), QStringLiteral("SELECT * FROM nao_existe"),
         ErrorCategory::Syntax},
        {"unknown column", QStringLiteral("SELECT saldo FROM conta"), QStringLiteral("SELECT saldo FROM conta"),
         ErrorCategory::Syntax},
        {"duplicate key", QStringLiteral("INSERT INTO conta (codigo, nome) VALUES (1, 'outro')"),
         QStringLiteral("INSERT INTO conta (codigo, nome) VALUES (1, 'outro')"), ErrorCategory::Constraint},
        {"required value", QStringLiteral("INSERT INTO conta (codigo) VALUES (2)"),
         QStringLiteral("INSERT INTO conta (codigo) VALUES (2)"), ErrorCategory::Constraint},
        // SQLite divides by zero into null; a text into its integer key is
        // its type error.
        {"value that does not fit", QStringLiteral("INSERT INTO conta (codigo, nome) VALUES ('x', 'y')"),
         QStringLiteral("SELECT 1 / 0"), ErrorCategory::Data},
        {"conversion", QStringLiteral("INSERT INTO conta (codigo, nome) VALUES ('x', 'y')"),
         QStringLiteral("SELECT CAST('x' AS integer)"), ErrorCategory::Data},
        {"raised while running", QStringLiteral("SELECT json('{')"),
         QStringLiteral("DO $$ BEGIN RAISE EXCEPTION 'Não há cotação'; END $$"), ErrorCategory::Other},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto e = errorOf(onPostgres() ? c.postgres : c.sqlite);
        ASSERT_TRUE(e) << "no error";
        EXPECT_EQ(db::categoryName(e->category()), db::categoryName(c.category)) << e->what();
        EXPECT_TRUE(e->fromEngine());
        EXPECT_TRUE(e->message().isEmpty()) << "an engine error carries no text of ours";
        EXPECT_FALSE(e->databaseText().isEmpty());
        EXPECT_EQ(QString::fromUtf8(e->what()), e->databaseText());
        EXPECT_FALSE(e->nativeCode().isEmpty());
    }
    // The connection survives each of them.
    EXPECT_FALSE(errorOf(QStringLiteral("INSERT INTO conta (codigo, nome) VALUES (3, 'tres')")));
}

TEST_P(ErrorCategoryTest, OurOwnRefusalsCarryOurMessageAlone)
{
    db::Query q(QStringLiteral("Outra_Base"));
    q.setSqlText(QStringLiteral("SELECT 1"));
    try {
        q.open();
        FAIL() << "an unknown database was used";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.category(), ErrorCategory::Refusal);
        EXPECT_FALSE(e.fromEngine());
        EXPECT_EQ(e.message(), QStringLiteral("Unknown database: Outra_Base"));
        EXPECT_TRUE(e.databaseText().isEmpty());
    }
    // Our context around an engine's error keeps the engine's kind and text.
    const auto cause = errorOf(QStringLiteral("SELECT * FROM nao_existe"));
    ASSERT_TRUE(cause);
    const db::Error wrapped(QStringLiteral("conta.csv"), *cause);
    EXPECT_EQ(wrapped.category(), ErrorCategory::Syntax);
    EXPECT_EQ(wrapped.message(), QStringLiteral("conta.csv"));
    EXPECT_EQ(wrapped.databaseText(), cause->databaseText());
    EXPECT_EQ(QString::fromUtf8(wrapped.what()), QStringLiteral("conta.csv: ") + cause->databaseText());
}

TEST_P(ErrorCategoryTest, ALostConnectionIsAConnectionError)
{
    if (onPostgres()) {
        // The server ends the session, as an administrator or a restart would.
        const auto pid = [&] {
            db::Query q;
            q.setSqlText(QStringLiteral("SELECT pg_backend_pid()"));
            q.open();
            return q.field(0).asInteger();
        }();
        auto admin = database_->open();
        admin->driver().executeScript(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
        for (const char *sql : {"SELECT 1", "SELECT 2"}) {
            const auto e = errorOf(QString::fromLatin1(sql));
            ASSERT_TRUE(e) << sql;
            EXPECT_EQ(db::categoryName(e->category()), std::string("connection")) << e->what();
        }
    } else {
        // A database file that cannot be opened.
        try {
            db::Handle::open({QStringLiteral("DRIVER=SQLITE"), QStringLiteral("DATABASE=/nao/existe/base.sqlite")});
            FAIL() << "opened";
        } catch (const db::Error &e) {
            EXPECT_EQ(db::categoryName(e.category()), std::string("connection")) << e.what();
            EXPECT_TRUE(e.fromEngine());
        }
    }
}

// A standby cancels a statement or ends a session to replay its primary's
// changes with a serialization failure or a deadlock code; the same codes
// from a primary are failures of another kind.
TEST(SqlStateCategory, ConflictCodesAreStandbyConflictsOnAStandbyOnly)
{
    struct Case {
        const char *state;
        bool onHotStandby;
        ErrorCategory category;
    };
    const Case cases[] = {
        {"40001", true, ErrorCategory::StandbyConflict}, {"40P01", true, ErrorCategory::StandbyConflict},
        {"40001", false, ErrorCategory::Other},          {"40P01", false, ErrorCategory::Other},
        {"57P01", true, ErrorCategory::Connection},      {"25006", true, ErrorCategory::Other},
    };
    for (const Case &c : cases)
        EXPECT_EQ(db::categoryName(db::categoryOfSqlState(QLatin1String(c.state), c.onHotStandby)),
                  std::string(db::categoryName(c.category)))
            << c.state << (c.onHotStandby ? " on a standby" : " on a primary");
}

INSTANTIATE_TEST_SUITE_P(Engines, ErrorCategoryTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::EngineName{});

}  // namespace
