// Connections on both engines: the registry by name, attaching a handle of
// the right session, parameters refused while attached, the after-connect
// handler, closing data sets, connection-private temporary tables.
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "tests/platform/db/DbEngineTest.h"

using db::Connection;
using db::Query;

namespace {

using ConnectionTest = DbEngineTest;

QString errorText(const std::function<void()> &action)
{
    try {
        action();
    } catch (const db::Error &e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("<no error>");
}

TEST_P(ConnectionTest, RegistryFindsTheNameInAnyCase)
{
    EXPECT_EQ(Connection::find(QStringLiteral("data_base")), connection_.get());
    EXPECT_EQ(Connection::find(QStringLiteral("DATA_BASE")), connection_.get());
    EXPECT_EQ(Connection::find(QStringLiteral("Outra")), nullptr);
    connection_.reset();
    EXPECT_EQ(Connection::find(QStringLiteral("Data_Base")), nullptr);
}

TEST_P(ConnectionTest, HandleOfAnotherSessionIsRefused)
{
    db::Session other(QStringLiteral("Other"));
    auto foreign = database_->open(other);
    Connection c(QStringLiteral("Outra"));
    EXPECT_EQ(errorText([&] { c.setHandle(foreign.get()); }),
              QStringLiteral("Database handle owned by a different session"));
    EXPECT_FALSE(c.connected());
}

TEST_P(ConnectionTest, ParamsReplacedOnlyWhileDetached)
{
    EXPECT_EQ(errorText([&] { connection_->setParams({QStringLiteral("LANGUAGE=2")}); }),
              QStringLiteral("Cannot perform this operation on an open database"));
    connection_->setHandle(nullptr);
    connection_->setParams({QStringLiteral("language=2"), QStringLiteral("LANGUAGE=3")});
    EXPECT_EQ(connection_->paramValue(QStringLiteral("Language")), QStringLiteral("2"));
}

TEST_P(ConnectionTest, AfterConnectRunsOnOpenButNotOnAttach)
{
    int runs = 0;
    connection_->afterConnect = [&](Connection &c) {
        ++runs;
        // The handler works through the connection that just connected.
        Query q;
        q.setSql({QStringLiteral("CREATE TEMPORARY TABLE sessao (empresa integer)")});
        q.execSQL();
        EXPECT_EQ(&c, connection_.get());
    };
    connection_->setHandle(nullptr);
    connection_->setHandle(handle_.get());
    EXPECT_EQ(runs, 0);

    connection_->setHandle(nullptr);
    connection_->setParams(database_->settings());
    // A query on a closed connection with parameters opens it.
    Query q;
    q.setSql({QStringLiteral("SELECT count(*) AS n FROM sessao")});
    q.open();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(q.field(0).asInteger(), 0);
    EXPECT_NE(connection_->handle(), handle_.get());
}

TEST_P(ConnectionTest, FailingAfterConnectLeavesTheConnectionClosed)
{
    connection_->setHandle(nullptr);
    connection_->setParams(database_->settings());
    connection_->afterConnect = [](Connection &) {
        Query q;
        q.setSql({QStringLiteral("SELECT * FROM papel_inexistente")});
        q.open();
    };
    EXPECT_THROW(connection_->open(), db::Error);
    EXPECT_FALSE(connection_->connected());
}

TEST_P(ConnectionTest, CloseClosesTheOpenQueriesOfTheConnection)
{
    Query q(QStringLiteral("DATA_BASE"));
    q.setSql({QStringLiteral("SELECT 1 AS um")});
    q.open();
    ASSERT_TRUE(q.active());
    connection_->close();
    EXPECT_FALSE(q.active());
    EXPECT_FALSE(connection_->connected());
    EXPECT_EQ(errorText([&] { connection_->driver(); }), QStringLiteral("Database not connected"));
}

// A host may close its connection while the library's connection is still
// attached to it: the connection lets go, its open queries close while the
// engine can still close them, and the next statement opens a connection
// of its own from the parameters (none here, so it is refused) instead of
// running on a freed handle.
TEST_P(ConnectionTest, AClosedHandleDetachesItsConnections)
{
    exec(QStringLiteral("CREATE TABLE t (n integer)"));
    exec(QStringLiteral("INSERT INTO t VALUES (1), (2)"));
    Query open;
    open.setSql({QStringLiteral("SELECT n FROM t")});
    open.open();
    handle_.reset();
    EXPECT_FALSE(connection_->connected());
    EXPECT_FALSE(open.active());
    Query later;
    later.setSql({QStringLiteral("SELECT n FROM t")});
    EXPECT_EQ(errorText([&] { later.open(); }), QStringLiteral("Missing DRIVER setting"));
}

TEST_P(ConnectionTest, TemporaryTableIsPrivateToItsConnection)
{
    auto second = database_->open();
    exec(QStringLiteral("CREATE TEMPORARY TABLE lista (n integer)"));
    exec(QStringLiteral("INSERT INTO lista VALUES (1)"));
    EXPECT_THROW(second->driver().executeScript(QStringLiteral("INSERT INTO lista VALUES (2)")), db::Error);
    second->driver().executeScript(QStringLiteral("CREATE TEMPORARY TABLE lista (n integer)"));
    second->driver().executeScript(QStringLiteral("INSERT INTO lista VALUES (2), (3)"));

    Query q;
    q.setSql({QStringLiteral("SELECT sum(n) AS s FROM lista")});
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 1);
}

TEST_P(ConnectionTest, InitializersRunOnEveryNewHandle)
{
    static int runs = 0;
    static bool registered = false;
    if (!registered) {
        db::addConnectionInitializer([](db::Driver &d) {
            ++runs;
            d.executeScript(QStringLiteral("CREATE TEMPORARY TABLE iniciada (n integer)"));
        });
        registered = true;
    }
    const int before = runs;
    auto h = database_->open();
    EXPECT_EQ(runs, before + 1);
    h->driver().executeScript(QStringLiteral("INSERT INTO iniciada VALUES (1)"));
}

TEST_P(ConnectionTest, TransactionsCommitAndRollBack)
{
    exec(QStringLiteral("CREATE TABLE t (n integer)"));
    auto &d = handle_->driver();
    d.begin();
    exec(QStringLiteral("INSERT INTO t VALUES (1)"));
    d.rollback();
    d.begin();
    exec(QStringLiteral("INSERT INTO t VALUES (2)"));
    d.commit();
    Query q;
    q.setSql({QStringLiteral("SELECT sum(n) AS s FROM t")});
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, ConnectionTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::EngineName{});

// PostgreSQL only: schemas on the search path and the session's user.
using PostgresConnectionTest = DbEngineTest;

std::vector<testsupport::Engine> postgresOnly()
{
    std::vector<testsupport::Engine> list;
    for (auto e : testsupport::engines())
        if (e == testsupport::Engine::Postgres)
            list.push_back(e);
    return list;
}

TEST_P(PostgresConnectionTest, UnqualifiedNamesResolveThroughTheHostSchemas)
{
    exec(QStringLiteral("CREATE SCHEMA vorda_fin; CREATE TABLE vorda_fin.cotacao (valor integer);"
                        "INSERT INTO vorda_fin.cotacao VALUES (7)"));
    auto fresh = database_->open();
    auto read = fresh->driver().prepare(QStringLiteral("SELECT valor FROM cotacao"));
    read->execute();
    std::vector<db::Variant> row;
    ASSERT_TRUE(read->fetch(row));
    EXPECT_EQ(row.at(0).toInt(), 7);

    auto narrow = db::Handle::open(database_->settings() << QStringLiteral("SEARCH PATH=public"));
    EXPECT_THROW(narrow->driver().prepare(QStringLiteral("SELECT valor FROM cotacao"))->execute(), db::Error);
}

TEST_P(PostgresConnectionTest, UserNameIsTheSessionUser)
{
    Query q;
    q.setSql({QStringLiteral("SELECT current_user AS u")});
    q.open();
    EXPECT_EQ(handle_->driver().userName(), q.field(0).asString());
    EXPECT_FALSE(q.field(0).asString().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, PostgresConnectionTest, ::testing::ValuesIn(postgresOnly()),
                         testsupport::EngineName{});
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PostgresConnectionTest);

TEST(PostgresConnect, ErrorTextNeverShowsThePassword)
{
    // Port 1 refuses at once; no server is needed.
    const QStringList attempts[] = {
        {QStringLiteral("DRIVER=POSTGRES"), QStringLiteral("CONNINFO=host=127.0.0.1 port=1 password=Segredo42"),
         QStringLiteral("USER NAME=x")},
        {QStringLiteral("DRIVER=POSTGRES"), QStringLiteral("SERVER NAME=127.0.0.1"), QStringLiteral("PORT=1"),
         QStringLiteral("PASSWORD=Segredo42")},
        {QStringLiteral("DRIVER=POSTGRES"), QStringLiteral("CONNINFO=host=127.0.0.1 port=1 password='Segredo42")},
        // libpq quotes the whole user-info of a badly encoded URI.
        {QStringLiteral("DRIVER=POSTGRES"), QStringLiteral("CONNINFO=postgresql://u:Segredo42%zz@127.0.0.1:1/x")},
    };
    for (const QStringList &settings : attempts) {
        const QString text = errorText([&] { db::Handle::open(settings); });
        EXPECT_NE(text, QStringLiteral("<no error>"));
        EXPECT_FALSE(text.contains(QStringLiteral("Segredo42"))) << text.toStdString();
    }
}

}  // namespace
