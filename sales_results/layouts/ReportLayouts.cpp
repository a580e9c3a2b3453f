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
// Each array holds one element name per layout. setAll tries every name on each report, so the
// order in the arrays does not matter.
const char *const kLinhas[] = {"ppLabel905", "ppLabel906", "ppLabel907", "ppLabel908",
                               "ppLabel909", "ppLabel910", "ppLabel911"};
const char *const kTabelas[] = {"ppTabelaPrecoDevAnalitico", "ppTabelaPrecoResultadoVenda",
                                "ppTabelaPrecoDevSintetico", "ppTabelaPrecoResultVendaSintetico",
                                "ppTabelaPrecoDevSinteticoCliente", "ppTabelaPrecoVendaSinteticoCliente",
                                "ppTxtTabelaPrecoResumo"};

// Builds a fresh layout for id. An id outside the enum reaches the throw.
std::unique_ptr<report::Report> build(LayoutId id, LayoutContext &context)
{
    switch (id) {
    case LayoutId::ResultadoVenda:
        return buildResultadoVenda(context);
    case LayoutId::ResultadoVendaSintetico:
        return buildResultadoVendaSintetico(context);
    case LayoutId::ResultadoVendaSinteticoCliente:
        return buildResultadoVendaSinteticoCliente(context);
    case LayoutId::ResultadoVendaResumo:
        return buildResultadoVendaResumo(context);
    case LayoutId::DevAnalitico:
        return buildDevAnalitico(context);
    case LayoutId::DevSintetico:
        return buildDevSintetico(context);
    case LayoutId::DevSinteticoCliente:
        return buildDevSinteticoCliente(context);
    }
    throw std::logic_error("unknown report layout");
}

}  // namespace

ReportLayouts::ReportLayouts(ReportDataSets &dataSets) : context_(dataSets) {}

ReportLayouts::~ReportLayouts() = default;

report::Report &ReportLayouts::report(LayoutId id)
{
    // operator[] inserts an empty slot on first use. If build throws, the slot stays null and the
    // next call tries again.
    std::unique_ptr<report::Report> &slot = reports_[id];
    if (!slot) {
        std::unique_ptr<report::Report> built = build(id, context_);
        // Values set before this layout existed are applied before it is stored. Later setter
        // calls update it through reports_.
        applyHeaderTexts(*built);
        applyDadosAte(*built);
        // Applied only once a run has chosen; until then the layout keeps the column it was built
        // with.
        if (showPriceTable_)
            sales_results::setPriceTableColumn(*built, *showPriceTable_);
        slot = std::move(built);
    }
    return *slot;
}

void ReportLayouts::applyHeaderTexts(report::Report &r) const
{
    if (!headerTexts_)
        return;
    // Each report holds only its own layout's names; element returns null for the others, and
    // those are skipped.
    auto setAll = [&r](const char *const *names, size_t count, const QString &text) {
        for (size_t i = 0; i < count; ++i)
            if (report::Element *e = r.element(QLatin1String(names[i])))
                e->setCaption(text);
    };
    setAll(kEmpresas, std::size(kEmpresas), headerTexts_->empresas);
    setAll(kLinhas, std::size(kLinhas), headerTexts_->linhasProduto);
    setAll(kTabelas, std::size(kTabelas), headerTexts_->tabelasPreco);
}

void ReportLayouts::setHeaderTexts(const HeaderTexts &texts)
{
    headerTexts_ = texts;
    // The head-office and currency texts go in with each production, by the
    // report handlers, which know each layout's names for them.
    context_.setHeaderTexts(texts);
    // Already built layouts get the new texts at once; layouts built later get them in report().
    for (auto &[id, r] : reports_)
        applyHeaderTexts(*r);
}

void ReportLayouts::applyDadosAte(report::Report &r) const
{
    // Reports that lack the element are skipped.
    if (report::Element *e = r.element(dadosAteElement(r)))
        e->setCaption(dadosAte_);
}

void ReportLayouts::setDadosAte(const QString &caption)
{
    dadosAte_ = caption;
    for (auto &[id, r] : reports_)
        applyDadosAte(*r);
}

void ReportLayouts::setPriceTableColumn(bool showPriceTable)
{
    // Stored so that layouts built later by report() get the same column.
    showPriceTable_ = showPriceTable;
    for (auto &[id, r] : reports_)
        sales_results::setPriceTableColumn(*r, showPriceTable);
}

}  // namespace sales_results
