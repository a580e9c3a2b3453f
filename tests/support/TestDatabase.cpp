// Throwaway databases for engine tests.  PostgreSQL databases are created
// and dropped through a plain driver connection to the admin database, so
// that no connection initializer runs there.
#include "tests/support/TestDatabase.h"

#include "platform/db/Error.h"
#include "platform/db/postgres/PostgresDriver.h"

#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>

#include <libpq-fe.h>

#include <stdexcept>
#include <unistd.h>

namespace testsupport {

namespace {

// The admin conninfo, which is empty when the variable is unset. engines() treats an empty value
// as a run without PostgreSQL unless the run is under CI, and the constructor throws on it.
QString pgConninfo() { return qEnvironmentVariable("DRV_TEST_PG_CONNINFO"); }

// Compared case-insensitively, so "TRUE" also counts as CI. An unset variable or any other value
// does not.
bool underCi() { return qEnvironmentVariable("CI").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0; }

std::unique_ptr<db::postgres::PostgresDriver> adminConnection(const QString &conninfo)
{
    // Each call opens a new admin connection owned by the caller, and it closes when the returned
    // pointer goes.
    return db::postgres::PostgresDriver::connect(
        {QStringLiteral("CONNINFO=") + conninfo, QStringLiteral("SEARCH PATH=public")});
}

}  // namespace

std::vector<Engine> engines()
{
    // SQLite is always listed first, so every run has the SQLite instance of each test.
    std::vector<Engine> list{Engine::Sqlite};
    // Under CI, PostgreSQL is listed even with an empty conninfo. Each of its tests then reaches
    // the constructor's throw and fails rather than being skipped.
    if (!pgConninfo().isEmpty() || underCi())
        list.push_back(Engine::Postgres);
    return list;
}

QString standbyConninfo() { return qEnvironmentVariable("DRV_TEST_PG_STANDBY_CONNINFO"); }

// The same rule as underCi(): the standby is required exactly when CI is "true".
bool standbyRequired() { return underCi(); }

QString engineName(Engine engine)
{
    // Every engine other than Sqlite is named "PostgreSQL".
    return engine == Engine::Sqlite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
}

TestDatabase::TestDatabase(Engine engine) : engine_(engine)
{
    // SQLite needs only the folder. settings() names test.db inside it. databaseName_ stays empty,
    // so the destructor drops nothing, and the folder goes with folder_.
    if (engine_ == Engine::Sqlite) {
        folder_ = std::make_unique<QTemporaryDir>();
        if (!folder_->isValid())
            throw std::runtime_error("cannot create a temporary folder for the SQLite test database");
        return;
    }
    adminConninfo_ = pgConninfo();
    // This case is only reached when engines() listed PostgreSQL because of CI.
    if (adminConninfo_.isEmpty())
        throw std::runtime_error("CI=true but DRV_TEST_PG_CONNINFO is not set: PostgreSQL tests cannot run");
    static int counter = 0;
    // The name is unique per process and per construction. For example, the second database made
    // by process 4242 is drv_test_4242_2.
    databaseName_ = QStringLiteral("drv_test_%1_%2").arg(::getpid()).arg(++counter);
    auto admin = adminConnection(adminConninfo_);
    // A leftover database of the same name, left by an earlier process with this pid, is dropped
    // first. FORCE ends sessions still attached to it.
    admin->executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(databaseName_));
    admin->executeScript(QStringLiteral("CREATE DATABASE %1").arg(databaseName_));
}

TestDatabase::~TestDatabase()
{
    // For SQLite there is nothing to drop. A PostgreSQL TestDatabase always has a name here,
    // because a constructor that throws never reaches the destructor.
    if (engine_ != Engine::Postgres || databaseName_.isEmpty())
        return;
    try {
        // A fresh admin connection is opened, since none is kept between construction and
        // destruction.
        adminConnection(adminConninfo_)
            ->executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(databaseName_));
    } catch (const db::Error &) {
        // A database left behind is named after the process and is dropped
        // with the throwaway server; failing a destructor would hide the
        // test's own result.
    }
}

