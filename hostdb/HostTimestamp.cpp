// Calendar arithmetic on whole seconds.  Days are counted with the usual
// civil-from-days conversion (eras of 400 years starting on 1 March), which
// keeps leap years right without a table.
#include "hostdb/HostTimestamp.h"

#include <cmath>
#include <cstdio>

namespace hostdb {

namespace {

// Day 0 is 0000-03-01. January and February count as the end of the previous year, so a leap day
// is the last day of its year. Example: 2000-03-01 gives y 2000, era 5, yoe 0, doy 0, so 5 x
// 146097 = 730485.
int64_t daysFromCivil(int64_t y, int m, int d)
{
    y -= m <= 2;
    // Floor division for negative years: y = -1 gives era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Months are counted from March; (153 x index + 2) / 5 gives the 31, 30, 31, 30, 31 pattern of
    // month starts. April is index 1, giving 31.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}

struct Civil {
    int64_t year;
    int month;
    int day;
};

Civil civilFromDays(int64_t z)
{
    // Inverse of daysFromCivil: the era comes from a floor division of the day count, then the
    // year, day and month within it.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // The year is one more for January and February, because the year counted here starts in
    // March.
    return {yoe + era * 400 + (m <= 2), m, d};
}

// make uses this to reject day numbers past the month's end, such as 2023-02-29.
int daysInMonth(int64_t y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

int64_t floorDiv(int64_t a, int64_t b)
{
    // Rounds toward minus infinity: floorDiv(-1, 86400) is -1, so a second before day 0 falls on
    // the previous day, where plain division would give 0.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Reads exactly `width` digits at `pos`.
bool digits(std::string_view s, size_t pos, size_t width, int &out)
{
    if (pos + width > s.size())
        return false;
    out = 0;
    for (size_t i = pos; i < pos + width; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

std::optional<HostTimestamp> make(int y, int mo, int d, int h, int mi, int se)
{
    // Negative fields cannot occur, since digits accepts only '0' to '9'; the year is not checked,
    // and its four digits keep it in 0 to 9999.
    if (mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 23 || mi > 59 || se > 59)
        return std::nullopt;
    return HostTimestamp::fromDate(y, mo, d).addSeconds(h * 3600 + mi * 60 + se);
}

// Parses " HH:MM:SS[.fff]" (or 'T') at `pos`, or nothing at the end.
bool timeOfDay(std::string_view s, size_t pos, int &h, int &mi, int &se)
{
    h = mi = se = 0;
    if (pos == s.size())
        return true;
    // The checks short-circuit in order, so each index is read only after the size it needs has
    // been checked.
    if ((s[pos] != ' ' && s[pos] != 'T') || !digits(s, pos + 1, 2, h) || s.size() < pos + 9 || s[pos + 3] != ':'
        || !digits(s, pos + 4, 2, mi) || s[pos + 6] != ':' || !digits(s, pos + 7, 2, se))
        return false;
    size_t end = pos + 9;
    // Fractional digits are consumed and dropped; a '.' with no digits after it is also accepted.
    if (end < s.size() && s[end] == '.') {
        ++end;
        while (end < s.size() && s[end] >= '0' && s[end] <= '9')
            ++end;
    }
    // Any text left after the time makes the whole parse fail.
    return end == s.size();
}

}  // namespace

HostTimestamp HostTimestamp::fromDate(int year, int month, int day)
{
    return HostTimestamp(daysFromCivil(year, month, day) * secondsPerDay);
}

std::optional<HostTimestamp> HostTimestamp::parse(std::string_view s)
{
    int y, mo, d, h, mi, se;
    // Checking the size before s[4] and s[7] keeps those reads inside the text.
    if (!digits(s, 0, 4, y) || s.size() < 10 || s[4] != '-' || !digits(s, 5, 2, mo) || s[7] != '-'
        || !digits(s, 8, 2, d) || !timeOfDay(s, 10, h, mi, se))
        return std::nullopt;
    return make(y, mo, d, h, mi, se);
}

std::optional<HostTimestamp> HostTimestamp::parse(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return parse(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

std::optional<HostTimestamp> HostTimestamp::parseBrazilian(std::string_view s)
{
    int y, mo, d, h, mi, se;
    if (!digits(s, 0, 2, d) || s.size() < 10 || s[2] != '/' || !digits(s, 3, 2, mo) || s[5] != '/'
        || !digits(s, 6, 4, y) || !timeOfDay(s, 10, h, mi, se))
        return std::nullopt;
    return make(y, mo, d, h, mi, se);
}

HostTimestamp HostTimestamp::startOfDay() const
{
    // Floors, so a time before day 0 goes back to the midnight that starts its own day.
    return HostTimestamp(floorDiv(seconds_, secondsPerDay) * secondsPerDay);
}

HostTimestamp HostTimestamp::addDays(double days) const
{
    // Half a day is 43200 seconds; 0.000001 days (0.0864 s) rounds to no change.
    return HostTimestamp(seconds_ + static_cast<int64_t>(std::llround(days * secondsPerDay)));
}

int HostTimestamp::year() const { return static_cast<int>(civilFromDays(floorDiv(seconds_, secondsPerDay)).year); }
int HostTimestamp::month() const { return civilFromDays(floorDiv(seconds_, secondsPerDay)).month; }
int HostTimestamp::day() const { return civilFromDays(floorDiv(seconds_, secondsPerDay)).day; }

std::string HostTimestamp::toStdString() const
{
    const int64_t days = floorDiv(seconds_, secondsPerDay);
    const int64_t rest = seconds_ - days * secondsPerDay;
    const Civil c = civilFromDays(days);
    const int hour = static_cast<int>(rest / 3600), minute = static_cast<int>(rest / 60 % 60),
              second = static_cast<int>(rest % 60);
    // Years outside 0 to 9999 do not fit the fixed four-digit template below, so snprintf writes
    // them, with a minus sign for negative years.
    if (c.year < 0 || c.year > 9999) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%04lld-%02d-%02d %02d:%02d:%02d", static_cast<long long>(c.year), c.month,
                      c.day, hour, minute, second);
        return buf;
    }
    // The usual years by hand: trunc_dia and soma_dias give their result
    // as this text once per item, and snprintf was a good part of it.
    std::string text = "0000-00-00 00:00:00";
    // Writes `width` digits right to left at `at`, padding with the template's zeros.
    const auto put = [&text](size_t at, int64_t value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            text[at + size_t(i)] = static_cast<char>('0' + value % 10);
    };
    put(0, c.year, 4);
    put(5, c.month, 2);
    put(8, c.day, 2);
    put(11, hour, 2);
    put(14, minute, 2);
    put(17, second, 2);
    return text;
}

QString HostTimestamp::toString() const
{
    return QString::fromStdString(toStdString());
}

QString HostTimestamp::toBrazilianDate() const
{
    return QStringLiteral("%1/%2/%3")
        .arg(day(), 2, 10, QLatin1Char('0'))
        .arg(month(), 2, 10, QLatin1Char('0'))
        .arg(year(), 4, 10, QLatin1Char('0'));
}

}  // namespace hostdb
