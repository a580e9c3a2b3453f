// Writes the rows of an open data set as CSV: a header of the column names,
// then one record per row as the query streams it (nothing is collected).
// Numbers are written as the shortest decimal that reads back the same,
// dates as YYYY-MM-DD HH:MM:SS, a null as an empty field.
#pragma once

#include <QIODevice>

#include <cstdint>

namespace db {
class Query;
}

class DataSetCsvWriter {
public:
    explicit DataSetCsvWriter(QIODevice &out) : out_(out) {}
    // Reads the query to its end; returns the number of rows written.
    int64_t write(db::Query &query);

private:
    QIODevice &out_;
};
