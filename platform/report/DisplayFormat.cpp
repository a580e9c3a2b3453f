// Delphi-style number and date display formats; see DisplayFormat.h.
#include "platform/report/DisplayFormat.h"

#include "platform/db/FormatSettings.h"

#include <QDateTime>

#include <cmath>
#include <charconv>
#include <string>
#include <string_view>

namespace report {

namespace {

// Splits on ';' outside quoted text.
QStringList splitSections(const QString &format)
{
    QStringList out;
    QString current;
    QChar quote;
    // A quote character is kept in the section text so parseSection can see it, and a ';' between
    // quotes stays inside its section instead of starting a new one.
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            current += c;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
            current += c;
        } else if (c == u';') {
            out << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // The last section is always appended, so an empty format gives one empty section and "0;"
    // gives a second, empty one.
    out << current;
    return out;
}

QString groupThousands(const QString &digits, QChar separator)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    const int n = int(digits.size());
    // A separator goes before each digit that has a multiple of three digits to its right:
    // "1234567" (n = 7) gets one before i = 1 and i = 4, giving 1,234,567 when ',' is the
    // separator.
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

}  // namespace

DisplayFormat::DisplayFormat(const QString &format) : format_(format)
{
    for (const QString &s : splitSections(format))
        sections_.push_back(parseSection(s));
}

DisplayFormat::Section DisplayFormat::parseSection(const QString &text)
{
    Section s;
    bool seenDigit = false;
    bool inDecimals = false;
    QChar quote;
    // Quote marks are dropped. Literal text before the first placeholder or '.' goes to prefix and
    // everything after goes to suffix, so a literal written between digits prints after the whole
    // number.
    for (QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (seenDigit ? s.suffix : s.prefix) += c;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'0' || c == u'#') {
            seenDigit = true;
            // minDecimals ends at the position of the last '0' after the point: "0.0#" gives
            // maxDecimals 2 and minDecimals 1.
            if (inDecimals) {
                ++s.maxDecimals;
                if (c == u'0')
                    s.minDecimals = s.maxDecimals;
            } else if (c == u'0') {
                ++s.minIntegerDigits;
            }
        } else if (c == u'.' && !inDecimals) {
            seenDigit = true;
            inDecimals = true;
        } else if (c == u',' && !inDecimals) {
            s.grouping = true;
        } else {
            (seenDigit ? s.suffix : s.prefix) += c;
        }
    }
    return s;
}

QString DisplayFormat::applySection(const Section &s, double absValue, bool withMinus)
{
    const db::FormatSettings &fs = db::FormatSettings::global();
    const db::RoundedDigits rounded = db::roundedDigits(absValue, s.maxDecimals);
    QString integer = QString::fromLatin1(rounded.integer);
    QString decimals = QString::fromLatin1(rounded.fraction);
    // Trailing zeros are dropped only down to minDecimals: with "0.0#", the value 2.5 rounds to
    // fraction "50" and prints as 2, the decimal separator and 5.
    while (decimals.size() > s.minDecimals && decimals.endsWith(u'0'))
        decimals.chop(1);
    // "#.##" prints 0,5 as ",5": the integer zero is only a placeholder.
    if (integer == u"0" && s.minIntegerDigits == 0)
        integer.clear();
    while (integer.size() < s.minIntegerDigits)
        integer.prepend(u'0');
    if (s.grouping)
        integer = groupThousands(integer, fs.thousandSeparator);
    QString out = s.prefix;
    // The sign goes before the prefix, so "$0" with -3 prints -$3.
    if (withMinus)
        out.prepend(u'-');
    out += integer;
    if (!decimals.isEmpty())
        out += fs.decimalSeparator + decimals;
    out += s.suffix;
    return out;
}

QString DisplayFormat::formatNumber(double value) const
{
    if (sections_.empty() || format_.isEmpty() || !std::isfinite(value))
        return db::formatFloat(value);
    const bool negative = value < 0;
    const double absValue = std::fabs(value);
    // The zero section applies to values that print as zero after rounding.
    const Section &first = sections_.front();
    // The zero test uses the first section's decimals: with "0.00;-0.00;zero", -0.004 prints
    // "zero". Without a zero section it takes the positive section, not the negative one.
    const bool roundsToZero = db::roundedDigits(absValue, first.maxDecimals).isZero();
    if (roundsToZero && sections_.size() >= 3)
        return applySection(sections_[2], 0.0, false);
    if (negative && !roundsToZero) {
        // The negative section gets the absolute value and no minus, because its own text supplies
        // the sign.
        if (sections_.size() >= 2)
            return applySection(sections_[1], absValue, false);
        return applySection(first, absValue, true);
    }
    return applySection(first, absValue, false);
}

QString DisplayFormat::formatDate(double days) const
{
    const QDateTime dt = db::fromDays(days);
    if (format_.isEmpty())
        return db::formatDateTime(days);
    QString out;
    bool afterHour = false;
    const QString f = format_;
    qsizetype i = 0;
    // The format is read in runs of one letter, ignoring case, and each run is one token. "ddd"
    // prints a two-digit day, "yyy" a two-digit year, and any other run is copied unchanged.
    while (i < f.size()) {
        const QChar c = f[i].toLower();
        qsizetype run = 1;
        while (i + run < f.size() && f[i + run].toLower() == c)
            ++run;
        auto two = [](int v) { return QString::number(v).rightJustified(2, u'0'); };
        // afterHour survives literal runs, so in "hh:mm" the 'm' run means minutes. Every other
        // date or time token clears it, so "hh:nn mm" prints the month last.
        if (c == u'd') {
            out += run >= 2 ? two(dt.date().day()) : QString::number(dt.date().day());
            afterHour = false;
        } else if (c == u'm' && !afterHour) {
            out += run >= 2 ? two(dt.date().month()) : QString::number(dt.date().month());
        } else if (c == u'm' || c == u'n') {
            out += run >= 2 ? two(dt.time().minute()) : QString::number(dt.time().minute());
            afterHour = false;
        } else if (c == u'y') {
            out += run >= 4 ? QString::number(dt.date().year()).rightJustified(4, u'0')
                            : two(dt.date().year() % 100);
            afterHour = false;
        } else if (c == u'h') {
            out += run >= 2 ? two(dt.time().hour()) : QString::number(dt.time().hour());
            afterHour = true;
        } else if (c == u's') {
            out += run >= 2 ? two(dt.time().second()) : QString::number(dt.time().second());
            afterHour = false;
        } else {
            out += f.mid(i, run);
            i += run;
            continue;
        }
        i += run;
    }
    return out;
}

QString DisplayFormat::format(const db::Variant &value) const
{
    if (value.isNullOrEmpty())
        return QString();
    // Dates are tested first, so a date value never reaches the number sections. With no format,
    // each kind prints its own text.
    if (value.type() == db::VarType::Date)
        return format_.isEmpty() ? value.toText() : formatDate(value.toDays());
    if (value.isNumeric())
        return format_.isEmpty() ? value.toText() : formatNumber(value.toDouble());
    return value.toText();
}

}  // namespace report
