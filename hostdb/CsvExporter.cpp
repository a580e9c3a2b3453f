// Streams each table's rows from the driver straight into its file.
#include "hostdb/CsvExporter.h"

#include "hostdb/Catalog.h"
#include "hostdb/CsvValues.h"
#include "hostdb/CsvWriter.h"
#include "hostdb/Schema.h"

#include "platform/db/Driver.h"

#include <QDir>
#include <QSaveFile>

#include <stdexcept>

namespace hostdb {

void CsvExporter::exportTo(const QString &directory)
{
    if (!QDir().mkpath(directory))
        throw std::runtime_error(QStringLiteral("cannot create folder %1").arg(directory).toStdString());
    for (const auto &table : tables()) {
        const QString path = QDir(directory).filePath(table.name + QStringLiteral(".csv"));
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
        CsvWriter writer(file);
        std::vector<CsvField> fields;
        for (const auto &name : table.columnNames())
            fields.emplace_back(name);
        writer.writeRecord(fields);

        // Rows in key order (all columns without a key, nulls first on
        // both engines), so that two exports of the same data compare equal.
        const QStringList columns = table.columnNames();
        QStringList order = table.primaryKey.isEmpty() ? columns : table.primaryKey;
        for (auto &c : order)
            c += QStringLiteral(" NULLS FIRST");
        auto statement = driver_.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                             .arg(columns.join(QStringLiteral(", ")), qualifiedName(driver_, table),
                                                  order.join(QStringLiteral(", "))));
        statement->execute();
        std::vector<db::Variant> row;
        while (statement->fetch(row)) {
            fields.clear();
            for (size_t i = 0; i < row.size(); ++i)
                fields.push_back(formatCsvValue(table.columns[i].type, row[i]));
            writer.writeRecord(fields);
        }
        if (!file.commit())
            throw std::runtime_error(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
    }
}

}  // namespace hostdb
