// Variants: construction per kind, the conversions between kinds and the
// date-time serial.  Integers of every width share one signed or unsigned
// 64-bit store, floats and dates one double; the type code keeps the kind.
#include "platform/db/Variant.h"

#include "platform/db/FormatSettings.h"
#include "platform/db/IsoDateTime.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace db {

namespace {

constexpr qint64 kMsecsPerDay = 86400000;

const QDate &serialEpoch()
{
    static const QDate epoch(1899, 12, 30);
    return epoch;
}

// Text to a whole number: plain integer text first, then any number the
// regional format reads, rounded as a float would be.
std::optional<double> textToNumber(const QString &s)
{
    bool ok = false;
    const qint64 whole = s.trimmed().toLongLong(&ok);
    if (ok)
        return static_cast<double>(whole);
    return parseFloat(s);
}

// A 32-bit float carries about 7 significant digits; printing the double it
// widens to would show the binary noise (1.1f is 1.10000002384186).
double singlePrecision(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", v);
    return std::strtod(buf, nullptr);
}

}  // namespace

bool isSignedKind(VarType t)
{
    switch (t) {
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::ShortInt:
    case VarType::Int64:
        return true;
    default:
        return false;
    }
}

bool isUnsignedKind(VarType t)
{
    switch (t) {
    case VarType::Byte:
    case VarType::Word:
    case VarType::LongWord:
    case VarType::UInt64:
        return true;
    default:
        return false;
    }
}

bool isFloatKind(VarType t)
{
    return t == VarType::Single || t == VarType::Double || t == VarType::Currency;
}

bool isIntegerKind(VarType t)
{
    return isSignedKind(t) || isUnsignedKind(t);
}

bool isNumericKind(VarType t)
{
    return isIntegerKind(t) || isFloatKind(t);
}

QString varTypeName(VarType t)
{
    switch (t) {
    case VarType::Empty: return QStringLiteral("Empty");
    case VarType::Null: return QStringLiteral("Null");
    case VarType::SmallInt: return QStringLiteral("Smallint");
    case VarType::Integer: return QStringLiteral("Integer");
    case VarType::Single: return QStringLiteral("Single");
    case VarType::Double: return QStringLiteral("Double");
    case VarType::Currency: return QStringLiteral("Currency");
    case VarType::Date: return QStringLiteral("Date");
    case VarType::OleStr: return QStringLiteral("OleStr");
    case VarType::Boolean: return QStringLiteral("Boolean");
    case VarType::ShortInt: return QStringLiteral("ShortInt");
    case VarType::Byte: return QStringLiteral("Byte");
    case VarType::Word: return QStringLiteral("Word");
    case VarType::LongWord: return QStringLiteral("LongWord");
    case VarType::Int64: return QStringLiteral("Int64");
    case VarType::UInt64: return QStringLiteral("UInt64");
    case VarType::String: return QStringLiteral("String");
    case VarType::UString: return QStringLiteral("UnicodeString");
    case VarType::Blob: return QStringLiteral("Array Byte");
    }
    return QStringLiteral("Unknown");
}

VariantConversionError::VariantConversionError(VarType from, const char *to)
    : std::runtime_error(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                             .arg(varTypeName(from), QString::fromLatin1(to))
                             .toStdString())
{
}

Variant Variant::null() { return Variant(VarType::Null, std::monostate{}); }
Variant Variant::fromSmallInt(int16_t v) { return Variant(VarType::SmallInt, int64_t(v)); }
Variant Variant::fromInteger(int32_t v) { return Variant(VarType::Integer, int64_t(v)); }
Variant Variant::fromSingle(float v) { return Variant(VarType::Single, double(v)); }
Variant Variant::fromDouble(double v) { return Variant(VarType::Double, v); }
Variant Variant::fromCurrency(double v) { return Variant(VarType::Currency, v); }
Variant Variant::fromDate(double days) { return Variant(VarType::Date, days); }
Variant Variant::fromDateTime(const QDateTime &dt) { return fromDate(db::toDays(dt)); }
Variant Variant::fromOleStr(const QString &s) { return Variant(VarType::OleStr, s); }
Variant Variant::fromBool(bool v) { return Variant(VarType::Boolean, v); }
Variant Variant::fromShortInt(int8_t v) { return Variant(VarType::ShortInt, int64_t(v)); }
Variant Variant::fromByte(uint8_t v) { return Variant(VarType::Byte, uint64_t(v)); }
Variant Variant::fromWord(uint16_t v) { return Variant(VarType::Word, uint64_t(v)); }
Variant Variant::fromLongWord(uint32_t v) { return Variant(VarType::LongWord, uint64_t(v)); }
Variant Variant::fromInt64(int64_t v) { return Variant(VarType::Int64, v); }
Variant Variant::fromUInt64(uint64_t v) { return Variant(VarType::UInt64, v); }
Variant Variant::fromString(const QString &s) { return Variant(VarType::String, s); }
Variant Variant::fromUString(const QString &s) { return Variant(VarType::UString, s); }
Variant Variant::fromBlob(const QByteArray &b) { return Variant(VarType::Blob, b); }

