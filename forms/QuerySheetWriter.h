// Writes the rows of a query into a worksheet: a header row of the fields'
// display names, then one row per record, every cell by the kind of its
// field's value as the database gives it:
//
//   integers          number, format "0", so that a long code is not shown
//                     in exponent form (a 64-bit one beyond 2^53, which a
//                     number cell cannot hold exactly, as its digits)
//   floating point    number, General (the shortest text that shows it)
//   date, date-time   date, "dd/mm/yyyy", or "dd/mm/yyyy hh:mm:ss" when it
//                     has a time of day
//   anything else     text: the field's display text (codes and tax
//                     numbers keep their leading zeros: a text field is
//                     never turned into a number)
//   null              an empty cell, whatever the kind
//
// The column widths follow one of two rules: fitted to the longest text of
// the column (header included), or the rule of exportar_excel, which only
// grows a column: to the header's length plus 3 and to any longer value's
// plus 5.  Every export of the forms and the batch command writes its
// cells here, so a figure reads the same in every workbook.
#pragma once

#include <cstdint>

namespace db {
class Field;
class Query;
}  // namespace db
namespace xls {
class Worksheet;
}

class QuerySheetWriter {
public:
    enum class Widths { Fitted, GrowOnly };

    // columns: only the first `columns` fields; 0 (or more than there are)
    // for all.  Does not take ownership of the sheet.
    QuerySheetWriter(xls::Worksheet &sheet, Widths widths, int columns = 0)
        : sheet_(sheet), widths_(widths), columns_(columns) {}

    // From the query's first record to its last (a streaming query that has
    // moved on is opened again); returns the number of records written.
    // The query is left after its last record.
    int64_t write(db::Query &query);

    // The cell of one field's current value; returns the length of the text
    // the cell shows (0 for an empty cell).
    static int writeCell(xls::Worksheet &sheet, int row, int col, const db::Field &field);

private:
    xls::Worksheet &sheet_;
    Widths widths_;
    int columns_;
};
