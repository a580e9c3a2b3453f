// The currency / price-table column; see CurrencyColumn.h.
#include "sales_results/layouts/CurrencyColumn.h"

#include "platform/report/Report.h"
#include "sales_results/layouts/ColumnGrid.h"

namespace sales_results {

namespace {
// Line spacing of a heading in millimetres, 0.42 per point: at 5 points a line is 2.1 mm tall.
double passo(double points) { return points * 0.42; }
}  // namespace

// Stacks the two heading lines in the column: the hidden "Tabela" at y and "Moeda" one step below.
// At 5 points that puts the lower line at y + 2.1 mm.
void addCurrencyHeading(report::Band &band, const CurrencyColumnNames &n, int grid, double y, double points)
{
    band.add(report::Element::label(QLatin1String(n.tabela), QStringLiteral("Tabela"))
                 .at(grid::x(grid), y).size(grid::w(grid), passo(points)).font(points, true)
                 .align(report::Align::Center).hidden());
    band.add(report::Element::label(QLatin1String(n.heading), QStringLiteral("Moeda"))
                 .at(grid::x(grid), y + passo(points)).size(grid::w(grid), passo(points)).font(points, true)
                 .align(report::Align::Center));
}

void addCurrencyField(report::Band &band, const CurrencyColumnNames &n, int grid, double y, double points)
{
    // The field always starts on the currency column; only setPriceTableColumn switches it to the
    // price table afterwards.
    band.add(report::Element::dbText(QLatin1String(n.field), QStringLiteral("CIFRA_CONVERSAO"))
                 .at(grid::x(grid), y).size(grid::w(grid), 2.6).font(points).align(report::Align::Center));
}

// Each call sets both states explicitly, so calling it with false after a run that showed price
// tables restores "Moeda" and CIFRA_CONVERSAO.
void setPriceTableColumn(report::Report &r, bool showPriceTable)
{
    // Tables of other layouts are not in `r`, so their lookups return null and are skipped; one
    // call serves any layout.
    for (const CurrencyColumnNames &n : currency_columns::all) {
        if (report::Element *e = r.element(QLatin1String(n.tabela)))
            e->setVisible(showPriceTable);
        if (report::Element *e = r.element(QLatin1String(n.heading)))
            e->setCaption(showPriceTable ? QStringLiteral("Preço") : QStringLiteral("Moeda"));
        if (report::Element *e = r.element(QLatin1String(n.field)))
            e->setColumn(showPriceTable ? QStringLiteral("NUMERO_TABELA") : QStringLiteral("CIFRA_CONVERSAO"));
    }
}

}  // namespace sales_results
