// The report layouts of one sales-results form, each built the first time a
// run asks for it and reused by every later run: each run sets their header
// texts and the currency column, and their handlers read the run's filter
// through the context.  A run that only opens a data set (the batch
// command's CSV) builds none of them.
#pragma once

#include "sales_results/layouts/LayoutContext.h"
#include "sales_results/layouts/LayoutId.h"
#include "sales_results/run/ListFilters.h"

#include <map>
#include <memory>
#include <optional>

namespace report {
class Report;
}

namespace sales_results {

class ReportLayouts {
public:
    // Does not take ownership of the data sets, which must outlive it.
    explicit ReportLayouts(ReportDataSets &dataSets);
    ~ReportLayouts();
    ReportLayouts(const ReportLayouts &) = delete;
    ReportLayouts &operator=(const ReportLayouts &) = delete;

    // Built on first use, with the header texts and currency column of the
    // last run already in it.
    report::Report &report(LayoutId id);
    LayoutContext &context() { return context_; }

    // The texts of every header (companies, product lines, price tables,
    // head office, currency).
    void setHeaderTexts(const HeaderTexts &texts);
    // Price table or currency in the currency column of every table.
    void setPriceTableColumn(bool showPriceTable);
    // How fresh the data is, under the title of every header; empty where
    // the data is current.
    void setDadosAte(const QString &caption);

private:
    void applyHeaderTexts(report::Report &r) const;
    void applyDadosAte(report::Report &r) const;

    LayoutContext context_;
    // What the last run set, for the layouts built after it.
    std::optional<HeaderTexts> headerTexts_;
    std::optional<bool> showPriceTable_;
    QString dadosAte_;
    std::map<LayoutId, std::unique_ptr<report::Report>> reports_;
};

}  // namespace sales_results
