// The PostgreSQL engine behind the driver interface, on libpq: "$N"
// placeholders, rows streamed in single-row mode.  The connection's
// search_path lists the host schemas so that unqualified names resolve as
// they do on SQLite.
//
// libpq runs one command at a time per connection.  When a statement is
// executed while another one on the same connection is still streaming, the
// older one first reads the rest of its result into a spool file; queries
// that are read to the end before the next one runs never pay for that.
// No cursor and no transaction of the driver's own: a statement that runs
// to its end in one go may be planned in parallel, and a session that never
// idles inside a transaction is not ended by a standby replaying changes.
//
// A standby that ends the session to replay its primary's changes (a
// recovery conflict) leaves the connection unusable; the next command
// connects again with the same settings and sets the session up as at the
// first connect, so that the user can simply repeat the report.
#pragma once

#include "platform/db/Driver.h"
#include "platform/db/Error.h"

#include <optional>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace db::postgres {

class PostgresStatement;

class PostgresDriver : public Driver {
public:
    // Connects from name=value settings (CONNINFO and/or SERVER NAME, PORT,
    // DATABASE NAME, USER NAME, PASSWORD; SEARCH PATH); throws db::Error,
    // whose text never carries the password.
    static std::unique_ptr<PostgresDriver> connect(const QStringList &settings);
    ~PostgresDriver() override;

    QString engineName() const override { return QStringLiteral("PostgreSQL"); }
    bool hasCapability(Capability c) const override;
    QString placeholder(int index) const override;
    std::unique_ptr<Statement> prepare(const QString &sql) override;
    void executeScript(const QString &sql) override;
    QString userName() const override;
    void begin() override;
    void commit() override;
    void rollback() override;

    // The engine's own connection; stays owned here.
    PGconn *native() const { return conn_; }

    // For statements: the one whose result is streaming, so that it can be
    // asked to set the rest aside before the connection runs anything else.
    void setStreaming(PostgresStatement *s) { streaming_ = s; }
    void settleStreaming();

    // The connection for the next command: connected again first when a
    // standby ended the session; throws db::Error when that fails.
    PGconn *connectionForCommand();
    // Every failure of a command passes here on its way to the caller, so
    // that a session a standby ended is connected again on next use.
    Error failure(const Error &error);
    // The FATAL message with which the server ended the session.
    void sessionEnded(const PGresult *notice);

    // The error of a failed result, categorised by its SQLSTATE (or, without
    // one, by the state of the connection).
    static Error resultError(const PGresult *result, PGconn *conn);
    // The connection's last error, when libpq gave no result at all.
    static Error connectionError(PGconn *conn);

private:
    PostgresDriver(PGconn *conn, const QString &searchPath);
    void execParams(const char *sql, const QByteArray &param);
    // What every session gets at connect: ISO dates, the search path.
    void setUpSession();
    void reconnect();

    PGconn *conn_;
    QString searchPath_;
    PostgresStatement *streaming_ = nullptr;
    bool reconnectPending_ = false;
    std::optional<Error> endedBy_;
};

}  // namespace db::postgres
