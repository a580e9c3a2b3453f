// SQLite statements: binding by kind, stepping, and reading values back with
// their kinds.  Dates are stored in the file as ISO text; the text of a
// column declared DATE/TIME (or named as a computed date by the caller)
// comes back as a date.  Any other text stays text, whatever it looks like:
// a customer's code or a note may well read "2024-01-05".
#include "platform/db/sqlite/SqliteStatement.h"

#include "platform/db/IsoDateTime.h"
#include "platform/db/sqlite/SqliteDriver.h"

#include <sqlite3.h>

#include <limits>

namespace db::sqlite {

namespace {

// The kind a declared column type implies, or Empty when it implies none.
VarType declaredKind(const char *decltypeText)
{
    if (!decltypeText)
        return VarType::Empty;
    const QByteArray t = QByteArray(decltypeText).toUpper();
    if (t.contains("DATE") || t.contains("TIME"))
        return VarType::Date;
    if (t.contains("INT"))
        return VarType::Integer;
    if (t.contains("CHAR") || t.contains("CLOB") || t.contains("TEXT"))
        return VarType::UString;
    if (t.contains("BLOB"))
        return VarType::Blob;
    if (t.contains("REAL") || t.contains("FLOA") || t.contains("DOUB") || t.contains("NUM") || t.contains("DEC"))
        return VarType::Double;
    return VarType::Empty;
}

}  // namespace

SqliteStatement::SqliteStatement(SqliteDriver &driver, sqlite3_stmt *stmt) : driver_(driver), stmt_(stmt) {}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

void SqliteStatement::bind(int index, const Variant &v)
{
    // A statement that has run must be reset before new values are bound,
    // so that one prepared statement can be executed again and again.
    if (stepped_) {
        sqlite3_reset(stmt_);
        stepped_ = false;
    }
    const int pos = index + 1;
    int rc = SQLITE_OK;
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Null:
        rc = sqlite3_bind_null(stmt_, pos);
        break;
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
        // A figure with more digits than a double goes in as the decimal
        // text the exact functions read (and SQLite's arithmetic takes as
        // the number).
        if (!v.decimalText().isEmpty()) {
            const QByteArray &text = v.decimalText();
            rc = sqlite3_bind_text(stmt_, pos, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        rc = sqlite3_bind_double(stmt_, pos, v.toDouble());
        break;
    case VarType::Date: {
        const QByteArray text = isoDateTimeText(v.toDays()).toUtf8();
        rc = sqlite3_bind_text(stmt_, pos, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    case VarType::Blob: {
        const QByteArray bytes = v.toBlob();
        rc = sqlite3_bind_blob(stmt_, pos, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    case VarType::String:
    case VarType::UString:
    case VarType::OleStr: {
        const QByteArray text = v.toText().toUtf8();
        rc = sqlite3_bind_text(stmt_, pos, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    case VarType::UInt64:
        // Beyond the signed range SQLite has no integer for it.
        if (v.toDouble() > double(std::numeric_limits<int64_t>::max())) {
            rc = sqlite3_bind_double(stmt_, pos, v.toDouble());
            break;
        }
        [[fallthrough]];
    default:  // every integer kind and Boolean (0/1)
        rc = sqlite3_bind_int64(stmt_, pos, v.toInt64());
        break;
    }
    if (rc != SQLITE_OK)
        driver_.throwError();
}

void SqliteStatement::execute()
{
    sqlite3_reset(stmt_);
    stepped_ = true;
    pending_ = false;
    done_ = false;
    rowsAffected_ = 0;
    pending_ = step();
    describeColumns();
    if (!pending_ && sqlite3_column_count(stmt_) == 0)
        rowsAffected_ = sqlite3_changes64(sqlite3_db_handle(stmt_));
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    done_ = true;
    if (rc == SQLITE_DONE)
        return false;
    driver_.throwError();
}

void SqliteStatement::describeColumns()
{
    const int n = sqlite3_column_count(stmt_);
    columns_.assign(size_t(n), ColumnInfo{});
    dateColumn_.assign(size_t(n), false);
    decimalColumn_.assign(size_t(n), false);
    for (int i = 0; i < n; ++i) {
        ColumnInfo &c = columns_[size_t(i)];
        c.name = QString::fromUtf8(sqlite3_column_name(stmt_, i));
        VarType kind = declaredKind(sqlite3_column_decltype(stmt_, i));
        if (dateNames_.contains(c.name, Qt::CaseInsensitive))
            kind = VarType::Date;
        dateColumn_[size_t(i)] = kind == VarType::Date;
        if (decimalNames_.contains(c.name, Qt::CaseInsensitive)) {
            decimalColumn_[size_t(i)] = true;
            kind = VarType::Double;
        }
        if (kind == VarType::Empty && pending_)
            kind = value(i).type();
        c.type = (kind == VarType::Empty || kind == VarType::Null) ? VarType::UString : kind;
    }
}

Variant SqliteStatement::value(int i) const
{
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(stmt_, i);
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
            return Variant::fromInteger(int32_t(v));
        return Variant::fromInt64(v);
    }
    case SQLITE_FLOAT:
        return Variant::fromDouble(sqlite3_column_double(stmt_, i));
    case SQLITE_TEXT: {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, i));
        if (decimalColumn_[size_t(i)]) {
            const QByteArray digits(p, sqlite3_column_bytes(stmt_, i));
            if (isPlainDecimalText(digits))
                return Variant::fromDecimalText(digits);
        }
        const QString text = QString::fromUtf8(p, sqlite3_column_bytes(stmt_, i));
        if (dateColumn_[size_t(i)]) {
            if (const auto days = parseIsoDateTime(text))
                return Variant::fromDate(*days);
        }
        return Variant::fromUString(text);
    }
    case SQLITE_BLOB: {
        const auto *p = static_cast<const char *>(sqlite3_column_blob(stmt_, i));
        return Variant::fromBlob(QByteArray(p, sqlite3_column_bytes(stmt_, i)));
    }
    default:
        return Variant::null();
    }
}

bool SqliteStatement::fetch(std::vector<Variant> &row)
{
    if (!pending_) {
        if (done_ || !step())
            return false;
    }
    pending_ = false;
    const size_t n = columns_.size();
    row.resize(n);
    for (size_t i = 0; i < n; ++i)
        row[i] = value(int(i));
    return true;
}

}  // namespace db::sqlite
