// Date-time serials to and from the engines' ISO text
// ("YYYY-MM-DD HH:MM:SS", optional fractional seconds, or a bare
// "YYYY-MM-DD").  Independent of the regional formats: this is the form in
// which dates are stored and exchanged with the engines.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace db {

// "YYYY-MM-DD HH:MM:SS", rounded to the nearest second (the form stored on
// SQLite and sent to PostgreSQL).
QString isoDateTimeText(double days);
// The serial of an ISO text, or nothing when the text is not exactly one
// of the accepted forms.  A PostgreSQL zone suffix ("+00") is accepted and
// ignored: the value is taken as wall-clock time.
std::optional<double> parseIsoDateTime(QStringView text);

}  // namespace db
