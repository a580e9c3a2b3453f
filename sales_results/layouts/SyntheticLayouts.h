// The two synthetic layouts: the period's sales without invoices, one row
// per product (PPR_ResultadoVendaSintetico, rows of Q_RelatorioSintetico)
// or per customer and product (PPR_ResultadoVendaSinteticoCliente, rows of
// Q_RelatorioSinteticoCliente, with a bar and a total line per customer).
// Both close with the period totals ("Total Geral:"), the period's returns
// listing, and the net line, sales minus returns, which the summary band's
// handler works out after opening the period's returns.  The product layout
// adds the table per product line of Q_ResumoFaturamento, which the report
// run opens before it prints.
#pragma once

#include <memory>

namespace report {
class Report;
}

namespace sales_results {

class LayoutContext;

std::unique_ptr<report::Report> buildResultadoVendaSintetico(LayoutContext &context);
std::unique_ptr<report::Report> buildResultadoVendaSinteticoCliente(LayoutContext &context);

}  // namespace sales_results
