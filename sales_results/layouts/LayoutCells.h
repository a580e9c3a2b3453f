// Small pieces the layout declarations are written with: a cell of a table
// row (nothing, a column of the band's row, a sum kept by the layout, or a
// quotient of two such sums), text elements in the grid's columns, and the
// value of a column in the group that is ending (group footers print the
// previous row).
#pragma once

#include "platform/db/Variant.h"
#include "platform/report/Element.h"

#include <QString>
#include <QStringList>

namespace report {
class Band;
class DataPipeline;
class Report;
}  // namespace report

namespace sales_results {

// The fills of the report's bars.
inline const QColor kPrata(0xC0, 0xC0, 0xC0);       // day bar, listing titles
inline const QColor kCinzaClaro(0xE6, 0xE6, 0xE6);  // agent, type and customer bars

struct Cell {
    enum class Kind {
        Nothing,
        Field,              // the column of the band's row
        Sum,                // Σ of the column over the group (or the whole listing)
        WeightPerQuantity,  // Σ PESO ÷ Σ QUANTIDADE, 0 when Σ QUANTIDADE is 0
        Variable,           // a report variable set by a handler (column = its name)
    };
    Kind kind = Kind::Nothing;
    QString column;
    QString format;

    static Cell nothing() { return {}; }
    static Cell field(const QString &column, const QString &format = QString()) { return {Kind::Field, column, format}; }
    static Cell sum(const QString &column, const QString &format) { return {Kind::Sum, column, format}; }
    static Cell weightPerQuantity(const QString &format) { return {Kind::WeightPerQuantity, QString(), format}; }
    static Cell variable(const QString &name, const QString &format) { return {Kind::Variable, name, format}; }
};

// Short forms for the column tables of the layouts, so a table reads like
// a table: F(column, format), S(column, format) for a sum, R(format) for
// weight per quantity, V(variable, format), N() for nothing, H({lines}).
namespace cells {
inline Cell F(const char *column, const QString &format = QString()) { return Cell::field(QLatin1String(column), format); }
inline Cell S(const char *column, const QString &format) { return Cell::sum(QLatin1String(column), format); }
inline Cell R(const QString &format) { return Cell::weightPerQuantity(format); }
inline Cell V(const char *name, const QString &format) { return Cell::variable(QLatin1String(name), format); }
inline Cell N() { return Cell::nothing(); }
inline QStringList H(std::initializer_list<const char *> lines)
{
    QStringList out;
    for (const char *l : lines)
        out << QString::fromUtf8(l);
    return out;
}
}  // namespace cells

struct TextStyle {
    double points = 5;
    bool bold = false;
};

// Adds the cell to the band in grid column `grid`, right-aligned, at height
// y; `name` names the element.  A WeightPerQuantity cell adds two hidden sums
// and a variable, which ratioCellsBeforePrint fills.  `resetGroup` restarts
// the sums at every start of that group (empty: the whole report).
void addCell(report::Band &band, const QString &name, int grid, double y, const Cell &cell, const TextStyle &style,
             const QString &resetGroup);
// Sets the WeightPerQuantity cells of the band from their two sums; to be
// called from the band's before-print handler.
void ratioCellsBeforePrint(report::Band &band);

// The heading of a table column: its lines, top line first, from height y
// down, aligned over the column.
void addHeading(report::Band &band, const QString &name, int grid, double y, const QStringList &lines,
                const TextStyle &style, report::Align align = report::Align::Center);
// The height of a heading of that many lines, in millimetres.
double headingHeight(int lines, double points);

// A caption right-aligned just left of grid column `grid`.
report::Element caption(const QString &name, const QString &text, int grid, double y, double points);

// A bar across the page with a caption on it.
void addBar(report::Band &band, const QString &name, double y, double height, QColor colour);

// The value of `column` in the group that ends: footers print the row
// before the current one.
db::Variant endingValue(const report::DataPipeline &pipeline, const QString &column);
// The same read as a floating-point number; null counts as 0.
double endingNumber(const report::DataPipeline &pipeline, const QString &column);

}  // namespace sales_results
