// A fresh, empty database per test on each engine the run covers.  SQLite
// always; PostgreSQL when DRV_TEST_PG_CONNINFO names an admin database
// (libpq conninfo).  Under CI=true a missing PostgreSQL is an error, never a
// skip: engine tests must run on both engines there.
//
// DRV_TEST_PG_STANDBY_CONNINFO names the same admin database on a hot
// standby of that server: a PostgreSQL test database can then be read
// there too, once the standby has replayed it.
#pragma once

#include "platform/db/Session.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QTemporaryDir;

namespace testsupport {

enum class Engine { Sqlite, Postgres };

// The engines of this run.  PostgreSQL is listed under CI even without a
// conninfo, so that every test on it fails with a message saying why.
std::vector<Engine> engines();
QString engineName(Engine engine);  // "SQLite" / "PostgreSQL"

// The standby's admin conninfo; empty when the run has no standby.  Under
// CI=true a missing standby fails the tests that need one.
QString standbyConninfo();
bool standbyRequired();

class TestDatabase {
public:
    // SQLite: a file in a new temporary folder.  PostgreSQL: a new database
    // drv_test_<pid>_<n>, dropped (WITH (FORCE)) by the destructor.
    explicit TestDatabase(Engine engine);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    Engine engine() const { return engine_; }
    // name=value lines for db::Handle::open and Connection::setParams.
    QStringList settings() const;
    // A new connection to the database, owned by the caller.
    std::unique_ptr<db::Handle> open(db::Session &session = db::Session::defaultSession()) const;

    // PostgreSQL: the settings of the same database on the standby, after
    // waiting (up to a minute) until the standby has replayed everything
    // the primary has written so far.  Throws std::runtime_error without a
    // standby (a test skips before, outside CI) or when replay does not
    // catch up.
    QStringList standbySettings() const;

private:
    Engine engine_;
    std::unique_ptr<QTemporaryDir> folder_;  // SQLite
    QString adminConninfo_;                  // PostgreSQL
    QString databaseName_;                   // PostgreSQL
};

}  // namespace testsupport
