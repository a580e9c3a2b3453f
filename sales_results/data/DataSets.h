// The statements of the sales-results data sets (Q_Relatorio,
// Q_RelatorioSintetico, ..., Q_Empresa, Q_TabelaPreco), each kept as one SQL
// file under sales_results/sql and compiled in as text.  The same text runs
// on SQLite and PostgreSQL.
#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Query;
}

namespace sales_results {

// The statement of the data set with that name (any case); throws
// std::invalid_argument for an unknown name.
QString dataSetSql(const QString &name);

// Every data set name, in alphabetical order.
QStringList dataSetNames();

// The result fields the statements compute as dates: the billing day
// (trunc_dia) and the period echoed from the parameters.  They have no
// declared column type, so an engine that keeps dates as text must be told.
QStringList dataSetDateFields();

// The result fields that are figures of four places which pass what a
// double holds beyond some 10^11: the unit costs, the cost totals and the
// contribution margins worked out from them.  An engine whose numbers are doubles gives
// them as decimal text there, and the query must read that as the number.
QStringList dataSetDecimalFields();

// Closes the query and gives it the data set's statement, date and decimal
// fields.
void loadDataSet(db::Query &query, const QString &name);

namespace detail {
struct EmbeddedSql {
    const char *name;
    const char *text;
};
// Terminated by an entry with null pointers.
extern const EmbeddedSql embeddedSql[];
}  // namespace detail

}  // namespace sales_results
