// Number and date text in the process-wide formats.  Floats print the way
// the original platform's FloatToStr did (15 significant digits, plain
// notation for ordinary magnitudes, "1E-5" style beyond); dates use the
// Delphi-style short date tokens d, dd, m, mm, yy, yyyy.
#include "platform/db/FormatSettings.h"

#include "platform/db/Variant.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace db {

namespace {

// Every '.' in the text becomes the global decimal separator, so callers pass only number text
// whose single dot is the decimal point.
QString withDecimalSeparator(QString text)
{
    const QChar sep = FormatSettings::global().decimalSeparator;
    if (sep != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), sep);
    return text;
}

// "1e-05" -> "1E-5", "1e+15" -> "1E15".
QString delphiExponent(const QString &c)
{
    // Only a lowercase 'e' is recognised, as printf writes it; text without one comes back
    // unchanged.
    const qsizetype e = c.indexOf(QLatin1Char('e'));
    if (e < 0)
        return c;
    QString mantissa = c.left(e);
    QString exponent = c.mid(e + 1);
    QString sign;
    if (exponent.startsWith(QLatin1Char('-')))
        sign = QStringLiteral("-");
    if (exponent.startsWith(QLatin1Char('-')) || exponent.startsWith(QLatin1Char('+')))
        exponent.remove(0, 1);
    // At least one exponent digit is kept, so "1e+00" becomes "1E0".
    while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
        exponent.remove(0, 1);
    return mantissa + QLatin1Char('E') + sign + exponent;
}

// The short date format as a list of tokens: 'd', 'm', 'y' runs with their
// length, or literal text.
struct DateToken {
    QChar kind;  // 'd', 'm', 'y' or 0 for a literal
    int length = 0;
    QString literal;
};

// Letters match without regard to case and are stored lowercase; runs of other characters merge
// into one literal token, so "dd/mm/yyyy" yields d×2, "/", m×2, "/", y×4.
std::vector<DateToken> dateTokens(const QString &format)
{
    std::vector<DateToken> tokens;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i).toLower();
        if (c == QLatin1Char('d') || c == QLatin1Char('m') || c == QLatin1Char('y')) {
            qsizetype j = i;
            while (j < format.size() && format.at(j).toLower() == c)
                ++j;
            tokens.push_back({c, int(j - i), {}});
            i = j;
        } else {
            if (tokens.empty() || !tokens.back().kind.isNull())
                tokens.push_back({QChar(), 0, {}});
            tokens.back().literal += format.at(i);
            ++i;
        }
    }
    return tokens;
}

QString formatDateWith(const QDate &date, const QString &format)
{
    QString out;
    for (const DateToken &t : dateTokens(format)) {
        if (t.kind.isNull()) {
            out += t.literal;
            continue;
        }
        int value = t.kind == QLatin1Char('d') ? date.day() : t.kind == QLatin1Char('m') ? date.month() : date.year();
        // A one-letter run prints without padding and any longer run pads to two digits, so "ddd"
        // still prints the day number.
        int width = t.length >= 2 ? 2 : 1;
        // A year run of one or two letters keeps only the last two digits (a year of 2024 under
        // "yy" prints "24"); three or more letters pad the full year to four digits.
        if (t.kind == QLatin1Char('y')) {
            if (t.length <= 2)
                value %= 100;
            else
                width = 4;
        }
        out += QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
    }
    return out;
}

// Order of day, month and year in the short date format, e.g. "dmy".
QString dateOrder(const QString &format)
{
    QString order;
    for (const DateToken &t : dateTokens(format))
        if (!t.kind.isNull() && !order.contains(t.kind))
            order += t.kind;
    // A format that lacks any of day, month or year falls back to day-month-year; "mm/dd/yyyy"
    // gives "mdy".
    return order.size() == 3 ? order : QStringLiteral("dmy");
}

// Accepts "h:n" or "h:n:s" with fractional seconds; hour and minute ranges are left to
// QTime::isValid.
std::optional<QTime> parseTime(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    bool ok1 = false, ok2 = false, ok3 = true;
    const int h = parts[0].toInt(&ok1);
    const int n = parts[1].toInt(&ok2);
    double s = 0;
    if (parts.size() == 3)
        s = parts[2].toDouble(&ok3);
    if (!ok1 || !ok2 || !ok3 || s < 0 || s >= 60)
        return std::nullopt;
    const int whole = int(s);
    // Milliseconds are rounded and capped at 999, so a seconds field of 59.9996 (999.6 ms, rounded
    // to 1000) stays inside the same second instead of overflowing.
    const int ms = int(std::lround((s - whole) * 1000));
    QTime t(h, n, whole, std::min(ms, 999));
    if (!t.isValid())
        return std::nullopt;
    return t;
}

