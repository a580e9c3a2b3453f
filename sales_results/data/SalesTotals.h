// The eleven period sales totals that Q_Total sets against the returns of
// the period: read from the last row of the analytic data set and set on
// Q_Total as the parameters of the same names with the suffix _V.  They
// are period-wide columns, but each row rounds them to its own decimals
// (a country-5860 company converting into its national currency prints
// 5912346.31 on a row in dollars and 5912346 on one in its own currency),
// and the report's summary, printed after the last row, shows the last
// row's.
#pragma once

#include "platform/db/Variant.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace db {
class Query;
}

namespace sales_results {

struct SalesTotals {
    // The column names in Q_Relatorio, in the order the report sets them.
    static const std::array<const char *, 11> &columns();
    // The parameter names on Q_Total (the column names with "_V").
    static QStringList parameterNames();

    // One value per column; null when the column is null or there is no row.
    std::array<db::Variant, 11> values{};

    // Reads the totals through `column`, which gives a value by column name.
    static SalesTotals read(const std::function<db::Variant(const QString &)> &column);
    // Reads them from the last row of `vendas` (open), moving it to the end.
    static SalesTotals readLastRow(db::Query &vendas);
    // Sets the _V parameters of `total` (Q_Total).
    void setOn(db::Query &total) const;
};

}  // namespace sales_results
