// The run's output devices; see ReportOutput.h.
#include "sales_results/run/ReportOutput.h"

#include "platform/report/Report.h"

namespace sales_results {

void PrinterOutput::produce(report::Report &chosen)
{
    chosen.deviceType = QStringLiteral("Printer");
    chosen.showPrintDialog = true;
    chosen.print();
}

void PdfFileOutput::produce(report::Report &chosen)
{
    chosen.deviceType = QStringLiteral("PDFFile");
    chosen.textFileName = fileName_;
    chosen.print();
    pages_ = chosen.pageCount();
}

}  // namespace sales_results
