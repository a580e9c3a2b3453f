// Display formats of the sales-results layouts.
#pragma once

#include <QString>

namespace sales_results::formats {

inline const QString F0 = QStringLiteral("#,0;-#,0");              // whole number, grouped
inline const QString F2 = QStringLiteral("#,0.00;-#,0.00");        // two decimals
inline const QString F3 = QStringLiteral("#,0.000;-#,0.000");      // three decimals
inline const QString FP = QStringLiteral("0.00 %");                // a percentage already
inline const QString FA = QStringLiteral("000000");                // agent code, six digits
// The sums of a returns listing.
inline const QString Q2 = QStringLiteral("#,##0.00");
inline const QString W3 = QStringLiteral("#,###0.000");
// The page footer's printing date.
inline const QString Emissao = QStringLiteral("dd/mm/yyyy hh:nn");

}  // namespace sales_results::formats
