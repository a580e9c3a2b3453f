// How fresh the data a report reads is.  A report may run on a read-only
// standby that replays its primary's changes; there the figures are those
// of the last transaction replayed, which the page header prints ("Dados
// até ..."), and the run warns before it starts when the standby is not
// receiving its primary's changes or its replay has fallen behind.  On a
// primary and on SQLite the data is current: nothing is printed or said.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace sales_results {

class RunMessages;

struct DataFreshness {
    // The time of the last transaction replayed; none where the data is current.
    std::optional<QDateTime> dadosAte;
    bool recebendo = true;       // the standby is receiving its primary's changes
    double atrasoSegundos = 0;   // how far replay is behind what was received
};

// Replay behind by more than this is worth a warning: the report would
// then miss the last minutes of invoicing.
inline constexpr double kAtrasoTolerado = 300;

// Asks the database (host functions replica_*) on "Data_Base"; database
// errors propagate.
DataFreshness readDataFreshness();

// The page header's text: "Dados até dd/mm/yyyy hh:mm:ss", or empty where
// the data is current.
QString dadosAteCaption(const DataFreshness &freshness);

// Shows the warning a stale standby deserves, if any; the run goes on.
void warnAboutFreshness(const DataFreshness &freshness, RunMessages &messages);

}  // namespace sales_results