// Needs exactly three non-empty integer fields split on '/', '.' or '-'; anything else is refused
// rather than guessed.
std::optional<QDate> parseDate(const QString &text, const QString &format)
{
    static const QRegularExpression separators(QStringLiteral("[/.\\-]"));
    const QStringList parts = text.split(separators);
    if (parts.size() != 3)
        return std::nullopt;
    int values[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        values[i] = parts[i].toInt(&ok);
        if (!ok || parts[i].isEmpty())
            return std::nullopt;
    }
    // A four-digit first field is the ISO order, whatever the format says:
    // that is how dates come back from the engines as text.
    QString order = parts[0].size() == 4 ? QStringLiteral("ymd") : dateOrder(format);
    int d = 0, m = 0, y = 0;
    for (int i = 0; i < 3; ++i) {
        if (order[i] == QLatin1Char('d'))
            d = values[i];
        else if (order[i] == QLatin1Char('m'))
            m = values[i];
        else
            y = values[i];
    }
    // The order always contains 'y' here, because dateOrder returns only a full three-letter
    // order.
    const qsizetype yearField = order.indexOf(QLatin1Char('y'));
    // A year field of one or two digits is windowed: values below 50 land in the 2000s and the
    // rest in the 1900s, so 49 reads as 2049 and 50 as 1950.
    if (parts[yearField].size() <= 2)
        y += y < 50 ? 2000 : 1900;
    const QDate date(y, m, d);
    // QDate rejects impossible combinations such as month 13 or day 31 in a 30-day month, and the
    // parse then fails.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

}  // namespace

// Built once from the system locale on first use; the returned reference is mutable, so a change
// here affects every later format and parse in the process.
FormatSettings &FormatSettings::global()
{
    static FormatSettings settings = fromSystemLocale();
    return settings;
}

FormatSettings FormatSettings::fromSystemLocale()
{
    const QLocale locale = QLocale::system();
    FormatSettings s;
    // The C locale is no regional choice at all (a server, a fresh
    // container): keep the separators the users of this report read,
    // "1.234,56".
    if (locale.language() == QLocale::C)
        return s;
    // Only the first character of the locale's separators is kept; an empty separator falls back
    // to '.' or ','.
    const QString dec = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    s.decimalSeparator = dec.isEmpty() ? QLatin1Char('.') : dec.at(0);
    s.thousandSeparator = group.isEmpty() ? QLatin1Char(',') : group.at(0);
    // The short date format is fixed whenever the locale is not C, whatever order the locale
    // itself uses.
    s.shortDateFormat = QStringLiteral("dd/mm/yyyy");
    return s;
}

QString formatFloat(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NAN");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (v == 0)
        return QStringLiteral("0");
    // The fewest significant digits that read back as the same double,
    // capped at 15 so that sums like 0.1 + 0.2 print "0,3".
    char buf[64];
    int precision = 1;
    // For 30, precision 1 already gives "3e+01", which reads back as 30, so the loop stops there;
    // 0.1 + 0.2 never reads back exactly and stops at 15 digits as "0.3".
    for (; precision <= 15; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, v);
        if (std::strtod(buf, nullptr) == v || precision == 15)
            break;
    }
    // "%g" turns to an exponent as soon as the digits are fewer than the
    // integer part (30 -> "3e+01"); the general format writes fixed point
    // from 0.0001 up to 15 integer digits, so a term of 30 days reads "30".
    if (const char *e = std::strchr(buf, 'e'); e && std::fabs(v) >= 1e-4 && std::fabs(v) < 1e15) {
        const int exponent = std::atoi(e + 1);
        // The decimals kept are the significant digits minus those left of the point: 30 with
        // precision 1 and exponent 1 gives max(0, -1) = 0, so "%.0f" prints "30".
        std::snprintf(buf, sizeof buf, "%.*f", std::max(0, precision - 1 - exponent), v);
    }
    return withDecimalSeparator(delphiExponent(QString::fromLatin1(buf)));
}

bool RoundedDigits::isZero() const
{
    return integer == "0" && fraction.find_first_not_of('0') == std::string::npos;
}

