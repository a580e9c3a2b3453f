// Validation happens while rows stream into the batches; the surrounding
// transaction (which also installs the schema) is what makes a late error
// leave nothing behind.
#include "hostdb/CsvImporter.h"

#include "hostdb/BatchInserter.h"
#include "hostdb/Catalog.h"
#include "hostdb/CsvReader.h"
#include "hostdb/CsvValues.h"
#include "hostdb/Schema.h"

#include "platform/db/Driver.h"
#include "platform/db/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace hostdb {

// Everything that can be checked without touching the database is checked before the transaction
// opens. That covers a missing folder, a file that names no table and, unless missing data is
// allowed, a table with no file. Errors found here leave the database as it was.
int64_t CsvImporter::importFrom(const QString &directory)
{
    const QDir dir(directory);
    if (!dir.exists())
        throw CsvImportError(QStringLiteral("%1: folder not found").arg(directory));
    // The list holds regular files matching *.csv, sorted by name, so tables load in the
    // alphabetical order of their file names.
    const QStringList files = dir.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    // The table name is the file name without its last suffix: "cliente.csv" gives "cliente" and
    // "a.b.csv" gives "a.b". loadFile relies on this check having found a table for every file.
    for (const QString &file : files)
        if (!findTable(QFileInfo(file).completeBaseName()))
            throw CsvImportError(QStringLiteral("%1: no table named '%2'").arg(file, QFileInfo(file).completeBaseName()));
    if (!allowMissing_) {
        QStringList missing;
        // Matching ignores case, so "Cliente.csv" counts as the file of table cliente. For
        // example, 3 of 40 files missing gives "<dir>: 3 of the 40 table files missing: a.csv,
        // b.csv, c.csv".
        for (const Table &table : tables())
            if (!files.contains(table.name + QStringLiteral(".csv"), Qt::CaseInsensitive))
                missing << table.name + QStringLiteral(".csv");
        if (!missing.isEmpty())
            throw CsvImportError(QStringLiteral("%1: %2 of the %3 table files missing: %4")
                                     .arg(directory)
                                     .arg(missing.size())
                                     .arg(tables().size())
                                     .arg(missing.join(QStringLiteral(", "))),
                                 CsvImportError::Kind::Missing);
    }

    int64_t rows = 0;
    // Schema install, emptying and every load share one transaction. Any table without a file
    // therefore ends up empty rather than keeping old rows.
    driver_.begin();
    try {
        installSchema(driver_);
        emptyTables(driver_);
        for (const QString &file : files)
            rows += loadFile(dir.filePath(file));
        driver_.commit();
    } catch (...) {
        driver_.rollback();
        throw;
    }
    // Statistics are refreshed only after a successful commit. The return value is the sum of the
    // rows each file reported.
    refreshPlannerStatistics(driver_);
    return rows;
}

