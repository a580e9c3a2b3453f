// The "Screen" output of the sales-results form: the chosen report goes to
// the preview window, which the form opens modally and releases when the
// user closes it (also when the preview ends with an error).
#pragma once

#include "sales_results/run/ReportOutput.h"

class QObject;
class TF_Print_Form5;

namespace sales_results {

class PreviewOutput : public ReportOutput {
public:
    // Does not take ownership; the form outlives the output.  sender: the
    // toolbar button that started the run.
    PreviewOutput(TF_Print_Form5 &form, QObject *sender) : form_(form), sender_(sender) {}

    void produce(report::Report &chosen) override;

private:
    TF_Print_Form5 &form_;
    QObject *sender_;
};

}  // namespace sales_results