// Rounds half-up on the shortest decimal text that reads back as the same double, not on its exact
// binary value.
RoundedDigits roundedDigits(double absValue, int decimals)
{
    decimals = std::clamp(decimals, 0, 18);
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(absValue), std::chars_format::fixed);
    const std::string_view text(buf, size_t(res.ptr - buf));
    const size_t point = text.find('.');
    const std::string integer(text.substr(0, point));
    std::string fraction(point == std::string_view::npos ? std::string_view() : text.substr(point + 1));
    // The fraction is padded to one digit more than requested, so the rounding digit at
    // fraction[decimals] always exists.
    if (int(fraction.size()) < decimals + 1)
        fraction.append(size_t(decimals + 1) - fraction.size(), '0');
    std::string kept = integer + fraction.substr(0, size_t(decimals));
    // A carry runs left through nines: 9.995 at two decimals keeps "999", turns it into "000",
    // prefixes '1' and gives integer "10", fraction "00".
    if (fraction[size_t(decimals)] >= '5') {
        int i = int(kept.size()) - 1;
        while (i >= 0 && kept[size_t(i)] == '9')
            kept[size_t(i--)] = '0';
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[size_t(i)];
    }
    RoundedDigits r;
    r.integer = kept.substr(0, kept.size() - size_t(decimals));
    r.fraction = kept.substr(kept.size() - size_t(decimals));
    const size_t firstNonZero = r.integer.find_first_not_of('0');
    // Leading zeros are stripped from the integer part, keeping a lone "0" when nothing else
    // remains.
    r.integer = firstNonZero == std::string::npos ? "0" : r.integer.substr(firstNonZero);
    return r;
}

QString formatFixed(double v, int decimals)
{
    if (!std::isfinite(v))
        return formatFloat(v);
    const RoundedDigits r = roundedDigits(v, decimals);
    QString out = QString::fromLatin1(r.integer);
    if (!r.fraction.empty())
        out += FormatSettings::global().decimalSeparator + QString::fromLatin1(r.fraction);
    // The minus is dropped when the value rounds to zero, so -0.004 at two decimals prints as zero
    // with no sign.
    if (v < 0 && !r.isZero())
        out.prepend(QLatin1Char('-'));
    return out;
}

QString formatDate(double days)
{
    // The time of day is dropped; only the date part of the day count is printed.
    return formatDateWith(fromDays(days).date(), FormatSettings::global().shortDateFormat);
}

QString formatDateTime(double days)
{
    const QDateTime dt = fromDays(days);
    QString out = formatDateWith(dt.date(), FormatSettings::global().shortDateFormat);
    // The time is appended only when it is not exactly midnight, and milliseconds are never shown.
    if (dt.time().msecsSinceStartOfDay() != 0)
        out += dt.time().toString(QStringLiteral(" HH:mm:ss"));
    return out;
}

std::optional<double> parseFloat(const QString &text)
{
    const QString s = text.trimmed();
    const QChar sep = FormatSettings::global().decimalSeparator;
    // sign? digits* (sep digits*)? (E sign? digits+)?, with at least one
    // mantissa digit; nothing else, so grouping is refused.
    qsizetype i = 0;
    QString plain;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        plain += s[i++];
    int mantissaDigits = 0;
    // Only ASCII digits count, so other Unicode digits end the number and the parse fails.
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
        plain += s[i++];
        ++mantissaDigits;
    }
    // The global decimal separator is the only point accepted; with ',' as separator "-1,5E3"
    // becomes "-1.5e3" and reads as -1500, while "1.234,56" is refused.
    if (i < s.size() && s[i] == sep) {
        plain += QLatin1Char('.');
        ++i;
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
            plain += s[i++];
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < s.size() && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        plain += QLatin1Char('e');
        ++i;
        if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
            plain += s[i++];
        int expDigits = 0;
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
            plain += s[i++];
            ++expDigits;
        }
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;
    bool ok = false;
    const double v = plain.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<double> parseDateTime(const QString &text)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    // The date and time parts split at the first whitespace or 'T', so ISO text with a 'T' parses
    // as well.
    const qsizetype space = s.indexOf(QRegularExpression(QStringLiteral("[\\sT]")));
    const QString datePart = space < 0 ? s : s.left(space);
    const QString timePart = space < 0 ? QString() : s.mid(space + 1).trimmed();
    const auto date = parseDate(datePart, FormatSettings::global().shortDateFormat);
    if (!date)
        return std::nullopt;
    // Text without a time part stands for midnight of that date.
    QTime time(0, 0);
    if (!timePart.isEmpty()) {
        const auto t = parseTime(timePart);
        if (!t)
            return std::nullopt;
        time = *t;
    }
    return toDays(*date, time);
}

}  // namespace db
