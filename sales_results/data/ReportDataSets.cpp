// The form's data sets; see ReportDataSets.h.
#include "sales_results/data/ReportDataSets.h"

#include "platform/db/Query.h"
#include "sales_results/data/DataSets.h"
#include "sales_results/data/ReportParameters.h"
#include "sales_results/data/SalesTotals.h"

#include <stdexcept>

namespace sales_results {

ReportDataSets::ReportDataSets()
{
    // One query per catalog row, keyed by its id, so query() finds every enumerator. A row marked
    // as streaming gets a unidirectional query.
    for (const DataSetEntry &entry : dataSetCatalog()) {
        auto q = std::make_unique<db::Query>();
        loadDataSet(*q, entry.displayName());
        q->setUnidirectional(entry.streams);
        queries_.emplace(entry.id, std::move(q));
    }
}

ReportDataSets::~ReportDataSets() = default;

// map::at throws std::out_of_range for an id that has no query. The constructor fills one for
// every catalog row.
db::Query &ReportDataSets::query(DataSetId id) { return *queries_.at(id); }

db::Query &ReportDataSets::abreConsulta(DataSetId id, const ReportFilter &filter, const QDate &primeiroDia,
                                        const QDate &ultimoDia)
{
    return openDataSet(query(id), filter, primeiroDia, ultimoDia);
}

db::Query &ReportDataSets::abreTotal(const ReportFilter &filter, const SalesTotals &totals)
{
    db::Query &q = query(DataSetId::Total);
    q.close();
    // The period is always the filter's own dates. The _V totals go on after the shared parameters
    // and before the open.
    setReportParameters(q, filter, filter.dataInicial, filter.dataFinal);
    totals.setOn(q);
    q.open();
    return q;
}

db::Query &ReportDataSets::abreTotalDoPeriodo(const ReportFilter &filter)
{
    const DataSetEntry &total = dataSetEntry(DataSetId::Total);
    // The catalog names Relatorio as the data set Total needs first. readLastRow then walks it to
    // its end, so it is left at eof.
    db::Query &vendas = abreConsulta(*total.needsFirst, filter, filter.dataInicial, filter.dataFinal);
    return abreTotal(filter, SalesTotals::readLastRow(vendas));
}

db::Query &ReportDataSets::abreCodigo(DataSetId id, const db::Variant &codigo)
{
    const DataSetEntry &entry = dataSetEntry(id);
    // Only the Code rows, Empresa and TabelaPreco, pass. Any other id is refused before its query
    // is closed.
    if (entry.parameters != DataSetParameters::Code)
        throw std::logic_error("data set without a code parameter");
    db::Query &q = query(id);
    q.close();
    q.paramByName(QLatin1String(entry.codeParameter)).setValue(codigo);
    q.open();
    return q;
}

}  // namespace sales_results
