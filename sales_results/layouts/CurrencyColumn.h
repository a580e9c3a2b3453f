// The currency column of the report's tables: every table but the summary
// has one column that shows either the row's currency symbol or its price
// table.  Each of the nine tables (four sales tables with their returns
// listings, and the three returns layouts) names its three elements: the
// upper heading line "Tabela", the lower heading line "Moeda" / "Preço",
// and the row's field.
#pragma once

#include <QString>

#include <array>

namespace report {
class Band;
class Report;
}  // namespace report

namespace sales_results {

struct CurrencyColumnNames {
    const char *tabela;   // upper heading line, hidden unless price tables are shown
    const char *heading;  // lower heading line
    const char *field;    // the row's CIFRA_CONVERSAO or NUMERO_TABELA
};

namespace currency_columns {
inline constexpr CurrencyColumnNames ResultadoVenda{"ppLabel864", "ppLabel800", "ppDBText422"};
inline constexpr CurrencyColumnNames ResultadoVendaDevolucoes{"ppLabel865", "ppLabel798", "ppDBText423"};
inline constexpr CurrencyColumnNames Sintetico{"ppLabel866", "ppLabel799", "ppDBText424"};
inline constexpr CurrencyColumnNames SinteticoDevolucoes{"ppLabel867", "ppLabel804", "ppDBText427"};
inline constexpr CurrencyColumnNames SinteticoCliente{"ppLabel868", "ppLabel801", "ppDBText428"};
inline constexpr CurrencyColumnNames SinteticoClienteDevolucoes{"ppLabel869", "ppLabel802", "ppDBText432"};
inline constexpr CurrencyColumnNames DevAnalitico{"ppLabel870", "ppLabel807", "ppDBText434"};
inline constexpr CurrencyColumnNames DevSintetico{"ppLabel871", "ppLabel805", "ppDBText435"};
inline constexpr CurrencyColumnNames DevSinteticoCliente{"ppLabel872", "ppLabel806", "ppDBText436"};

inline constexpr std::array<CurrencyColumnNames, 9> all = {
    ResultadoVenda, ResultadoVendaDevolucoes, Sintetico, SinteticoDevolucoes, SinteticoCliente,
    SinteticoClienteDevolucoes, DevAnalitico, DevSintetico, DevSinteticoCliente,
};
}  // namespace currency_columns

// Adds the heading ("Tabela" hidden, "Moeda") in grid column `grid` from
// height y, with the given font size.
void addCurrencyHeading(report::Band &band, const CurrencyColumnNames &names, int grid, double y, double points);
// Adds the row's field (CIFRA_CONVERSAO) in grid column `grid`.
void addCurrencyField(report::Band &band, const CurrencyColumnNames &names, int grid, double y, double points);

// Switches the column of every table of `report` whose elements it finds:
// the price table (heading "Tabela" / "Preço", NUMERO_TABELA) or the
// currency (heading "Moeda", CIFRA_CONVERSAO).
void setPriceTableColumn(report::Report &report, bool showPriceTable);

}  // namespace sales_results
