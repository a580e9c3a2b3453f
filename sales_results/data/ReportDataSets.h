// The data sets of one report form: one query per data set of the catalog,
// each loaded with its statement on the shared connection "Data_Base".
// They live as long as the form and stay open between runs; every open
// re-executes the statement (AbreConsulta).
#pragma once

#include "platform/db/Variant.h"
#include "sales_results/data/DataSetCatalog.h"

#include <QDate>

#include <map>
#include <memory>

namespace db {
class Query;
}

namespace sales_results {

struct ReportFilter;
struct SalesTotals;

class ReportDataSets {
public:
    ReportDataSets();
    ~ReportDataSets();
    ReportDataSets(const ReportDataSets &) = delete;
    ReportDataSets &operator=(const ReportDataSets &) = delete;

    db::Query &query(DataSetId id);

    // AbreConsulta: closes the data set, sets the shared report parameters
    // from the filter with the period primeiroDia to ultimoDia, and opens it.
    db::Query &abreConsulta(DataSetId id, const ReportFilter &filter, const QDate &primeiroDia,
                            const QDate &ultimoDia);
    // The same for Q_Total, with the period sales totals it sets the
    // returns against.
    db::Query &abreTotal(const ReportFilter &filter, const SalesTotals &totals);
    // Q_Total without the report: opens Q_Relatorio for the filter's period
    // and sets the totals of its last row, the row the report's summary
    // follows.
    db::Query &abreTotalDoPeriodo(const ReportFilter &filter);
    // Opens a data set that checks one code typed in the panel.
    db::Query &abreCodigo(DataSetId id, const db::Variant &codigo);

private:
    std::map<DataSetId, std::unique_ptr<db::Query>> queries_;
};

}  // namespace sales_results