QStringList TestDatabase::settings() const
{
    // folder_ exists only for SQLite.
    if (engine_ == Engine::Sqlite)
        return {QStringLiteral("DRIVER=SQLITE"), QStringLiteral("DATABASE=") + folder_->filePath(QStringLiteral("test.db"))};
    // The conninfo still names the admin database; DATABASE NAME carries the test database's name
    // alongside it.
    return {QStringLiteral("DRIVER=POSTGRES"), QStringLiteral("CONNINFO=") + adminConninfo_,
            QStringLiteral("DATABASE NAME=") + databaseName_};
}

std::unique_ptr<db::Handle> TestDatabase::open(db::Session &session) const
{
    // Every call returns a new, separate handle; nothing is shared between handles.
    return db::Handle::open(settings(), session);
}

namespace {

// The first value of a one-value query on a plain libpq connection (no
// connection initializer runs on it).
QByteArray scalar(PGconn *conn, const char *sql)
{
    PGresult *r = PQexec(conn, sql);
    // The query must yield exactly one row. Zero rows, several rows or a failed query all throw.
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1;
    const QByteArray value = ok ? QByteArray(PQgetvalue(r, 0, 0)) : QByteArray();
    // The message is the connection's last error. When the query ran but the row count was wrong,
    // this message may be empty.
    const QByteArray error = ok ? QByteArray() : QByteArray(PQerrorMessage(conn));
    PQclear(r);
    if (!ok)
        throw std::runtime_error("standby check failed: " + error.toStdString());
    return value;
}

struct PgConnection {
    explicit PgConnection(const QString &conninfo) : conn(PQconnectdb(conninfo.toUtf8().constData()))
    {
        // A conninfo that cannot connect throws here, before standbySettings() measures anything.
        if (PQstatus(conn) != CONNECTION_OK)
            throw std::runtime_error("cannot connect: " + std::string(PQerrorMessage(conn)));
    }
    // The libpq connection is finished when the PgConnection goes out of scope, including when a
    // later step throws.
    ~PgConnection() { PQfinish(conn); }
    PGconn *conn;
};

}  // namespace

QStringList TestDatabase::standbySettings() const
{
    if (engine_ != Engine::Postgres)
        throw std::runtime_error("only a PostgreSQL test database has a standby");
    const QString standby = standbyConninfo();
    if (standby.isEmpty())
        throw std::runtime_error("DRV_TEST_PG_STANDBY_CONNINFO is not set: no standby to read from");
    // Both servers are connected before the target is read, so a missing standby fails at once
    // rather than after waiting.
    PgConnection primary(adminConninfo_);
    PgConnection replica(standby);
    // The primary's current WAL insert position. Everything written so far, including this
    // database's creation and the test's writes, lies at or before it.
    const QByteArray target = scalar(primary.conn, "SELECT pg_current_wal_insert_lsn()");
    // PostgreSQL returns a boolean as "t" or "f". If the replay position is null, the comparison
    // is null and comes back as an empty value.
    const QByteArray query = "SELECT pg_last_wal_replay_lsn() >= '" + target + "'::pg_lsn";
    // 60000 ms is the minute the header promises.
    const QDeadlineTimer deadline(60000);
    // The standby is polled every 50 ms until its replay reaches the target. Anything other than
    // "t" (false or null) keeps waiting until the deadline throws.
    while (scalar(replica.conn, query.constData()) != "t") {
        if (deadline.hasExpired())
            throw std::runtime_error("the standby did not replay the primary's changes within a minute");
        QThread::msleep(50);
    }
    // Replication copies the whole cluster, so the standby holds the database under the same name.
    return {QStringLiteral("DRIVER=POSTGRES"), QStringLiteral("CONNINFO=") + standby,
            QStringLiteral("DATABASE NAME=") + databaseName_};
}

}  // namespace testsupport
