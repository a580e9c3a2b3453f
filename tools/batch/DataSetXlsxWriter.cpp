// XLSX output of the batch command.
#include "tools/batch/DataSetXlsxWriter.h"

#include "forms/QuerySheetWriter.h"
#include "platform/xls/Workbook.h"

// save() runs only once QuerySheetWriter has read the query to its end; the returned count comes
// from that writer.
int64_t DataSetXlsxWriter::write(db::Query &query)
{
    xls::Workbook book;
    book.setFileName(fileName_);
    book.sheet(0).setName(sheetName_);
    const int64_t rows = QuerySheetWriter(book.sheet(0), QuerySheetWriter::Widths::Fitted).write(query);
    book.save();
    return rows;
}
