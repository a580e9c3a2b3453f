// The three returns layouts, printed instead of a sales layout when the
// option's sales data set has no rows but the period has returns or bonus
// items: ppReportDevAnalitico, ppReportDevSintetico and
// ppReportDevSinteticoCliente.  Each is the returns listing on full pages
// under the page frame, with "Devoluções / Bonificações" at the foot of
// every page header.
#pragma once

#include <memory>

namespace report {
class Report;
}

namespace sales_results {

class LayoutContext;

std::unique_ptr<report::Report> buildDevAnalitico(LayoutContext &context);
std::unique_ptr<report::Report> buildDevSintetico(LayoutContext &context);
std::unique_ptr<report::Report> buildDevSinteticoCliente(LayoutContext &context);

}  // namespace sales_results
