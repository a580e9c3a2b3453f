// SQLite connections.  Each is opened with a busy timeout, so that a second
// connection to the same file waits for a writer instead of failing at
// once, and with foreign keys off, as the host's loader fills tables in any
// order.
#include "platform/db/sqlite/SqliteDriver.h"

#include "platform/db/Error.h"
#include "platform/db/sqlite/SqliteStatement.h"

#include <sqlite3.h>

#include <QFile>

namespace db::sqlite {

namespace {

constexpr int kBusyTimeoutMs = 10000;

QString operatingSystemUser()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("LOGNAME");
    return user;
}

}  // namespace

std::unique_ptr<SqliteDriver> SqliteDriver::open(const QString &path, const QString &userName)
{
    sqlite3 *db = nullptr;
    const QByteArray file = path == QLatin1String(":memory:") ? path.toUtf8() : QFile::encodeName(path);
    const int rc = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const QString text = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        const int code = db ? sqlite3_extended_errcode(db) : rc;
        sqlite3_close(db);
        throw Error(ErrorCategory::Connection, text, QString::number(code));
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    std::unique_ptr<SqliteDriver> driver(
        new SqliteDriver(db, userName.isEmpty() ? operatingSystemUser() : userName));
    driver->executeScript(QStringLiteral("PRAGMA foreign_keys=OFF"));
    return driver;
}

SqliteDriver::SqliteDriver(sqlite3 *db, QString userName) : db_(db), userName_(std::move(userName)) {}

SqliteDriver::~SqliteDriver()
{
    // Statements still open keep the file busy; v2 closes once they finish.
    sqlite3_close_v2(db_);
}

bool SqliteDriver::hasCapability(Capability) const { return false; }

QString SqliteDriver::placeholder(int index) const { return QStringLiteral("?%1").arg(index + 1); }

std::unique_ptr<Statement> SqliteDriver::prepare(const QString &sql)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        throwError(true);
    }
    if (!stmt)  // blank text or only a comment
        throw Error(QStringLiteral("Empty SQL statement"));
    return std::make_unique<SqliteStatement>(*this, stmt);
}

void SqliteDriver::executeScript(const QString &sql)
{
    char *message = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text = message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_free(message);
        // A script compiles and runs each statement in turn; an error that points
        // into the text is one of compiling it.
        const int code = sqlite3_extended_errcode(db_);
        throw Error(categoryOf(code, sqlite3_error_offset(db_) >= 0), text, QString::number(code));
    }
}

void SqliteDriver::begin() { executeScript(QStringLiteral("BEGIN")); }
void SqliteDriver::commit() { executeScript(QStringLiteral("COMMIT")); }
void SqliteDriver::rollback() { executeScript(QStringLiteral("ROLLBACK")); }

void SqliteDriver::throwError(bool preparing) const
{
    const int code = sqlite3_extended_errcode(db_);
    throw Error(categoryOf(code, preparing), QString::fromUtf8(sqlite3_errmsg(db_)), QString::number(code));
}

ErrorCategory SqliteDriver::categoryOf(int extendedCode, bool preparing)
{
    switch (extendedCode & 0xff) {
    case SQLITE_CONSTRAINT:
        return ErrorCategory::Constraint;
    case SQLITE_MISMATCH:
    case SQLITE_RANGE:
    case SQLITE_TOOBIG:
        return ErrorCategory::Data;
    case SQLITE_CANTOPEN:
    case SQLITE_NOTADB:
    case SQLITE_IOERR:
        return ErrorCategory::Connection;
    case SQLITE_ERROR:
        // SQLite reports everything that keeps a statement from compiling
        // (syntax, unknown table, column or function) as a plain error while
        // preparing; at run time the same code comes from a host function.
        return preparing ? ErrorCategory::Syntax : ErrorCategory::Other;
    default:
        return ErrorCategory::Other;
    }
}

}  // namespace db::sqlite
