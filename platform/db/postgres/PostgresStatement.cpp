// PostgreSQL statements.  Texts go with OID 0 ("unknown") so the server
// types them from their context, as the host's database converted text to
// the column's type: `codigo = :1` with the text '5' compares with an
// integer column.  Numbers go as int8 or numeric in their shortest exact
// decimal form, dates as timestamp, blobs as binary bytea.
#include "platform/db/postgres/PostgresStatement.h"

#include "platform/db/Error.h"
#include "platform/db/IsoDateTime.h"
#include "platform/db/postgres/PostgresDriver.h"

#include <libpq-fe.h>

#include <QLocale>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace db::postgres {

namespace {

enum : Oid {
    kBool = 16,
    kBytea = 17,
    kChar = 18,
    kName = 19,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kText = 25,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kBpchar = 1042,
    kVarchar = 1043,
    kDate = 1082,
    kTime = 1083,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kNumeric = 1700,
};

VarType kindOf(Oid type)
{
    switch (type) {
    case kInt2:
    case kInt4:
    case kOid:
        return VarType::Integer;
    case kInt8:
        return VarType::Int64;
    case kFloat4:
    case kFloat8:
    case kNumeric:
        return VarType::Double;
    case kDate:
    case kTime:
    case kTimestamp:
    case kTimestampTz:
        return VarType::Date;
    case kBool:
        return VarType::Boolean;
    case kBytea:
        return VarType::Blob;
    default:  // text, varchar, bpchar, name, char and anything else as text
        return VarType::UString;
    }
}

// Rows per FETCH of a cursor: large enough that round trips cost little,
// small enough that a batch of wide report rows stays a few megabytes.
constexpr int kCursorBatch = 2000;

// Whether the statement is a query a cursor can run (it may open with
// comments): SELECT, WITH, VALUES or TABLE.
bool isQuery(const QByteArray &sql)
{
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        if (std::isspace(static_cast<unsigned char>(sql[i]))) {
            ++i;
        } else if (sql.mid(i, 2) == "--") {
            while (i < n && sql[i] != '\n')
                ++i;
        } else if (sql.mid(i, 2) == "/*") {
            const qsizetype end = sql.indexOf("*/", i + 2);
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    qsizetype j = i;
    while (j < n && std::isalpha(static_cast<unsigned char>(sql[j])))
        ++j;
    const QByteArray word = sql.mid(i, j - i).toUpper();
    return word == "SELECT" || word == "WITH" || word == "VALUES" || word == "TABLE";
}

QByteArray numericText(double v)
{
    if (std::isnan(v))
        return "NaN";
    if (std::isinf(v))
        return v > 0 ? "Infinity" : "-Infinity";
    return QByteArray::number(v, 'g', QLocale::FloatingPointShortest);
}

}  // namespace

PostgresStatement::PostgresStatement(PostgresDriver &driver, const QString &sql)
    : driver_(driver), sql_(sql.toUtf8())
{
}

PostgresStatement::~PostgresStatement()
{
    closeCursor();
    // The rest of a result must be read before the connection can be used
    // again; cancelling instead could race with the next command.
    finishStream();
    PQclear(pending_);
    for (PGresult *r : buffered_)
        PQclear(r);
}

void PostgresStatement::bind(int index, const Variant &v)
{
    if (index >= int(params_.size()))
        params_.resize(size_t(index) + 1);
    BoundValue &b = params_[size_t(index)];
    b = BoundValue{};
    if (v.isNullOrEmpty())
        return;
    b.isNull = false;
    switch (v.type()) {
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
        b.type = kNumeric;
        b.data = v.decimalText().isEmpty() ? numericText(v.toDouble()) : v.decimalText();
        break;
    case VarType::Date:
        b.type = kTimestamp;
        b.data = isoDateTimeText(v.toDays()).toUtf8();
        break;
    case VarType::String:
    case VarType::UString:
    case VarType::OleStr:
        b.data = v.toText().toUtf8();
        break;
    case VarType::Blob:
        b.type = kBytea;
        b.data = v.toBlob();
        b.binary = true;
        break;
    case VarType::UInt64:
        b.type = kNumeric;
        b.data = v.toText().toUtf8();
        break;
    default:  // every other integer kind and Boolean (0/1)
        b.type = kInt8;
        b.data = QByteArray::number(qlonglong(v.toInt64()));
        break;
    }
}

void PostgresStatement::execute()
{
    closeCursor();
    driver_.settleStreaming();
    finishStream();
    PQclear(pending_);
    pending_ = nullptr;
    for (PGresult *r : buffered_)
        PQclear(r);
    buffered_.clear();
    rowsAffected_ = 0;

    const int n = int(params_.size());
    const size_t count = params_.size();
    std::vector<Oid> types(count);
    std::vector<const char *> values(count);
    std::vector<int> lengths(count);
    std::vector<int> formats(count);
    for (int i = 0; i < n; ++i) {
        const BoundValue &b = params_[size_t(i)];
        types[size_t(i)] = b.type;
        values[size_t(i)] = b.isNull ? nullptr : b.data.constData();
        lengths[size_t(i)] = int(b.data.size());
        formats[size_t(i)] = b.binary ? 1 : 0;
    }
    if (interleaved_ && isQuery(sql_)) {
        executeThroughCursor(types, values, lengths, formats);
        return;
    }
    PGconn *conn = driver_.native();
    if (!PQsendQueryParams(conn, sql_.constData(), n, types.data(), values.data(), lengths.data(),
                           formats.data(), 0))
        throw PostgresDriver::connectionError(conn);
    PQsetSingleRowMode(conn);
    streaming_ = true;

    PGresult *first = nextResult();
    const ExecStatusType status = first ? PQresultStatus(first) : PGRES_FATAL_ERROR;
    if (status == PGRES_SINGLE_TUPLE) {
        describe(first);
        pending_ = first;
        driver_.setStreaming(this);
        return;
    }
    if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
        describe(first);
        if (status == PGRES_COMMAND_OK)
            rowsAffected_ = std::atoll(PQcmdTuples(first));
        PQclear(first);
        finishStream();
        return;
    }
    Error error = first ? PostgresDriver::resultError(first, conn)
                        : PostgresDriver::connectionError(conn);
    PQclear(first);
    finishStream();
    throw error;
}

