// What the layouts' event handlers share while a report is produced: the
// form's data sets (the handlers reopen the returns data sets and Q_Total),
// the filter of the current run (the captions and parameters they need), the
// billing day for which the day's returns were last opened, the run's header
// texts, and the company's logo once fetched.  One context lives with the
// layouts, as long as the form.
#pragma once

#include "sales_results/data/DataSetCatalog.h"
#include "sales_results/layouts/PageFrame.h"
#include "sales_results/run/HeaderTexts.h"

#include <QDate>
#include <QImage>

#include <map>
#include <memory>
#include <optional>

namespace report {
class DataPipeline;
class Report;
}

namespace sales_results {

struct ReportFilter;
class ReportDataSets;

class LayoutContext {
public:
    explicit LayoutContext(ReportDataSets &dataSets);
    ~LayoutContext();

    ReportDataSets &dataSets() { return dataSets_; }
    // The pipeline over a data set, made on first use and kept with the
    // context, so every layout that prints the data set reads it alike.
    report::DataPipeline &pipeline(DataSetId id);

    // The filter of the run whose report is produced; does not take
    // ownership.  Throws std::logic_error when no run has set one.
    const ReportFilter &filter() const;
    void setFilter(const ReportFilter *filter) { filter_ = filter; }

    // DataDevolucao: the billing day for which Q_Devolucoes was last opened
    // by a day footer; invalid means none.
    QDate dataDevolucao;

    // The header texts of the current run (HeaderTexts.h), which every
    // layout's report handler places.
    void setHeaderTexts(const HeaderTexts &texts) { headerTexts_ = texts; }
    const HeaderTexts &headerTexts() const { return headerTexts_; }

    // The company's logo for the frames of the next production, fetched
    // once in the life of the form.  The logo never stops a report: a fetch
    // that fails leaves the frames empty, its cause goes to standard error,
    // and the next run asks again (the cause, a lost connection or a locked
    // row, may be gone by then).  The run calls it before it opens the data
    // sets: on PostgreSQL a statement that fails inside the transaction
    // holding a report's cursors would end the production with it.
    void fetchLogo();

    // The steps every layout's report handler shares: the logo fetched by
    // the run into the frame (empty when there is none), the head-office
    // caption and the currency caption and value.
    void prepareFrame(report::Report &report, const FrameNames &names);
    // The sales/transfer marks from the run's operations.
    void setSalesTransferMarks(report::Report &report, const FrameNames &names) const;
    // Shows the reason group's header and footer exactly when returns are
    // broken down by reason.
    void setReasonBreak(report::Report &report, const QString &reasonGroup) const;

private:
    ReportDataSets &dataSets_;
    std::map<DataSetId, std::unique_ptr<report::DataPipeline>> pipelines_;
    const ReportFilter *filter_ = nullptr;
    HeaderTexts headerTexts_;
    // None until a fetch succeeds; then the logo, or a null image when the
    // company has none.
    std::optional<QImage> logo_;
};

}  // namespace sales_results
