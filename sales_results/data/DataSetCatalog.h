// The data sets of the sales-results report, each described once: its
// name (which is also the name of its statement under sql/), the parameters
// it takes, the data set that must be open before it, and whether a layout
// streams it from start to end.  Everything that needs to tell data sets
// apart (the report run, the layouts' handlers, the batch command, the
// tests) goes by these descriptions instead of comparing names.
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace sales_results {

enum class DataSetId {
    Relatorio,
    RelatorioSintetico,
    RelatorioSinteticoCliente,
    RelatorioSomenteResumo,
    ResumoFaturamento,
    Devolucoes,
    DevolucaoSintetico,
    DevolucaoSinteticoCliente,
    Total,
    Empresa,
    TabelaPreco,
};

enum class DataSetParameters {
    Shared,          // the shared report parameters
    SharedAndSales,  // those and the period sales totals of Q_Relatorio
    Code,            // the one code typed in the panel that it checks
};

struct DataSetEntry {
    DataSetId id;
    const char *name;
    DataSetParameters parameters;
    // The data set whose rows it reads values from, opened before it.
    std::optional<DataSetId> needsFirst;
    // The name of the code parameter (DataSetParameters::Code).
    const char *codeParameter;
    // Read once from the first row to the last by a layout, so the query
    // keeps only its current row however long the result.
    bool streams;

    QString displayName() const { return QLatin1String(name); }
};

// Every data set, in a fixed order.
const std::vector<DataSetEntry> &dataSetCatalog();
const DataSetEntry &dataSetEntry(DataSetId id);
// Without regard to case; null for an unknown name.
const DataSetEntry *findDataSet(const QString &name);

}  // namespace sales_results