void PostgresStatement::executeThroughCursor(const std::vector<unsigned int> &types,
                                             const std::vector<const char *> &values, const std::vector<int> &lengths,
                                             const std::vector<int> &formats)
{
    PGconn *conn = driver_.native();
    driver_.cursorOpened();
    const QByteArray name = driver_.newCursorName();
    const QByteArray declare = "DECLARE " + name + " NO SCROLL CURSOR FOR " + sql_;
    PGresult *r = PQexecParams(conn, declare.constData(), int(values.size()), types.data(), values.data(),
                               lengths.data(), formats.data(), 0);
    if (!r || PQresultStatus(r) != PGRES_COMMAND_OK) {
        Error error = r ? PostgresDriver::resultError(r, driver_.native())
                        : PostgresDriver::connectionError(conn);
        PQclear(r);
        try {
            driver_.cursorClosed();
        } catch (const std::exception &) {
            // The statement's own error is the one to report.
        }
        throw error;
    }
    PQclear(r);
    cursor_ = name;
    fetchBatch();
    describe(batch_);
}

void PostgresStatement::fetchBatch()
{
    PQclear(batch_);
    batch_ = nullptr;
    batchRow_ = 0;
    PGconn *conn = driver_.native();
    const QByteArray fetch = "FETCH FORWARD " + QByteArray::number(kCursorBatch) + " FROM " + cursor_;
    PGresult *r = PQexec(conn, fetch.constData());
    if (!r || PQresultStatus(r) != PGRES_TUPLES_OK) {
        Error error = r ? PostgresDriver::resultError(r, driver_.native())
                        : PostgresDriver::connectionError(conn);
        PQclear(r);
        closeCursor();
        throw error;
    }
    batch_ = r;
}

bool PostgresStatement::fetchFromCursor(std::vector<Variant> &row)
{
    while (batch_ && batchRow_ >= PQntuples(batch_)) {
        // A short batch was the last one.
        if (PQntuples(batch_) < kCursorBatch || cursor_.isEmpty()) {
            closeCursor();
            return false;
        }
        fetchBatch();
    }
    if (!batch_)
        return false;
    const size_t n = columns_.size();
    row.resize(n);
    for (size_t i = 0; i < n; ++i)
        row[i] = value(batch_, batchRow_, int(i));
    ++batchRow_;
    return true;
}

