// Command line of the batch command: the database, the data set, the
// report's filters and the output file.  Parsing checks every value and
// names the offending option in its error.
#pragma once

#include "sales_results/ReportParameters.h"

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
    QString dataSet;         // --dataset, as the registry spells it
    QDate primeiroDia;       // --de
    QDate ultimoDia;         // --ate
    sales_results::ReportFilter filter;
    sales_results::ReportLists lists;
    QString codigo;          // --codigo: the one parameter of Q_Empresa / Q_TabelaPreco
    QString output;          // --saida; empty: standard output
    bool help = false;

    // Throws BatchOptionError.  `arguments` includes the program name.
    static BatchOptions parse(const QStringList &arguments);
    static QString usage();
};