int64_t CsvImporter::loadFile(const QString &path)
{
    const QString fileName = QFileInfo(path).fileName();
    // The dereference depends on importFrom having already refused any file whose name is not a
    // table.
    const Table &table = *findTable(QFileInfo(path).completeBaseName());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CsvImportError(QStringLiteral("%1: %2").arg(fileName, file.errorString()));

    // The try block turns reader syntax errors and database errors into errors that carry this
    // file's name.
    try {
        CsvReader reader(file);
        CsvRecord header;
        // A file with no record at all, not even a header, is refused.
        if (!reader.next(header))
            throw CsvImportError(QStringLiteral("%1: line 1: header with the column names expected").arg(fileName));

        // Position in the catalog row of each field of the file.
        std::vector<size_t> target;
        // target[i] becomes the catalog index of file field i. A header of "nome,codigo" against
        // columns (codigo, nome) gives target {1, 0}. An empty unquoted header field is null,
        // becomes an empty name and fails as an unknown column.
        for (const auto &field : header.fields) {
            const QString name = field.value_or(QString()).trimmed();
            size_t found = table.columns.size();
            for (size_t i = 0; i < table.columns.size(); ++i)
                if (table.columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
                    found = i;
            if (found == table.columns.size())
                throw CsvImportError(
                    QStringLiteral("%1: line %2: unknown column '%3'").arg(fileName).arg(header.line).arg(name));
            // The same column named twice, in any letter case, is refused, so each catalog slot is
            // filled by at most one field.
            if (std::find(target.begin(), target.end(), found) != target.end())
                throw CsvImportError(
                    QStringLiteral("%1: line %2: column '%3' appears twice").arg(fileName).arg(header.line).arg(name));
            target.push_back(found);
        }
        // A key left out would not be null: SQLite numbers the rows of an
        // integer key itself, and the companies would be renumbered.
        std::vector<bool> isKey(table.columns.size(), false);
        QStringList missingKeys, missingColumns;
        for (size_t i = 0; i < table.columns.size(); ++i) {
            // Primary-key membership is decided by name, ignoring case, the same way the header
            // was matched.
            isKey[i] = table.primaryKey.contains(table.columns[i].name, Qt::CaseInsensitive);
            if (std::find(target.begin(), target.end(), i) != target.end())
                continue;
            (isKey[i] ? missingKeys : missingColumns) << table.columns[i].name;
        }
        if (!missingKeys.isEmpty())
            throw CsvImportError(QStringLiteral("%1: line %2: key column '%3' missing")
                                     .arg(fileName)
                                     .arg(header.line)
                                     .arg(missingKeys.join(QStringLiteral("', '"))));
        // Missing key columns are refused whatever allowMissing_ says. Other missing columns stay
        // null only when it is set, because each row starts all null.
        if (!missingColumns.isEmpty() && !allowMissing_)
            throw CsvImportError(QStringLiteral("%1: line %2: column '%3' missing")
                                     .arg(fileName)
                                     .arg(header.line)
                                     .arg(missingColumns.join(QStringLiteral("', '"))),
                                 CsvImportError::Kind::Missing);

        BatchInserter inserter(driver_, table);
        CsvRecord record;
        QString why;
        while (reader.next(record)) {
            // Every record must have exactly as many fields as the header, quoted line breaks
            // included.
            if (record.fields.size() != target.size())
                throw CsvImportError(QStringLiteral("%1: line %2: %3 fields where the header has %4")
                                         .arg(fileName)
                                         .arg(record.line)
                                         .arg(record.fields.size())
                                         .arg(target.size()));
            std::vector<db::Variant> row(table.columns.size(), db::Variant::null());
            for (size_t i = 0; i < target.size(); ++i) {
                const Column &column = table.columns[target[i]];
                // An empty unquoted field is null: it is refused in a key column and left null
                // elsewhere. A quoted empty field ("") is non-null text and goes through
                // parseCsvValue, where a number column refuses it.
                if (!record.fields[i]) {
                    if (isKey[target[i]])
                        throw CsvImportError(QStringLiteral("%1: line %2, column '%3': a key column cannot be empty")
                                                 .arg(fileName)
                                                 .arg(record.line)
                                                 .arg(column.name));
                    continue;
                }
                auto value = parseCsvValue(column.type, *record.fields[i], &why);
                if (!value)
                    throw CsvImportError(QStringLiteral("%1: line %2, column '%3': '%4' %5")
                                             .arg(fileName)
                                             .arg(record.line)
                                             .arg(column.name, *record.fields[i], why));
                row[target[i]] = std::move(*value);
            }
            inserter.add(std::move(row));
        }
        // finish() writes the rows still held in the last batch before rowsWritten() is read.
        inserter.finish();
        return inserter.rowsWritten();
    } catch (const CsvSyntaxError &e) {
        // A syntax error carries the line where the reader found it, which for a multi-line quoted
        // field can be later than where the record started.
        throw CsvImportError(QStringLiteral("%1: line %2: %3").arg(fileName).arg(e.line()).arg(e.message()));
    } catch (const db::Error &e) {
        // The database error is rethrown with the file name attached, as CsvImporter.h describes.
        throw db::Error(fileName, e);
    }
}

}  // namespace hostdb
