// Conversions between stored values and CSV text.  Amounts are bound back
// as their text: PostgreSQL then reads them as exact numerics and SQLite's
// REAL affinity stores the same double it exported.
#include "hostdb/CsvValues.h"

#include "hostdb/HostTimestamp.h"

#include "platform/db/IsoDateTime.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace hostdb {

QString shortestDecimal(double v)
{
    if (v == 0.0)
        return QStringLiteral("0");
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, static_cast<qsizetype>(res.ptr - buf));
}

CsvField formatCsvValue(ColumnType type, const db::Variant &value)
{
    if (value.isNullOrEmpty())
        return std::nullopt;
    // A text that looks like a date comes back from SQLite as a date; write
    // it in the file's date form rather than the regional one.
    if (value.type() == db::VarType::Date)
        return db::isoDateTimeText(value.toDays());
    switch (type) {
    case ColumnType::Integer:
        return QString::number(value.type() == db::VarType::Double ? std::llround(value.toDouble())
                                                                    : static_cast<long long>(value.toInt64()));
    case ColumnType::Numeric:
        if (value.isText())
            return value.toText();
        return shortestDecimal(value.toDouble());
    case ColumnType::Timestamp:
        return value.toText();
    case ColumnType::Blob:
        return QString::fromLatin1(value.toBlob().toHex());
    case ColumnType::Text:
        break;
    }
    return value.toText();
}

std::optional<db::Variant> parseCsvValue(ColumnType type, const QString &text, QString *why)
{
    auto refuse = [&](const QString &reason) -> std::optional<db::Variant> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    const QString notA = QStringLiteral("is not a ") + csvTypeDescription(type);
    switch (type) {
    case ColumnType::Integer: {
        bool ok = false;
        const qlonglong v = text.toLongLong(&ok);
        if (!ok)
            return refuse(notA);
        // Codes are 32-bit integers on PostgreSQL; SQLite would take a
        // larger one that the same data then cannot hold on the server.
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            return refuse(QStringLiteral("is beyond the column's range (-2147483648 to 2147483647)"));
        return db::Variant::fromInt64(v);
    }
    case ColumnType::Numeric: {
        static const QRegularExpression number(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?$"));
        if (!number.match(text).hasMatch())
            return refuse(notA);
        // SQLite keeps amounts as doubles: 1e400 would be stored as
        // infinity, a value no report can show or sum.
        if (!std::isfinite(text.toDouble()))
            return refuse(QStringLiteral("is beyond the range of a number"));
        return db::Variant::fromUString(text);
    }
    case ColumnType::Timestamp: {
        const auto ts = HostTimestamp::parse(text);
        if (!ts)
            return refuse(notA);
        return db::Variant::fromUString(ts->toString());
    }
    case ColumnType::Blob: {
        static const QRegularExpression hex(QStringLiteral("^([0-9A-Fa-f]{2})*$"));
        if (!hex.match(text).hasMatch())
            return refuse(notA);
        return db::Variant::fromBlob(QByteArray::fromHex(text.toLatin1()));
    }
    case ColumnType::Text:
        break;
    }
    return db::Variant::fromUString(text);
}

QString csvTypeDescription(ColumnType type)
{
    switch (type) {
    case ColumnType::Integer:
        return QStringLiteral("whole number");
    case ColumnType::Numeric:
        return QStringLiteral("number");
    case ColumnType::Timestamp:
        return QStringLiteral("date (YYYY-MM-DD HH:MM:SS)");
    case ColumnType::Blob:
        return QStringLiteral("hexadecimal");
    case ColumnType::Text:
        break;
    }
    return QStringLiteral("text");
}

}  // namespace hostdb
