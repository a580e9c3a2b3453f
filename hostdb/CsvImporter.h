// Loads a folder of <table>.csv files (as CsvExporter writes them) into the
// host database, all or nothing: in one transaction the schema is made
// complete, every table is emptied and every file is loaded.
//
// A load is a copy of the user's ERP data, so nothing may go missing on the
// way: every table needs its file and every file every column of its table,
// unless the caller allows missing ones (then a table without a file stays
// empty and a missing column is null).  Key columns are always required and
// never empty.  A file that is not a table, an unknown column, a field that
// is not a value its column can hold (text that is not UTF-8, a number that
// is not finite, a whole number beyond 32 bits), a NUL character or a record
// with the wrong number of fields stops the import with the file, line and
// column named, and the transaction is rolled back.
#pragma once

#include <QString>

#include <stdexcept>

namespace db {
class Driver;
}

namespace hostdb {

class CsvImportError : public std::runtime_error {
public:
    enum class Kind {
        BadFile,  // a file, record or field the import cannot take
        Missing,  // a table or column without data, which the caller may allow
    };
    explicit CsvImportError(const QString &message, Kind kind = Kind::BadFile)
        : std::runtime_error(message.toStdString()), message_(message), kind_(kind)
    {
    }
    QString message() const { return message_; }
    Kind kind() const { return kind_; }

private:
    QString message_;
    Kind kind_;
};

class CsvImporter {
public:
    explicit CsvImporter(db::Driver &driver) : driver_(driver) {}
    // Tables without a file and non-key columns missing from a file are
    // loaded empty (null) instead of refused.
    void setAllowMissing(bool allow) { allowMissing_ = allow; }

    // Returns the number of rows loaded.  Throws CsvImportError for bad or
    // incomplete files and db::Error for what the database refuses (then
    // prefixed with the file name); nothing is changed in either case.
    int64_t importFrom(const QString &directory);

private:
    int64_t loadFile(const QString &path);
    db::Driver &driver_;
    bool allowMissing_ = false;
};

}  // namespace hostdb
