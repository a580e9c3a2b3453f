// The texts the report's page header prints beside its captions that no
// data set supplies: the companies, product lines and price tables of the
// list filters, the head office and the currency.  They are built here
// alone, from the filter the run has checked, so that the form and the
// batch command print the same header for the same filter; the layouts
// only place them.  (The agent, customer, order, product, warehouse,
// period, region, category and customer-type values are the P_ columns of
// the layout's data set, the same statement and parameters for every
// caller.)
#pragma once

#include <QString>

namespace sales_results {

struct ReportFilter;

struct HeaderTexts {
    QString empresas;       // "Empresa:": "<Todas>", one company's name, or codes joined by " - "
    QString linhasProduto;  // "Linha:": "<Todos>", or the lines found joined by ", "
    QString tabelasPreco;   // "Tabela Preço:": "<Todas>", or the table numbers joined by " - "
    QString matriz;         // "Matriz:": "<Todos>", or the head office's customer code, " - ", its name
    QString moedaLegenda;   // "Moeda:" (one currency kept) or "Moeda Convertida:"
    // The currency's symbol, " - " and description; converting, then the
    // quotation day (as typed, blank with a fixed value) and the rate with
    // two decimals: the day's rate, or the fixed value.
    QString moedaValor;
};

// Fills the head-office and currency texts of `texts` from the checked
// filter (its quotation day set), reading the head office's name, the
// currency's symbol and description and the day's rate.  A code missing
// from its table leaves its name (or symbol) empty.  Database errors
// propagate.
void addFilterCaptions(const ReportFilter &checked, HeaderTexts &texts);

}  // namespace sales_results
