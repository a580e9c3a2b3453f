// The form's report layouts; see ReportLayouts.h.
#include "sales_results/layouts/ReportLayouts.h"

#include "platform/report/Report.h"
#include "sales_results/layouts/AnalyticLayout.h"
#include "sales_results/layouts/CurrencyColumn.h"
#include "sales_results/layouts/ReturnsLayouts.h"
#include "sales_results/layouts/SummaryLayout.h"
#include "sales_results/layouts/SyntheticLayouts.h"
#include "sales_results/run/ListFilters.h"

#include <stdexcept>

namespace sales_results {

namespace {

// The header labels the run fills, one per layout.
const char *const kEmpresas[] = {"ppLabel127", "ppLabel130", "ppLabel197", "ppLabel540",
                                 "ppLabel607", "ppLabel685", "ppTxtEmpresaResumo"};
const char *const kLinhas[] = {"ppLabel905", "ppLabel906", "ppLabel907", "ppLabel908",
                               "ppLabel909", "ppLabel910", "ppLabel911"};
const char *const kTabelas[] = {"ppTabelaPrecoDevAnalitico", "ppTabelaPrecoResultadoVenda",
                                "ppTabelaPrecoDevSintetico", "ppTabelaPrecoResultVendaSintetico",
                                "ppTabelaPrecoDevSinteticoCliente", "ppTabelaPrecoVendaSinteticoCliente",
                                "ppTxtTabelaPrecoResumo"};

}  // namespace

ReportLayouts::ReportLayouts(ReportDataSets &dataSets) : context_(dataSets)
{
    reports_[LayoutId::ResultadoVenda] = buildResultadoVenda(context_);
    reports_[LayoutId::ResultadoVendaSintetico] = buildResultadoVendaSintetico(context_);
    reports_[LayoutId::ResultadoVendaSinteticoCliente] = buildResultadoVendaSinteticoCliente(context_);
    reports_[LayoutId::ResultadoVendaResumo] = buildResultadoVendaResumo(context_);
    reports_[LayoutId::DevAnalitico] = buildDevAnalitico(context_);
    reports_[LayoutId::DevSintetico] = buildDevSintetico(context_);
    reports_[LayoutId::DevSinteticoCliente] = buildDevSinteticoCliente(context_);
}

ReportLayouts::~ReportLayouts() = default;

report::Report &ReportLayouts::report(LayoutId id)
{
    const auto it = reports_.find(id);
    if (it == reports_.end())
        throw std::logic_error("report layout not built");
    return *it->second;
}

void ReportLayouts::setHeaderTexts(const HeaderTexts &texts)
{
    auto setAll = [this](const char *const *names, size_t count, const QString &text) {
        for (size_t i = 0; i < count; ++i)
            for (auto &[id, r] : reports_)
                if (report::Element *e = r->element(QLatin1String(names[i])))
                    e->setCaption(text);
    };
    setAll(kEmpresas, std::size(kEmpresas), texts.empresas);
    setAll(kLinhas, std::size(kLinhas), texts.linhasProduto);
    setAll(kTabelas, std::size(kTabelas), texts.tabelasPreco);
}

void ReportLayouts::setPriceTableColumn(bool showPriceTable)
{
    for (auto &[id, r] : reports_)
        sales_results::setPriceTableColumn(*r, showPriceTable);
}

}  // namespace sales_results
