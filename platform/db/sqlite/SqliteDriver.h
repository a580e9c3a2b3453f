// The SQLite engine behind the driver interface: one database file per
// connection, "?N" placeholders, rows stepped one at a time.  Dates live in
// the file as text "YYYY-MM-DD HH:MM:SS"; the text of a column declared as a
// date comes back as a date (see SqliteStatement.h).
#pragma once

#include "platform/db/Driver.h"
#include "platform/db/Error.h"

struct sqlite3;

namespace db::sqlite {

class SqliteDriver : public Driver {
public:
    // Opens (creating when missing) the database file at `path`; throws
    // db::Error.  `userName` is what userName() reports (SQLite has no users);
    // empty means the operating-system user.
    static std::unique_ptr<SqliteDriver> open(const QString &path, const QString &userName = QString());
    ~SqliteDriver() override;

    QString engineName() const override { return QStringLiteral("SQLite"); }
    bool hasCapability(Capability c) const override;
    QString placeholder(int index) const override;
    std::unique_ptr<Statement> prepare(const QString &sql) override;
    void executeScript(const QString &sql) override;
    QString userName() const override { return userName_; }
    void begin() override;
    void commit() override;
    void rollback() override;

    // The engine's own handle, for registering functions; stays owned here.
    sqlite3 *native() const { return db_; }

    // Throws the engine's current error as db::Error.
    // Throws the connection's last error; `preparing` when it came from
    // compiling a statement.
    [[noreturn]] void throwError(bool preparing = false) const;
    static ErrorCategory categoryOf(int extendedCode, bool preparing);

private:
    SqliteDriver(sqlite3 *db, QString userName);
    sqlite3 *db_;
    QString userName_;
};

}  // namespace db::sqlite
