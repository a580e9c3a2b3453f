// Writes every table of the host database to a folder, one file per table
// named <table>.csv with the column names as header (format: CsvValues.h,
// CsvWriter.h).  This is also how a user's own ERP data comes in: the
// importer reads the same files.
#pragma once

#include <QString>

class QIODevice;

namespace db {
class Driver;
}

namespace hostdb {

struct Table;

class CsvExporter {
public:
    explicit CsvExporter(db::Driver &driver) : driver_(driver) {}
    // Creates the folder when needed; throws std::runtime_error when a file
    // cannot be written and db::Error on a database error.  The folder's
    // files are replaced only when every table has been written.
    void exportTo(const QString &directory);

private:
    void writeTable(const Table &table, QIODevice &file);
    db::Driver &driver_;
};

}  // namespace hostdb
