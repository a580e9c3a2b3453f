// The process-wide formatting settings: short date format, decimal and
// thousands separators.  The library sets the short date format to
// "dd/mm/yyyy" at start-up; the separators come from the system locale and
// tests may replace them.  Every conversion between numbers or dates and
// text in the layer and above goes through these helpers.
#pragma once

#include <QChar>
#include <QString>

#include <optional>
#include <string>

namespace db {

struct FormatSettings {
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");  // Delphi-style tokens
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');

    // The one process-wide instance (UI thread only).
    static FormatSettings &global();
    // Separators of the system locale (the defaults above under the C
    // locale, which stands for no choice), short date "dd/mm/yyyy".
    static FormatSettings fromSystemLocale();
};

// Shortest text that reads back as the same double (15 significant digits at
// most), no grouping, regional decimal separator: "1234,5", "-0,25", "12".
QString formatFloat(double v);
// The digits of |v| rounded to `decimals` places, half away from zero, on the
// decimal value the double stands for (its shortest round-trip form), as
// the database rounds amounts: 2.675 is held as 2.67499999... and still
// gives "2" and "68", as the user typed it.  The one rounding of displayed
// numbers: fixed-point text, display formats and the numeric edit use it.
struct RoundedDigits {
    std::string integer;   // no leading zeros ("0" for none)
    std::string fraction;  // exactly `decimals` digits
    bool isZero() const;
};
RoundedDigits roundedDigits(double absValue, int decimals);

// Fixed-point text with the given number of decimals, no grouping, rounded
// as roundedDigits does: formatFixed(1.005, 2) == "1,01"; no negative zero.
QString formatFixed(double v, int decimals);
// Date with the short date format, followed by " hh:nn:ss" when the serial
// has a time of day.
QString formatDateTime(double days);
QString formatDate(double days);  // date part only
// Number parsing with the regional decimal separator; thousands separators
// are not accepted here.  Leading and trailing blanks are ignored.
std::optional<double> parseFloat(const QString &text);
// Date (and optional time) parsing with the short date format.
std::optional<double> parseDateTime(const QString &text);

}  // namespace db
