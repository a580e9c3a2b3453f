// The table per product line: what was billed, what came back (returns and
// bonus items) and the difference, one row per product line, currency and
// price table of the period, printed as a grid of boxed cells under a bar
// "Resumo por Linha de Produção" and a boxed two-line heading, and closed
// by a total line.  The product synthetic layout prints it under its net
// line (rows of Q_ResumoFaturamento, heading once at its start); the
// summary layout prints it as its body (rows of Q_RelatorioSomenteResumo,
// heading in the page header, so that it repeats on every page).
//
// Both data sets carry the same columns.  The "Moeda" column always shows
// the currency symbol: the price-table option does not reach this table.
// Positions are in millimetres from the left margin of the page.
#pragma once

#include <QString>

namespace report {
class Band;
class Report;
}  // namespace report

namespace sales_results {

// Adds the bar and the boxed heading to `band` from height y, each of the
// heading's two lines lineHeight mm high; returns the height they take.
// `prefix` starts the names of the elements.
double addLineSummaryHeading(report::Band &band, const QString &prefix, double y, double lineHeight);
// The height addLineSummaryHeading takes with that line height.
double lineSummaryHeadingHeight(double lineHeight);

// Declares the table's rows (the detail band) and its total line (the
// summary band) in `report`, whose pipeline is one of the two data sets:
// every numeric column summed over all rows, except "Médio Bruto", which
// prints the data set's own period value TOTAL_MEDIO_BRUTO_GERAL.
void buildLineSummaryRows(report::Report &report, const QString &prefix);

}  // namespace sales_results
