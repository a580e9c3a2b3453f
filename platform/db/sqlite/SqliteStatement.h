// One prepared SQLite statement.  execute() steps to the first row so that
// the columns' kinds are known before the caller fetches: a column without a
// declared type takes the kind of its first value.  Text is a date only in a
// column declared DATE/TIME or named by setDateColumns(); what the text
// looks like never decides, so a code "2024-01-05" stays text.
#pragma once

#include "platform/db/Driver.h"

struct sqlite3_stmt;

namespace db::sqlite {

class SqliteDriver;

class SqliteStatement : public Statement {
public:
    SqliteStatement(SqliteDriver &driver, sqlite3_stmt *stmt);
    ~SqliteStatement() override;
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    void bind(int index, const Variant &value) override;
    void execute() override;
    const std::vector<ColumnInfo> &columns() const override { return columns_; }
    bool fetch(std::vector<Variant> &row) override;
    int64_t rowsAffected() const override { return rowsAffected_; }
    void setDateColumns(const QStringList &names) override { dateNames_ = names; }
    void setDecimalColumns(const QStringList &names) override { decimalNames_ = names; }

private:
    bool step();  // true on a row, false when done; throws on error
    void describeColumns();
    Variant value(int column) const;

    SqliteDriver &driver_;
    sqlite3_stmt *stmt_;
    std::vector<ColumnInfo> columns_;
    std::vector<bool> dateColumn_;  // declared DATE/TIME or named a date: text is read as a date
    QStringList dateNames_;         // computed date columns (setDateColumns)
    std::vector<bool> decimalColumn_;  // named an exact figure: decimal text is a number
    QStringList decimalNames_;      // setDecimalColumns
    bool pending_ = false;          // a stepped row not yet fetched
    bool done_ = true;
    bool stepped_ = false;          // run since the last reset: binding must reset first
    int64_t rowsAffected_ = 0;
};

}  // namespace db::sqlite