bool Variant::isNumeric() const
{
    return isNumericKind(type_);
}

bool Variant::isText() const
{
    return type_ == VarType::String || type_ == VarType::UString || type_ == VarType::OleStr;
}

QString Variant::toText() const
{
    if (isNullOrEmpty())
        return QString();
    if (isSignedKind(type_))
        return QString::number(std::get<int64_t>(value_));
    if (isUnsignedKind(type_))
        return QString::number(std::get<uint64_t>(value_));
    if (type_ == VarType::Single)
        return formatFloat(singlePrecision(std::get<double>(value_)));
    if (isFloatKind(type_))
        return formatFloat(std::get<double>(value_));
    if (type_ == VarType::Date)
        return formatDateTime(std::get<double>(value_));
    if (type_ == VarType::Boolean)
        return std::get<bool>(value_) ? QStringLiteral("True") : QStringLiteral("False");
    if (isText())
        return std::get<QString>(value_);
    throw VariantConversionError(type_, "UnicodeString");
}

double Variant::toDouble() const
{
    if (isSignedKind(type_))
        return static_cast<double>(std::get<int64_t>(value_));
    if (isUnsignedKind(type_))
        return static_cast<double>(std::get<uint64_t>(value_));
    if (isFloatKind(type_) || type_ == VarType::Date)
        return std::get<double>(value_);
    if (type_ == VarType::Boolean)
        return std::get<bool>(value_) ? 1.0 : 0.0;
    if (isText()) {
        if (const auto v = parseFloat(std::get<QString>(value_)))
            return *v;
    }
    throw VariantConversionError(type_, "Double");
}

int64_t Variant::toInt64() const
{
    if (isSignedKind(type_))
        return std::get<int64_t>(value_);
    if (isUnsignedKind(type_)) {
        const uint64_t u = std::get<uint64_t>(value_);
        if (u > uint64_t(std::numeric_limits<int64_t>::max()))
            throw VariantConversionError(type_, "Int64");
        return int64_t(u);
    }
    if (type_ == VarType::Boolean)
        return std::get<bool>(value_) ? 1 : 0;
    if (isText()) {
        bool ok = false;
        const qint64 whole = std::get<QString>(value_).trimmed().toLongLong(&ok);
        if (ok)
            return whole;
    }
    std::optional<double> d;
    if (isFloatKind(type_) || type_ == VarType::Date)
        d = std::get<double>(value_);
    else if (isText())
        d = parseFloat(std::get<QString>(value_));
    // Floats become whole numbers by rounding half to even, as the
    // automation conversions do (2.5 -> 2, 3.5 -> 4).
    if (d && std::isfinite(*d) && std::fabs(*d) < 9.2e18)
        return static_cast<int64_t>(std::nearbyint(*d));
    throw VariantConversionError(type_, "Int64");
}

int32_t Variant::toInt() const
{
    int64_t v = 0;
    try {
        v = toInt64();
    } catch (const VariantConversionError &) {
        throw VariantConversionError(type_, "Integer");
    }
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        throw VariantConversionError(type_, "Integer");
    return int32_t(v);
}

bool Variant::toBool() const
{
    if (type_ == VarType::Boolean)
        return std::get<bool>(value_);
    if (isNumeric() || type_ == VarType::Date)
        return toDouble() != 0.0;
    if (isText()) {
        const QString s = std::get<QString>(value_).trimmed();
        if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        if (const auto v = textToNumber(s))
            return *v != 0.0;
    }
    throw VariantConversionError(type_, "Boolean");
}

