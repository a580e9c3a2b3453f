// The report layouts of one sales-results form, built once with it and
// reused by every run: each run sets their header texts and the currency
// column, and their handlers read the run's filter through the context.
#pragma once

#include "sales_results/layouts/LayoutContext.h"
#include "sales_results/layouts/LayoutId.h"

#include <map>
#include <memory>

namespace report {
class Report;
}

namespace sales_results {

struct HeaderTexts;

class ReportLayouts {
public:
    // Does not take ownership of the data sets, which must outlive it.
    explicit ReportLayouts(ReportDataSets &dataSets);
    ~ReportLayouts();
    ReportLayouts(const ReportLayouts &) = delete;
    ReportLayouts &operator=(const ReportLayouts &) = delete;

    report::Report &report(LayoutId id);
    LayoutContext &context() { return context_; }

    // The companies, product-line and price-table texts of every header.
    void setHeaderTexts(const HeaderTexts &texts);
    // Price table or currency in the currency column of every table.
    void setPriceTableColumn(bool showPriceTable);

private:
    LayoutContext context_;
    std::map<LayoutId, std::unique_ptr<report::Report>> reports_;
};

}  // namespace sales_results
