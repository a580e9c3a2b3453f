// The run's output devices; see ReportOutput.h.
#include "sales_results/run/ReportOutput.h"

#include "forms/TF_Preview.h"
#include "platform/report/Report.h"
#include "platform/ui/Application.h"

#include <memory>

namespace sales_results {

void PreviewOutput::produce(report::Report &chosen)
{
    chosen.deviceType = QStringLiteral("Screen");
    // "Imprime" in the preview prints through the print dialog, also after
    // an export of the same report switched it off.
    chosen.showPrintDialog = true;
    std::unique_ptr<TF_Preview> preview(
        ui::Form::create<TF_Preview>(owner_ ? owner_ : ui::Application::instance().ownerWindow()));
    preview->Execute(chosen);
}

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
    chosen.showPrintDialog = false;
    chosen.print(observer_);
    pages_ = chosen.pageCount();
}

}  // namespace sales_results
