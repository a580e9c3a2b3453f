// The report run's checks of the filter panel, in the order the user meets
// them: the cost warehouse, the period, the currency and, when amounts are
// converted, the quotation.  Each failed check shows its message through
// the run's message seam and ends the run (RunRefused); the checks that pass
// fill the filter's days (the period and the quotation day).
#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace sales_results {

struct ReportFilter;
class RunMessages;

// The text of a date edit with nothing typed in it.
inline const QString kDataVazia = QStringLiteral("  /  /    ");

// True for the empty mask (or no text at all).
bool dataVazia(const QString &text);
// The day a "dd/mm/yyyy" text stands for; none when it is not a valid date.
std::optional<QDate> dataDigitada(const QString &text);

void checkFilter(ReportFilter &filter, RunMessages &messages);

}  // namespace sales_results
