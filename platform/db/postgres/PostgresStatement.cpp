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

// The built-in type OIDs that kindOf() maps to variant kinds and that bind() sends with
// parameters; a bound text keeps OID 0 so the server infers its type.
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

// Maps a result column's type OID to the variant kind value() builds; any OID not listed here
// falls to UString, so such a column reads as the server's text.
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

// NaN and the infinities have no digits, so they go by name; any other double gets the shortest
// decimal that reads back as the same double, so 0.1 gives "0.1" rather than seventeen digits.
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
    // The rest of a result must be read before the connection can be used
    // again; cancelling instead could race with the next command.
    finishStream();
    PQclear(pending_);
}

// Grows params_ to the zero-based index, so indexes bound out of order or skipped leave null
// entries between them; the slot is reset first, so rebinding another kind leaves no stale type or
// binary flag.
void PostgresStatement::bind(int index, const Variant &v)
{
    if (index >= int(params_.size()))
        params_.resize(size_t(index) + 1);
    BoundValue &b = params_[size_t(index)];
    b = BoundValue{};
    // Whatever isNullOrEmpty() accepts keeps the reset slot, and execute() sends a null pointer
    // for it.
    if (v.isNullOrEmpty())
        return;
    b.isNull = false;
    switch (v.type()) {
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
        b.type = kNumeric;
        // The variant's own decimal digits, as value() keeps them for a numeric column, win over
        // the double, so an exact total survives a round trip.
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
    // An unsigned 64-bit value can exceed int8's range, so it goes as numeric text.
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

// libpq runs one command at a time, so the driver's streaming statement is spooled and this
// statement's own leftover results drained before sending. It ends streaming with its first row in
// pending_, finished with its columns and count, or throwing.
void PostgresStatement::execute()
{
    driver_.settleStreaming();
    finishStream();
    PQclear(pending_);
    pending_ = nullptr;
    spool_.reset();
    rowsAffected_ = 0;

    // Parallel arrays in the layout PQsendQueryParams takes; values point into params_' buffers,
    // which must not change before the call returns.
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
    PGconn *conn = driver_.connectionForCommand();
    if (!PQsendQueryParams(conn, sql_.constData(), n, types.data(), values.data(), lengths.data(),
                           formats.data(), 0))
        throw driver_.failure(PostgresDriver::connectionError(conn));
    // Single-row mode must be set right after sending, before the first PQgetResult, so each row
    // arrives as its own PGRES_SINGLE_TUPLE result.
    PQsetSingleRowMode(conn);
    streaming_ = true;

    PGresult *first = nextResult();
    const ExecStatusType status = first ? PQresultStatus(first) : PGRES_FATAL_ERROR;
    // A first row: it is kept for fetch(), and the driver is told, so that another command on the
    // connection spools the rest.
    if (status == PGRES_SINGLE_TUPLE) {
        describe(first);
        pending_ = first;
        driver_.setStreaming(this);
        return;
    }
    // TUPLES_OK first is a query with no rows; COMMAND_OK has no result set, and its PQcmdTuples
    // text (empty gives 0) becomes rowsAffected.
    if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
        describe(first);
        if (status == PGRES_COMMAND_OK)
            rowsAffected_ = std::atoll(PQcmdTuples(first));
        PQclear(first);
        finishStream();
        return;
    }
    Error error = first ? PostgresDriver::resultError(first, conn) : PostgresDriver::connectionError(conn);
    PQclear(first);
    // The stream is drained before throwing, so the connection can take the next command.
    finishStream();
    throw driver_.failure(error);
}

// The null that ends the command also clears streaming_ and the driver's pointer, so later calls
// return null instead of reading another command's results.
PGresult *PostgresStatement::nextResult()
{
    if (!streaming_)
        return nullptr;
    PGresult *r = PQgetResult(driver_.native());
    if (!r) {
        streaming_ = false;
        driver_.setStreaming(nullptr);
    }
    return r;
}

// Called from execute(), fetch() and the destructor so the connection is idle before anything else
// is sent.
void PostgresStatement::finishStream()
{
    if (!streaming_)
        return;
    while (PGresult *r = PQgetResult(driver_.native()))
        PQclear(r);
    streaming_ = false;
    driver_.setStreaming(nullptr);
}

void PostgresStatement::spoolRest()
{
    // The server runs the statement to its end at its own pace while the
    // rows go to the file; an error in the middle is kept for the row where
    // the reader meets it.
    auto spool = std::make_unique<RowSpool>();
    const size_t n = columns_.size();
    auto spoolRow = [&](const PGresult *r) {
        for (size_t i = 0; i < n; ++i) {
            const int c = int(i);
            spool->writeValue(PQgetisnull(r, 0, c) ? nullptr : PQgetvalue(r, 0, c), PQgetlength(r, 0, c));
        }
    };
    // The row execute() held back comes first, keeping the server's row order in the spool.
    if (pending_) {
        spoolRow(pending_);
        PQclear(pending_);
        pending_ = nullptr;
    }
    while (PGresult *r = nextResult()) {
        if (PQresultStatus(r) == PGRES_SINGLE_TUPLE) {
            spoolRow(r);
        } else if (PQresultStatus(r) != PGRES_TUPLES_OK && !spoolError_) {
            spoolError_ = std::make_unique<Error>(PostgresDriver::resultError(r, driver_.native()));
        }
        PQclear(r);
    }
    streaming_ = false;
    driver_.setStreaming(nullptr);
    // spool_ is set only after finishWriting() succeeds; when it throws, the local spool and its
    // file are dropped.
    spool->finishWriting();
    spool_ = std::move(spool);
}

// columnTypes_ keeps the raw OIDs because value() must tell numeric from float and time from
// timestamp, which kindOf() merges.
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

Variant PostgresStatement::value(const char *text, int length, int i) const
{
    if (!text)
        return Variant::null();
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
        // Results come in text format, so bytea arrives escaped; the unescaped copy is libpq
        // memory that PQfreemem releases once copied.
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &size);
        QByteArray blob(reinterpret_cast<const char *>(bytes), qsizetype(size));
        PQfreemem(bytes);
        return Variant::fromBlob(blob);
    }
    case VarType::Date: {
        QString iso = QString::fromLatin1(text, length);
        // A time of day has no date, so a fixed date goes before it to give parseIsoDateTime the
        // full date-and-time form.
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

// Rows come from the spool when spoolRest() set one aside, else from pending_ and the live stream.
// A server error is thrown where it is met, a spooled one after the last spooled row.
bool PostgresStatement::fetch(std::vector<Variant> &row)
{
    const size_t n = columns_.size();
    if (spool_) {
        // At the spool's end the file is dropped and the kept error moved out before throwing, so
        // the next call returns false instead of throwing again.
        if (!spool_->readRow(n, spooledValues_, spooledNulls_)) {
            spool_.reset();
            if (spoolError_) {
                const Error error = *spoolError_;
                spoolError_.reset();
                throw driver_.failure(error);
            }
            return false;
        }
        row.resize(n);
        for (size_t i = 0; i < n; ++i)
            row[i] = spooledNulls_[i] ? Variant::null()
                                      : value(spooledValues_[i].constData(), int(spooledValues_[i].size()), int(i));
        return true;
    }
    // pending_ is taken over first so the first row is returned once and freed here.
    PGresult *r = pending_;
    pending_ = nullptr;
    if (!r)
        r = nextResult();
    if (!r)
        return false;
    const ExecStatusType status = PQresultStatus(r);
    if (status == PGRES_SINGLE_TUPLE) {
        row.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const int c = int(i);
            row[i] = value(PQgetisnull(r, 0, c) ? nullptr : PQgetvalue(r, 0, c), PQgetlength(r, 0, c), c);
        }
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
    throw driver_.failure(error);
}

}  // namespace db::postgres
