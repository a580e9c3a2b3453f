// CSV output of the batch command.
#include "tools/batch/DataSetCsvWriter.h"

#include "hostdb/CsvValues.h"
#include "hostdb/CsvWriter.h"
#include "platform/db/Query.h"

namespace {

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
        return hostdb::shortestDecimal(v.toDouble());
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
