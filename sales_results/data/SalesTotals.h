// The eleven period sales totals that Q_Total sets against the returns of
// the period: read from a row of the analytic data set (they are
// period-wide columns, the same on every row) and set on Q_Total as the
// parameters of the same names with the suffix _V.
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
    // Sets the _V parameters of `total` (Q_Total).
    void setOn(db::Query &total) const;
};

}  // namespace sales_results
