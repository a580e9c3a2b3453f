// What the layouts' event handlers share while a report is produced: the
// form's data sets (the handlers reopen the returns data sets and Q_Total),
// the filter of the current run (the captions and parameters they need), the
// billing day for which the day's returns were last opened, and which logos
// have been fetched.  One context lives with the layouts, as long as the form.
#pragma once

#include "sales_results/data/DataSetCatalog.h"
#include "sales_results/layouts/PageFrame.h"

#include <QDate>
#include <QSet>

#include <map>
#include <memory>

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

    // The steps every layout's report handler shares: the logo (fetched at
    // most once in the life of the form for each logo frame), the head-office
    // caption and the currency caption.
    void prepareFrame(report::Report &report, const FrameNames &names);
    // The sales/transfer marks from the run's operations.
    void setSalesTransferMarks(report::Report &report, const FrameNames &names) const;
    // Shows the reason group's header and footer exactly when returns are
    // broken down by reason.
    void setReasonBreak(report::Report &report, const QString &reasonGroup) const;

    // The captions as the report header prints them (exposed for the tests
    // of their exact blanks).
    QString matrizCaption() const;
    QString moedaCaption() const;  // "Moeda:" or "Moeda Convertida:"
    QString moedaValor() const;

private:
    ReportDataSets &dataSets_;
    std::map<DataSetId, std::unique_ptr<report::DataPipeline>> pipelines_;
    const ReportFilter *filter_ = nullptr;
    QSet<QString> logosLoaded_;
};

}  // namespace sales_results