void PostgresStatement::closeCursor() noexcept
{
    PQclear(batch_);
    batch_ = nullptr;
    batchRow_ = 0;
    if (cursor_.isEmpty())
        return;
    const QByteArray name = cursor_;
    cursor_.clear();
    PGconn *conn = driver_.native();
    // Inside a failed transaction nothing runs but its end, which the last
    // cursor's close takes care of.
    if (PQtransactionStatus(conn) != PQTRANS_INERROR)
        PQclear(PQexec(conn, ("CLOSE " + name).constData()));
    try {
        driver_.cursorClosed();
    } catch (const std::exception &) {
        // The connection is gone or the commit failed; the next command
        // reports it.
    }
}

PGresult *PostgresStatement::nextResult()
{
    if (!buffered_.empty()) {
        PGresult *r = buffered_.front();
        buffered_.pop_front();
        return r;
    }
    if (!streaming_)
        return nullptr;
    PGresult *r = PQgetResult(driver_.native());
    if (!r) {
        streaming_ = false;
        driver_.setStreaming(nullptr);
    }
    return r;
}

void PostgresStatement::finishStream()
{
    if (!streaming_)
        return;
    while (PGresult *r = PQgetResult(driver_.native()))
        PQclear(r);
    streaming_ = false;
    driver_.setStreaming(nullptr);
}

void PostgresStatement::bufferRest()
{
    while (streaming_) {
        PGresult *r = PQgetResult(driver_.native());
        if (!r) {
            streaming_ = false;
            break;
        }
        buffered_.push_back(r);
    }
    driver_.setStreaming(nullptr);
}

void PostgresStatement::describe(const PGresult *result)
{
    const int n = PQnfields(result);
    columns_.assign(size_t(n), ColumnInfo{});
    columnTypes_.assign(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        columns_[size_t(i)].name = QString::fromUtf8(PQfname(result, i));
        columnTypes_[size_t(i)] = PQftype(result, i);
        columns_[size_t(i)].type = kindOf(PQftype(result, i));
    }
}

Variant PostgresStatement::value(const PGresult *result, int row, int i) const
{
    if (PQgetisnull(result, row, i))
        return Variant::null();
    const char *text = PQgetvalue(result, row, i);
    const int length = PQgetlength(result, row, i);
    const Oid type = columnTypes_[size_t(i)];
    switch (kindOf(type)) {
    case VarType::Integer:
        return Variant::fromInteger(int32_t(std::strtol(text, nullptr, 10)));
    case VarType::Int64:
        return Variant::fromInt64(std::strtoll(text, nullptr, 10));
    case VarType::Double:
        // A numeric keeps the digits a double cannot hold, so that a total
        // read here and bound again (or written out) stays exact.
        if (type == kNumeric)
            return Variant::fromDecimalChars(std::string_view(text, size_t(length)));
        return Variant::fromDouble(std::strtod(text, nullptr));
    case VarType::Boolean:
        return Variant::fromBool(text[0] == 't');
    case VarType::Blob: {
        size_t size = 0;
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &size);
        QByteArray blob(reinterpret_cast<const char *>(bytes), qsizetype(size));
        PQfreemem(bytes);
        return Variant::fromBlob(blob);
    }
    case VarType::Date: {
        QString iso = QString::fromLatin1(text, length);
        if (type == kTime)
            iso.prepend(QLatin1String("1899-12-30 "));
        if (const auto days = parseIsoDateTime(iso))
            return Variant::fromDate(*days);
        // 'infinity' and dates BC have no serial: keep the server's text.
        return Variant::fromUString(iso);
    }
    default:
        return Variant::fromUString(QString::fromUtf8(text, length));
    }
}

bool PostgresStatement::fetch(std::vector<Variant> &row)
{
    if (batch_ || !cursor_.isEmpty())
        return fetchFromCursor(row);
    PGresult *r = pending_;
    pending_ = nullptr;
    if (!r)
        r = nextResult();
    if (!r)
        return false;
    const ExecStatusType status = PQresultStatus(r);
    if (status == PGRES_SINGLE_TUPLE) {
        const size_t n = columns_.size();
        row.resize(n);
        for (size_t i = 0; i < n; ++i)
            row[i] = value(r, 0, int(i));
        PQclear(r);
        return true;
    }
    if (status == PGRES_TUPLES_OK) {
        PQclear(r);
        finishStream();
        return false;
    }
    Error error = PostgresDriver::resultError(r, driver_.native());
    PQclear(r);
    finishStream();
    throw error;
}

}  // namespace db::postgres
