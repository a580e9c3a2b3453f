// ISO date-time text of the engines.  The parser is hand-written: every text
// value of a SQLite result goes through it to tell dates from text, so it
// must reject ordinary text after a glance at a few characters.
#include "platform/db/IsoDateTime.h"

#include "platform/db/Variant.h"

#include <cmath>

namespace db {

namespace {

bool digitsAt(QStringView s, qsizetype from, qsizetype count, int &value)
{
    value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    return true;
}

}  // namespace

QString isoDateTimeText(double days)
{
    // Round to whole seconds on the serial itself so 23:59:59.9996 does not
    // print as 23:59:59 of the wrong second.
    const double seconds = std::round(days * 86400.0);
    return fromDays(seconds / 86400.0).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::optional<double> parseIsoDateTime(QStringView s)
{
    if (s.size() < 10 || s[4] != u'-' || s[7] != u'-')
        return std::nullopt;
    int y = 0, m = 0, d = 0;
    if (!digitsAt(s, 0, 4, y) || !digitsAt(s, 5, 2, m) || !digitsAt(s, 8, 2, d))
        return std::nullopt;
    const QDate date(y, m, d);
    if (!date.isValid())
        return std::nullopt;
    QTime time(0, 0);
    if (s.size() > 10) {
        if (s.size() < 19 || (s[10] != u' ' && s[10] != u'T') || s[13] != u':' || s[16] != u':')
            return std::nullopt;
        int h = 0, n = 0, sec = 0;
        if (!digitsAt(s, 11, 2, h) || !digitsAt(s, 14, 2, n) || !digitsAt(s, 17, 2, sec))
            return std::nullopt;
        qsizetype i = 19;
        int ms = 0;
        if (i < s.size() && s[i] == u'.') {
            ++i;
            int scale = 100;
            const qsizetype start = i;
            while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
                ms += scale * (s[i].unicode() - u'0');
                scale /= 10;
                ++i;
            }
            if (i == start)
                return std::nullopt;
        }
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
            int zone = 0;
            if (s.size() < i + 3 || !digitsAt(s, i + 1, 2, zone))
                return std::nullopt;
            i += 3;
            if (i < s.size() && s[i] == u':')
                ++i;
            int minutes = 0;
            if (i + 2 <= s.size() && digitsAt(s, i, 2, minutes))
                i += 2;
        }
        if (i != s.size())
            return std::nullopt;
        time = QTime(h, n, sec, std::min(ms, 999));
        if (!time.isValid())
            return std::nullopt;
    }
    return toDays(date, time);
}

}  // namespace db
