// The preview output; see PreviewOutput.h.
#include "sales_results/form/PreviewOutput.h"

#include "forms/TF_Print_Form5.h"
#include "platform/report/Report.h"

namespace sales_results {

void PreviewOutput::produce(report::Report &chosen)
{
    // The chosen report, whichever it is: a report printed before keeps the
    // printer as its device until it is set back here.
    chosen.deviceType = QStringLiteral("Screen");
    form_.Preview(sender_, chosen);
}

}  // namespace sales_results
