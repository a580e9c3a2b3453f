// Writes the rows of an open data set as an XLSX workbook: one sheet named
// after the data set, a header of the column names, one row per record with
// the cells the form's export writes (numbers as numbers, dates as dates,
// text as text, nulls empty) and fitted columns.  Rows stream from the query
// into the file; the file is replaced only by a whole workbook.
#pragma once

#include <QString>

#include <cstdint>

namespace db {
class Query;
}

class DataSetXlsxWriter {
public:
    // sheetName: the data set's name, as the sheet's.
    DataSetXlsxWriter(const QString &fileName, const QString &sheetName) : fileName_(fileName), sheetName_(sheetName) {}
    // Reads the query to its end; returns the number of rows written.
    // Throws xls::Error when the file cannot be written.
    int64_t write(db::Query &query);

private:
    QString fileName_;
    QString sheetName_;
};
