// The page frame every layout of the report shares: A4 landscape with
// 6.35 mm margins; a page header with the company logo, the title, seven
// filter rows in two columns, the sales/transfer marks and the report code
// "VEN50"; a page footer with the firm, the database user, the printing
// date and the page number alone.
//
// Each layout names the frame's elements its own way (the handlers find
// them by name), so the names are passed in; the filter values whose names
// begin with P_ are columns of the layout's main data set.
#pragma once

#include <QString>

namespace report {
class Report;
}

namespace sales_results {

struct FrameNames {
    QString logo;           // the logo frame
    QString empresa;        // value of "Empresa:" (the run's companies text)
    QString matriz;         // value of "Matriz:" (set by the report handler)
    QString linha;          // value of "Linha:" (the run's product-lines text)
    QString tabela;         // value of "Tabela Preço:" (the run's price-tables text)
    QString moedaCaption;   // "Moeda:" or "Moeda Convertida:"
    QString moedaValor;     // the currency caption's value
    QString vendas;         // the check box "Vendas"
    QString transferencia;  // the check box "Transferência"
};

// Vertical position of the filter rows in the page header, in millimetres:
// the bottom of the last one, under which a layout may add to the header.
inline constexpr double kFimDasLinhasDeFiltro = 49.6;

// Sets the page, the page header (headerHeight mm high) and the page footer
// of `report`.
void buildPageFrame(report::Report &report, const FrameNames &names, double headerHeight);

// The header's label for how fresh the data is (empty unless a standby
// serves the report), under the title.
QString dadosAteElement(const report::Report &report);

}  // namespace sales_results
