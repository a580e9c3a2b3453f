// CSV output of the batch command.
#include "tools/batch/DataSetCsvWriter.h"

#include "hostdb/CsvValues.h"
#include "hostdb/CsvWriter.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <cmath>

namespace {

// A figure as a person reads it: 13 significant digits in fixed notation,
// trailing zeros dropped.  Sums of many doubles on SQLite carry binary noise
// in their last digits (8860852.170000007); 13 digits keep every cent of
// amounts below a hundred billion and show the figure PostgreSQL's exact
// decimals give.
QString figureText(double v)
{
    if (v == 0 || !std::isfinite(v))
        return QString::number(v == 0 ? 0.0 : v);
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    const int decimals = std::clamp(12 - magnitude, 0, 12);
    QString text = QString::number(v, 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

hostdb::CsvField fieldText(const db::Variant &v)
{
    if (v.isNullOrEmpty())
        return std::nullopt;
    switch (v.type()) {
    case db::VarType::Date:
        return hostdb::formatCsvValue(hostdb::ColumnType::Timestamp, v);
    case db::VarType::Single:
    case db::VarType::Double:
    case db::VarType::Currency:
        return figureText(v.toDouble());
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
