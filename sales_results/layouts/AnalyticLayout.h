// PPR_ResultadoVenda, the analytic layout: every invoiced item of the
// period, by billing day and sales agent, with agent and day totals, each
// day's returns listing and net line, and the period summary.
#pragma once

#include <memory>

namespace report {
class Report;
}

namespace sales_results {

class LayoutContext;

std::unique_ptr<report::Report> buildResultadoVenda(LayoutContext &context);

}  // namespace sales_results
