// CSV output of the batch command.
#include "tools/batch/DataSetCsvWriter.h"

#include "hostdb/CsvValues.h"
#include "hostdb/CsvWriter.h"
#include "platform/db/Query.h"

#include <charconv>


namespace {

// A figure with every digit it has, so that two files can be compared
// exactly: an exact decimal (PostgreSQL's numeric) as its own digits, a
// double as the shortest text that reads back as the same double.  A
// double's binary noise (8860852.170000007) is part of its value and shows.
QString figureText(const db::Variant &v)
{
    if (!v.decimalText().isEmpty())
        return QString::fromLatin1(v.decimalText());
    return QString::fromLatin1(db::shortestDecimalText(v.toDouble()));
}

hostdb::CsvField fieldText(const db::Variant &v)
{
    if (v.isNullOrEmpty())
        return std::nullopt;
    switch (v.type()) {
    case db::VarType::Date:
        return hostdb::formatCsvValue(hostdb::ColumnType::Timestamp, v);
    case db::VarType::Single: {
        // A 32-bit float prints with its own precision.
        char buf[64];
        const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v.toDouble()), std::chars_format::fixed);
        return QString::fromLatin1(buf, res.ptr - buf);
    }
    case db::VarType::Double:
    case db::VarType::Currency:
        return figureText(v);
    default:
        if (v.isNumeric())
            return QString::number(v.toInt64());
        return v.toText();
    }
}

}  // namespace

int64_t DataSetCsvWriter::write(db::Query &query)
{
    hostdb::CsvWriter csv(out_);
    std::vector<hostdb::CsvField> fields;
    for (const QString &name : query.fieldNames())
        fields.emplace_back(name.toUpper());
    csv.writeRecord(fields);
    int64_t rows = 0;
    for (; !query.eof(); query.next()) {
        fields.clear();
        for (int i = 0; i < query.fieldCount(); ++i)
            fields.push_back(fieldText(query.field(i).value()));
        csv.writeRecord(fields);
        ++rows;
    }
    return rows;
}
