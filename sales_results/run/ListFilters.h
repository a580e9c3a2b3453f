// The multi-value filters of the report run: the companies, product lines
// and price tables typed in the panel's memos are checked line by line and
// written into the list table (keys 2, 5 and 4), the filter's three flags
// are set, and the three header texts are composed from what was found.
//
// An unknown company or price table (or a line that is not a whole number)
// refuses the run with its message; an unknown product line is reported and
// skipped, and the run goes on.  Database errors propagate.
#pragma once

#include "sales_results/run/HeaderTexts.h"

#include <QString>

namespace sales_results {

struct ReportFilter;
struct ReportLists;
class ReportDataSets;
class RunMessages;

// List-table keys of the report run.
inline constexpr int kChaveEmpresas = 2;
inline constexpr int kChaveTabelasPrecoListadas = 3;
inline constexpr int kChaveTabelasPreco = 4;
inline constexpr int kChaveLinhas = 5;

// Fills the companies, product-line and price-table texts of the header.
HeaderTexts writeListFilters(const ReportLists &lists, ReportFilter &filter, ReportDataSets &dataSets,
                             RunMessages &messages);

}  // namespace sales_results
