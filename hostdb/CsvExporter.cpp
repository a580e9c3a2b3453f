// Streams each table's rows from the driver straight into its file.
#include "hostdb/CsvExporter.h"

#include "hostdb/Catalog.h"
#include "hostdb/CsvValues.h"
#include "hostdb/CsvWriter.h"
#include "hostdb/Schema.h"

#include "platform/db/Driver.h"

#include <QDir>
#include <QSaveFile>

#include <memory>
#include <stdexcept>
#include <vector>

namespace hostdb {

void CsvExporter::exportTo(const QString &directory)
{
    if (!QDir().mkpath(directory))
        throw std::runtime_error(QStringLiteral("cannot create folder %1").arg(directory).toStdString());
    // Every table is written beside its file first; the files are replaced
    // only once all are complete, so a failed export (a full disk, a
    // database error) leaves the previous export whole rather than half
    // old and half new.  The unreplaced temporary files go with the objects.
    std::vector<std::unique_ptr<QSaveFile>> written;
    for (const auto &table : tables()) {
        const QString path = QDir(directory).filePath(table.name + QStringLiteral(".csv"));
        auto file = std::make_unique<QSaveFile>(path);
        if (!file->open(QIODevice::WriteOnly))
            throw std::runtime_error(QStringLiteral("%1: %2").arg(path, file->errorString()).toStdString());
        try {
            writeTable(table, *file);
        } catch (const CsvWriteError &e) {
            throw std::runtime_error(QStringLiteral("%1: %2").arg(path, QString::fromUtf8(e.what())).toStdString());
        }
        // The last rows still sit in the file's buffer, and a write that
        // fails as it is flushed does not make commit() fail.
        if (!file->flush() || file->error() != QFileDevice::NoError)
            throw std::runtime_error(QStringLiteral("%1: %2").arg(path, file->errorString()).toStdString());
        written.push_back(std::move(file));
    }
    for (auto &file : written)
        if (!file->commit())
            throw std::runtime_error(QStringLiteral("%1: %2").arg(file->fileName(), file->errorString()).toStdString());
}

void CsvExporter::writeTable(const Table &table, QIODevice &file)
{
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
}

}  // namespace hostdb