double Variant::toDays() const
{
    if (type_ == VarType::Date || isFloatKind(type_))
        return std::get<double>(value_);
    if (isNumeric())
        return toDouble();
    if (isText()) {
        // Asked for a date, a text converts from the regional form or from
        // the engines' ISO form (a date an engine without a date type
        // computed and returned as text).
        if (const auto v = parseDateTime(std::get<QString>(value_)))
            return *v;
        if (const auto v = parseIsoDateTime(std::get<QString>(value_)))
            return *v;
    }
    throw VariantConversionError(type_, "Date");
}

QDateTime Variant::toDateTime() const { return fromDays(toDays()); }

QByteArray Variant::toBlob() const
{
    if (type_ == VarType::Blob)
        return std::get<QByteArray>(value_);
    if (isText())
        return std::get<QString>(value_).toUtf8();
    throw VariantConversionError(type_, "Array Byte");
}

bool Variant::operator==(const Variant &o) const
{
    return type_ == o.type_ && value_ == o.value_ && decimal_ == o.decimal_;
}

QByteArray shortestDecimalText(double v)
{
    if (v == 0.0)
        return QByteArrayLiteral("0");
    if (!std::isfinite(v))
        return QByteArray::number(v);
    char buf[400];  // the longest fixed form of a double has some 330 characters
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return QByteArray(buf, res.ptr - buf);
}

namespace {

// The text without the blanks around it.
std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isPlainDecimal(std::string_view digits)
{
    bool plain = true, anyDigit = false;
    int points = 0;
    for (size_t i = 0; i < digits.size() && plain; ++i) {
        const char c = digits[i];
        if (c == '.')
            plain = ++points == 1;
        else if (c == '-')
            plain = i == 0;
        else
            plain = anyDigit = c >= '0' && c <= '9';
    }
    return plain && anyDigit;
}

// Whether the shortest fixed text of `v` is `digits` (shortestDecimalText,
// without building the text).
bool printsAs(double v, std::string_view digits)
{
    if (v == 0.0)
        return digits == "0";
    char buf[400];  // the longest fixed form of a double has some 330 characters
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string_view(buf, size_t(res.ptr - buf)) == digits;
}

}  // namespace

bool isPlainDecimalText(const QByteArray &text)
{
    return isPlainDecimal(trimmed(std::string_view(text.constData(), size_t(text.size()))));
}

Variant Variant::fromDecimalText(const QByteArray &text)
{
    return fromDecimalChars(std::string_view(text.constData(), size_t(text.size())));
}

Variant Variant::fromDecimalChars(std::string_view text)
{
    std::string_view digits = trimmed(text);
    // Only a plain decimal keeps its digits; NaN and the infinities (which
    // PostgreSQL's numeric has) go as the double strtod reads.
    if (!isPlainDecimal(digits))
        return fromDouble(std::strtod(std::string(digits).c_str(), nullptr));

    if (digits.find('.') != std::string_view::npos) {
        while (digits.back() == '0')
            digits.remove_suffix(1);
        if (digits.back() == '.')
            digits.remove_suffix(1);
    }
    if (digits == "-0")
        digits = "0";
    double value = 0.0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);  // never the locale's comma
    Variant v(VarType::Double, value);
    // Past fifteen significant digits a double may read back as the text
    // and still not be the decimal every reader takes it for: the double
    // nearest to 549999999999.9999 prints as it, but lies as near to
    // 550000000000 as a rounding reads.  Such a figure keeps its digits.
    qsizetype significant = 0;
    for (const char c : digits)
        if ((c >= '1' && c <= '9') || (c == '0' && significant > 0))
            ++significant;
    if (significant > 15 || !printsAs(value, digits))
        v.decimal_ = QByteArray(digits.data(), qsizetype(digits.size()));
    return v;
}

double toDays(const QDateTime &dt) { return toDays(dt.date(), dt.time()); }

double toDays(QDate date, QTime time)
{
    const qint64 day = serialEpoch().daysTo(date);
    const double fraction = double(time.msecsSinceStartOfDay()) / double(kMsecsPerDay);
    // Before the epoch the serial counts whole days backwards while the
    // time of day still adds its fraction in magnitude (-1.25 is
    // 1899-12-29 06:00).
    return day < 0 ? double(day) - fraction : double(day) + fraction;
}

QDateTime fromDays(double days)
{
    double whole = std::trunc(days);
    qint64 msecs = std::llround(std::fabs(days - whole) * double(kMsecsPerDay));
    if (msecs >= kMsecsPerDay) {
        msecs -= kMsecsPerDay;
        whole += days < 0 ? -1 : 1;
    }
    return QDateTime(serialEpoch().addDays(qint64(whole)), QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

}  // namespace db
