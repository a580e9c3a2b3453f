// Loads a folder of <table>.csv files (as CsvExporter writes them) into the
// host database, all or nothing: in one transaction every table is emptied
// and the files present are loaded; a table without a file stays empty.
// A file that is not a table, an unknown column, a field that is not a
// value of its column's type or a record with the wrong number of fields
// stops the import with the file, line and column named, and the
// transaction is rolled back.
#pragma once

#include <QString>

#include <stdexcept>

namespace db {
class Driver;
}

namespace hostdb {

class CsvImportError : public std::runtime_error {
public:
    explicit CsvImportError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

class CsvImporter {
public:
    explicit CsvImporter(db::Driver &driver) : driver_(driver) {}
    // Returns the number of rows loaded.  Throws CsvImportError for bad
    // files and db::Error for what the database refuses (then prefixed
    // with the file name); nothing is loaded in either case.
    int64_t importFrom(const QString &directory);

private:
    int64_t loadFile(const QString &path);
    db::Driver &driver_;
};

}  // namespace hostdb
