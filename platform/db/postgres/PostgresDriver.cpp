// PostgreSQL connections.  Settings become libpq keywords (no conninfo text
// is assembled, so values need no quoting); errors from the connection
// attempt are scrubbed of any password before they leave, as libpq may echo
// parts of the connection string.
#include "platform/db/postgres/PostgresDriver.h"

#include "platform/db/Session.h"
#include "platform/db/postgres/PostgresStatement.h"

#include <libpq-fe.h>

#include <QRegularExpression>

#include <poll.h>

#include <vector>

namespace db::postgres {

namespace {

const QString kDefaultSearchPath = QStringLiteral("vorda, vorda_fis, vorda_fin, vorda_ven, vorda_mat, public");

// The session's temporary schema goes last.  Left out of the path it would
// be searched first, and a temporary table that an older client left on
// the connection (clausula_in, vorda_session) would hide the host's views
// of the same names.
QString withTemporarySchemaLast(const QString &searchPath)
{
    static const QRegularExpression temporary(QStringLiteral("(^|,)\\s*\"?pg_temp"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (temporary.match(searchPath).hasMatch())
        return searchPath;
    return searchPath + QStringLiteral(", pg_temp");
}

// Every password a conninfo can carry: "password=..." (quoted or not), the
// user-info of a URI ("postgresql://user:secret@host") and a URI query
// parameter.  libpq echoes some of them in its messages (a bad
// percent-encoding prints the whole URI component).
QStringList passwordsIn(const QString &conninfo)
{
    static const QRegularExpression keyword(QStringLiteral("password\\s*=\\s*('(?:[^'\\\\]|\\\\.)*'|[^\\s]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression userInfo(QStringLiteral("^\\s*postgres(?:ql)?://[^:@/]*:([^@/]*)@"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression query(QStringLiteral("[?&]password=([^&]*)"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const auto *re : {&keyword, &query}) {
        auto it = re->globalMatch(conninfo);
        while (it.hasNext())
            found << it.next().captured(1);
    }
    if (const auto m = userInfo.match(conninfo); m.hasMatch())
        found << m.captured(1);
    QStringList passwords;
    for (const QString &p : found) {
        QString bare = p;
        if (bare.startsWith(QLatin1Char('\'')))
            bare.remove(0, 1);
        if (bare.endsWith(QLatin1Char('\'')))
            bare.chop(1);
        passwords << p << bare;
    }
    return passwords;
}

QString scrubPasswords(QString text, const QStringList &passwords)
{
    static const QRegularExpression keyword(QStringLiteral("(password\\s*=\\s*)('(?:[^'\\\\]|\\\\.)*'|\\S+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    text.replace(keyword, QStringLiteral("\\1***"));
    for (const QString &p : passwords)
        if (!p.isEmpty())
            text.replace(p, QStringLiteral("***"));
    return text;
}

// Notices are not shown to anyone; a FATAL message that ends the session
// while no command runs arrives as one, and is kept for the next command.
void receiveNotice(void *driver, const PGresult *notice)
{
    const char *severity = PQresultErrorField(notice, PG_DIAG_SEVERITY_NONLOCALIZED);
    if (severity && qstrcmp(severity, "FATAL") == 0)
        static_cast<PostgresDriver *>(driver)->sessionEnded(notice);
}

// Whether the server has sent something while no command ran.
bool inputWaiting(PGconn *conn)
{
    const int socket = PQsocket(conn);
    if (socket < 0)
        return false;
    pollfd p{socket, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

}  // namespace

std::unique_ptr<PostgresDriver> PostgresDriver::connect(const QStringList &settings)
{
    const QString conninfo = settingValue(settings, QStringLiteral("CONNINFO"));
    const QString password = settingValue(settings, QStringLiteral("PASSWORD"));
    std::vector<QByteArray> keys;
    std::vector<QByteArray> values;
    auto add = [&](const char *key, const QString &value) {
        if (value.isEmpty())
            return;
        keys.emplace_back(key);
        values.push_back(value.toUtf8());
    };
    // The conninfo comes first, so that the separate settings override it.
    add("dbname", conninfo);
    add("host", settingValue(settings, QStringLiteral("SERVER NAME")));
    add("port", settingValue(settings, QStringLiteral("PORT")));
    add("dbname", settingValue(settings, QStringLiteral("DATABASE NAME")));
    add("user", settingValue(settings, QStringLiteral("USER NAME")));
    add("password", password);
    add("client_encoding", QStringLiteral("UTF8"));
    add("fallback_application_name", QStringLiteral("drv"));
    std::vector<const char *> k, v;
    for (size_t i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].constData());
        v.push_back(values[i].constData());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);

    PGconn *conn = PQconnectdbParams(k.data(), v.data(), conninfo.isEmpty() ? 0 : 1);
    if (!conn)
        throw Error(QStringLiteral("Out of memory while connecting to PostgreSQL"));
    if (PQstatus(conn) != CONNECTION_OK) {
        const QString text = scrubPasswords(QString::fromUtf8(PQerrorMessage(conn)).trimmed(),
                                            passwordsIn(conninfo) << password);
        PQfinish(conn);
        throw Error(ErrorCategory::Connection, text, QStringLiteral("08001"));
    }
    QString searchPath = settingValue(settings, QStringLiteral("SEARCH PATH")).trimmed();
    if (searchPath.isEmpty())
        searchPath = kDefaultSearchPath;
    std::unique_ptr<PostgresDriver> driver(new PostgresDriver(conn, withTemporarySchemaLast(searchPath)));
    PQsetNoticeReceiver(conn, receiveNotice, driver.get());
    driver->setUpSession();
    return driver;
}

PostgresDriver::PostgresDriver(PGconn *conn, const QString &searchPath) : conn_(conn), searchPath_(searchPath) {}

void PostgresDriver::setUpSession()
{
    // Dates are exchanged as ISO text both ways.
    executeScript(QStringLiteral("SET DateStyle TO ISO, YMD"));
    execParams("SELECT pg_catalog.set_config('search_path', $1, false)", searchPath_.toUtf8());
}

PGconn *PostgresDriver::connectionForCommand()
{
    if (reconnectPending_)
        reconnect();
    // A session the server ended while it was idle (a standby's conflict
    // with an open transaction) is told by what the server said, not by a
    // lost connection the next command would find.
    if (inputWaiting(conn_))
        PQconsumeInput(conn_);
    if (PQstatus(conn_) == CONNECTION_BAD)
        throw failure(connectionError(conn_));
    return conn_;
}

void PostgresDriver::sessionEnded(const PGresult *notice)
{
    const char *state = PQresultErrorField(notice, PG_DIAG_SQLSTATE);
    endedBy_ = resultError(notice, conn_);
    if (!state)
        endedBy_.reset();
}

void PostgresDriver::reconnect()
{
    // Cleared first: the set-up below runs commands through this driver.
    reconnectPending_ = false;
    endedBy_.reset();
    PQreset(conn_);
    if (PQstatus(conn_) != CONNECTION_OK) {
        reconnectPending_ = true;
        throw connectionError(conn_);
    }
    try {
        setUpSession();
        runConnectionInitializers(*this);
    } catch (const Error &) {
        reconnectPending_ = true;
        throw;
    }
}

Error PostgresDriver::failure(const Error &error)
{
    if (PQstatus(conn_) != CONNECTION_BAD)
        return error;
    // libpq reports a session the server ended while idle as a closed
    // connection; the server's own last word says why.
    const Error reported = error.nativeCode().isEmpty() && endedBy_ ? *endedBy_ : error;
    if (reported.category() == ErrorCategory::StandbyConflict)
        reconnectPending_ = true;
    return reported;
}

PostgresDriver::~PostgresDriver() { PQfinish(conn_); }

bool PostgresDriver::hasCapability(Capability c) const
{
    return c == Capability::NativeNumeric || c == Capability::Schemas;
}

QString PostgresDriver::placeholder(int index) const { return QStringLiteral("$%1").arg(index + 1); }

std::unique_ptr<Statement> PostgresDriver::prepare(const QString &sql)
{
    return std::make_unique<PostgresStatement>(*this, sql);
}

void PostgresDriver::settleStreaming()
{
    PostgresStatement *streaming = streaming_;
    streaming_ = nullptr;
    if (streaming)
        streaming->spoolRest();
}

Error PostgresDriver::resultError(const PGresult *result, PGconn *conn)
{
    const char *state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    const QString text = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
    // libpq makes its own result, without a SQLSTATE, when the server went
    // away in the middle of a command.
    if (!state)
        return Error(conn && PQstatus(conn) == CONNECTION_BAD ? ErrorCategory::Connection : ErrorCategory::Other,
                     text, QString());
    const QString code = QString::fromLatin1(state);
    // The server reports in_hot_standby at connect and whenever it changes;
    // libpq keeps the last value even after the server ended the session.
    const char *standby = conn ? PQparameterStatus(conn, "in_hot_standby") : nullptr;
    const bool onHotStandby = standby && qstrcmp(standby, "on") == 0;
    return Error(categoryOfSqlState(code, onHotStandby), text, code);
}

Error PostgresDriver::connectionError(PGconn *conn)
{
    return Error(PQstatus(conn) == CONNECTION_BAD ? ErrorCategory::Connection : ErrorCategory::Other,
                 QString::fromUtf8(PQerrorMessage(conn)).trimmed(), QString());
}

void PostgresDriver::executeScript(const QString &sql)
{
    settleStreaming();
    PGconn *conn = connectionForCommand();
    PGresult *r = PQexec(conn, sql.toUtf8().constData());
    const ExecStatusType status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY) {
        PQclear(r);
        return;
    }
    Error error = r ? resultError(r, conn) : connectionError(conn);
    PQclear(r);
    throw failure(error);
}

void PostgresDriver::execParams(const char *sql, const QByteArray &param)
{
    settleStreaming();
    PGconn *conn = connectionForCommand();
    const char *values[] = {param.constData()};
    PGresult *r = PQexecParams(conn, sql, 1, nullptr, values, nullptr, nullptr, 0);
    const ExecStatusType status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        PQclear(r);
        return;
    }
    Error error = r ? resultError(r, conn) : connectionError(conn);
    PQclear(r);
    throw failure(error);
}

QString PostgresDriver::userName() const { return QString::fromUtf8(PQuser(conn_)); }

void PostgresDriver::begin() { executeScript(QStringLiteral("BEGIN")); }
void PostgresDriver::commit() { executeScript(QStringLiteral("COMMIT")); }
void PostgresDriver::rollback() { executeScript(QStringLiteral("ROLLBACK")); }

}  // namespace db::postgres
