// The report run: what happens when the user asks for the sales-results
// report, from the filter to the printed pages.
//
//   filter checks -> list table and flags -> header texts -> currency column
//   -> the chosen option's data sets -> fallback to the returns layout
//   -> output device
//
// The form, the batch command, the benchmarks and the tests all run the
// report through here; messages reach the user through RunMessages, so the
// same inputs give the same refusals in the same order everywhere.
#pragma once

#include "sales_results/data/DataSetCatalog.h"
#include "sales_results/data/ReportParameters.h"
#include "sales_results/layouts/LayoutId.h"

#include <optional>

namespace report {
class Report;
}

namespace sales_results {

class ReportDataSets;
class ReportLayouts;
class ReportOutput;
class RunMessages;

// What each option of the panel prints and opens.
struct ReportOption {
    OpcaoRelatorio opcao;
    LayoutId vendas;                       // the sales layout
    DataSetId dataSetVendas;               // the sales data set
    std::optional<DataSetId> alemDisso;    // opened too when there are sales
    std::optional<LayoutId> devolucoes;    // printed instead when there are no sales
    std::optional<DataSetId> dataSetDevolucoes;
};
const ReportOption &reportOption(OpcaoRelatorio opcao);

class ReportRun {
public:
    // Does not take ownership; all three must outlive the run.
    ReportRun(ReportDataSets &dataSets, ReportLayouts &layouts, RunMessages &messages);

    // The checks, the list table, the header texts and the currency column,
    // the company's logo (LayoutContext::fetchLogo), then the option's data
    // sets: returns the layout to produce, its data sets open.  Throws
    // RunRefused after its message; database errors propagate (a failing
    // logo only leaves the frame empty).  The run keeps its own copy of the
    // filter, which the layouts' handlers read while the report is produced.
    report::Report &prepare(const ReportFilter &filter, const ReportLists &lists);
    // prepare(), then the chosen report to the output.
    void execute(const ReportFilter &filter, const ReportLists &lists, ReportOutput &output);

    // Up to the data sets: checks, list table and flags, header texts and
    // the currency column.  For callers that open one data set themselves.
    const ReportFilter &prepareFilters(const ReportFilter &filter, const ReportLists &lists);

    // The filter of the last run, as the checks completed it.
    const ReportFilter &filter() const { return filter_; }
    // The data set whose rows the report of the last prepare() prints: the
    // option's sales data set, or its returns data set when the run fell
    // back to the returns layout.
    DataSetId chosenDataSet() const { return chosenDataSet_; }

private:
    ReportDataSets &dataSets_;
    ReportLayouts &layouts_;
    RunMessages &messages_;
    ReportFilter filter_;
    DataSetId chosenDataSet_ = DataSetId::Relatorio;
};

}  // namespace sales_results
