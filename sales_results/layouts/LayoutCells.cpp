// The pieces of the table layouts; see LayoutCells.h.
#include "sales_results/layouts/LayoutCells.h"

#include "platform/report/Band.h"
#include "platform/report/DataPipeline.h"
#include "sales_results/layouts/ColumnGrid.h"

namespace sales_results {

namespace {

using report::Align;
using report::Element;

// Row height of every cell, the same 2.6 mm that addCurrencyField uses.
constexpr double kAlturaCelula = 2.6;

// Suffixes that name the two hidden sums of a WeightPerQuantity cell; ratioCellsBeforePrint finds
// them by the same suffixes, so the two must agree.
const QString kPeso = QStringLiteral(":peso");
const QString kQtde = QStringLiteral(":qtde");

// Line spacing of a heading, by font size.
double passo(double points) { return points * 0.42; }

}  // namespace

void addCell(report::Band &band, const QString &name, int grid, double y, const Cell &cell, const TextStyle &style,
             const QString &resetGroup)
{
    // Every visible kind gets the same position, size, font and right alignment; the format is
    // applied only when the cell has one.
    auto place = [&](Element e) {
        e.at(grid::x(grid), y).size(grid::w(grid), kAlturaCelula).font(style.points, style.bold).align(Align::Right);
        if (!cell.format.isEmpty())
            e.format(cell.format);
        band.add(std::move(e));
    };
    switch (cell.kind) {
    case Cell::Kind::Nothing:
        return;
    case Cell::Kind::Field:
        place(Element::dbText(name, cell.column));
        return;
    case Cell::Kind::Sum:
        place(std::move(Element::calc(name, report::CalcKind::Sum, cell.column).resetOn(resetGroup)));
        return;
    case Cell::Kind::Variable:
        place(Element::variable(cell.column));
        return;
    case Cell::Kind::WeightPerQuantity:
        // The hidden sums are named after the cell plus a suffix, while the visible variable keeps
        // the plain name, so ratioCellsBeforePrint can pair them.
        band.add(Element::calc(name + kPeso, report::CalcKind::Sum, QStringLiteral("PESO")).resetOn(resetGroup).hidden());
        band.add(Element::calc(name + kQtde, report::CalcKind::Sum, QStringLiteral("QUANTIDADE")).resetOn(resetGroup).hidden());
        place(Element::variable(name));
        return;
    }
}

void ratioCellsBeforePrint(report::Band &band)
{
    // Only variables that have both companion sums are filled; Variable cells set by handlers have
    // no such sums and are left alone.
    for (Element &e : band.elements()) {
        if (e.kind() != report::ElementKind::Variable)
            continue;
        const Element *peso = band.element(e.name() + kPeso);
        const Element *qtde = band.element(e.name() + kQtde);
        if (!peso || !qtde)
            continue;
        const db::Variant p = peso->calcValue(), q = qtde->calcValue();
        // Null sums count as 0, and a zero quantity gives 0 instead of a division. For example, Σ
        // PESO 120 over Σ QUANTIDADE 8 gives 15, while Σ QUANTIDADE 0 gives 0.
        const double quantidade = q.isNullOrEmpty() ? 0 : q.toDouble();
        const double pesoTotal = p.isNullOrEmpty() ? 0 : p.toDouble();
        e.setValue(db::Variant::fromDouble(quantidade == 0 ? 0 : pesoTotal / quantidade));
    }
}

// For example, a three-line heading at 5 points is 3 × 2.1 = 6.3 mm tall.
double headingHeight(int lines, double points) { return passo(points) * lines; }

void addHeading(report::Band &band, const QString &name, int grid, double y, const QStringList &lines,
                const TextStyle &style, Align align)
{
    // Line i is named name + i (name0, name1, …) and sits i line steps below y.
    for (qsizetype i = 0; i < lines.size(); ++i)
        band.add(Element::label(name + QString::number(i), lines[i])
                     .at(grid::x(grid), y + passo(style.points) * double(i))
                     .size(grid::w(grid), passo(style.points))
                     .font(style.points, style.bold)
                     .align(align));
}

Element caption(const QString &name, const QString &text, int grid, double y, double points)
{
    // The caption is a 40 mm box whose right edge is 0.5 mm left of the column's left edge.
    const double right = grid::x(grid) - 0.5;
    return std::move(Element::label(name, text).at(right - 40, y).size(40, points * 0.42).font(points, true).align(Align::Right));
}

void addBar(report::Band &band, const QString &name, double y, double height, QColor colour)
{
    // The bar runs from x 0 across the whole printable width.
    band.add(Element::rect(name).at(0, y).size(grid::kLargura, height).fill(colour).pen(QColor()));
}

db::Variant endingValue(const report::DataPipeline &p, const QString &column)
{
    // In a footer the current row already belongs to the next group, so the previous row is read.
    // With no previous row, the current one is used.
    return p.hasPrevious() ? p.previousValue(column) : p.value(column);
}

double endingNumber(const report::DataPipeline &p, const QString &column)
{
    const db::Variant v = endingValue(p, column);
    return v.isNullOrEmpty() ? 0 : v.toDouble();
}

}  // namespace sales_results
