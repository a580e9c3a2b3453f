// The table of the sales-results data sets; see DataSetCatalog.h.
#include "sales_results/data/DataSetCatalog.h"

#include <stdexcept>

namespace sales_results {

// Built on the first call and kept for the rest of the program, so the references and pointers
// that dataSetEntry and findDataSet return stay valid.
const std::vector<DataSetEntry> &dataSetCatalog()
{
    using P = DataSetParameters;
    // Each row gives, in DataSetEntry's field order: the id, the statement name, the parameter
    // kind, the data set opened first, the code parameter (set only on Code rows) and whether a
    // layout streams it. Only Total depends on another data set.
    static const std::vector<DataSetEntry> catalog = {
        {DataSetId::Relatorio, "Q_Relatorio", P::Shared, std::nullopt, nullptr, true},
        {DataSetId::RelatorioSintetico, "Q_RelatorioSintetico", P::Shared, std::nullopt, nullptr, true},
        {DataSetId::RelatorioSinteticoCliente, "Q_RelatorioSinteticoCliente", P::Shared, std::nullopt, nullptr, true},
        {DataSetId::RelatorioSomenteResumo, "Q_RelatorioSomenteResumo", P::Shared, std::nullopt, nullptr, true},
        {DataSetId::ResumoFaturamento, "Q_ResumoFaturamento", P::Shared, std::nullopt, nullptr, true},
        {DataSetId::Devolucoes, "Q_Devolucoes", P::Shared, std::nullopt, nullptr, true},
        {DataSetId::DevolucaoSintetico, "Q_DevolucaoSintetico", P::Shared, std::nullopt, nullptr, true},
        {DataSetId::DevolucaoSinteticoCliente, "Q_DevolucaoSinteticoCliente", P::Shared, std::nullopt, nullptr, true},
        // Sets the returns of the period against the sales totals of the
        // analytic data set.
        {DataSetId::Total, "Q_Total", P::SharedAndSales, DataSetId::Relatorio, nullptr, false},
        {DataSetId::Empresa, "Q_Empresa", P::Code, std::nullopt, "codigo_empresa", false},
        {DataSetId::TabelaPreco, "Q_TabelaPreco", P::Code, std::nullopt, "Numero_Tabela", false},
    };
    return catalog;
}

const DataSetEntry &dataSetEntry(DataSetId id)
{
    // A linear search of the table. Every DataSetId enumerator has a row, so the throw below is
    // reached only by a value cast from outside the enumeration.
    for (const DataSetEntry &s : dataSetCatalog())
        if (s.id == id)
            return s;
    throw std::logic_error("data set without a description");
}

const DataSetEntry *findDataSet(const QString &name)
{
    // The name is compared without regard to case, so "q_total" finds Q_Total. The first match in
    // table order is returned.
    for (const DataSetEntry &s : dataSetCatalog())
        if (name.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

}  // namespace sales_results
