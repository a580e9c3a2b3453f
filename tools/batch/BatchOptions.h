// Command line of the batch command: the database, what to produce (a
// report as PDF, or one data set as CSV), the report's filters and the
// output file.  Parsing checks the form of every value and names the
// offending option in its error; what the report run checks (the
// warehouse, the period, the currency, the quotation, the lists) is left to
// the run, so the batch command refuses what the form refuses, with the
// same messages in the same order.
#pragma once

#include "sales_results/data/ReportParameters.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <stdexcept>

// A bad or missing option; the message names it.
class BatchOptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct BatchOptions {
    QString sqliteFile;      // --db
    QString pgConninfo;      // --pg
    QString dataSet;         // --dataset, as the catalog spells it
    bool report = false;     // --report: the chosen option's report as PDF
    bool preview = false;    // --preview: the report in the preview window instead
    // The filter as the panel would hold it: dates as "dd/mm/yyyy" texts
    // (the empty mask when not given), the option in `filter.opcao`.
    sales_results::ReportFilter filter;
    sales_results::ReportLists lists;
    QString codigo;          // --codigo: the one parameter of Q_Empresa / Q_TabelaPreco
    QString output;          // --saida; empty: standard output (CSV only)
    bool xlsx = false;       // --format xlsx: the data set as a workbook instead of CSV
    bool help = false;

    // Throws BatchOptionError.  `arguments` includes the program name.
    static BatchOptions parse(const QStringList &arguments);
    static QString usage();
};
