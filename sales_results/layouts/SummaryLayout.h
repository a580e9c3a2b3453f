// PPR_ResultadoVendaResumo, the summary-only layout: the table per product
// line of Q_RelatorioSomenteResumo as the body of the report, its bar and
// heading in the page header so that they repeat on every page, and the
// total line once after the last row.  No items, agents or customers, and
// no returns layout to fall back to.
#pragma once

#include <memory>

namespace report {
class Report;
}

namespace sales_results {

class LayoutContext;

std::unique_ptr<report::Report> buildResultadoVendaResumo(LayoutContext &context);

}  // namespace sales_results
