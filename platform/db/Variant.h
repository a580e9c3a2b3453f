// Values that carry their kind, with the type codes of the common variant
// type (the automation numbering, plus 256 and 258 for the two native text
// kinds).  The database layer returns field values as variants and the
// database routines take and return them, so that a caller can tell an
// integer from a date or a text and choose the list-table column by kind.
//
// Conversions to text use the process-wide formats (FormatSettings); a
// conversion that cannot be made throws VariantConversionError.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <string_view>

#include <cstdint>
#include <stdexcept>
#include <variant>

namespace db {

// Whole type codes.  Array and by-reference flags are never set by this
// layer, so a test on the whole code rejects them as the callers expect.
enum class VarType : int {
    Empty = 0,
    Null = 1,
    SmallInt = 2,   // 16-bit signed
    Integer = 3,    // 32-bit signed
    Single = 4,     // 32-bit float
    Double = 5,     // 64-bit float
    Currency = 6,
    Date = 7,       // days since 1899-12-30, fraction = time of day
    OleStr = 8,     // automation string
    Boolean = 11,
    ShortInt = 16,  // 8-bit signed
    Byte = 17,      // 8-bit unsigned
    Word = 18,      // 16-bit unsigned
    LongWord = 19,  // 32-bit unsigned
    Int64 = 20,
    UInt64 = 21,
    String = 256,   // 8-bit text
    UString = 258,  // Unicode text
    Blob = 0x2011,  // array of bytes (a picture, a long raw column)
};

QString varTypeName(VarType t);

// The kinds of number: signed (SmallInt, Integer, ShortInt, Int64) and
// unsigned (Byte, Word, LongWord, UInt64) integers, and floats (Single,
// Double, Currency).
bool isSignedKind(VarType t);
bool isUnsignedKind(VarType t);
bool isIntegerKind(VarType t);
bool isFloatKind(VarType t);
bool isNumericKind(VarType t);

class VariantConversionError : public std::runtime_error {
public:
    VariantConversionError(VarType from, const char *to);
};

class Variant {
public:
    Variant() = default;  // Empty

    static Variant null();
    static Variant fromSmallInt(int16_t v);
    static Variant fromInteger(int32_t v);
    static Variant fromSingle(float v);
    static Variant fromDouble(double v);
    static Variant fromCurrency(double v);
    static Variant fromDate(double days);
    static Variant fromDateTime(const QDateTime &dt);
    static Variant fromOleStr(const QString &s);
    static Variant fromBool(bool v);
    static Variant fromShortInt(int8_t v);
    static Variant fromByte(uint8_t v);
    static Variant fromWord(uint16_t v);
    static Variant fromLongWord(uint32_t v);
    static Variant fromInt64(int64_t v);
    static Variant fromUInt64(uint64_t v);
    static Variant fromString(const QString &s);   // 8-bit text kind
    static Variant fromUString(const QString &s);  // Unicode text kind
    static Variant fromBlob(const QByteArray &b);
    // An exact decimal as an engine writes it ("-1234.5600"): a Double
    // holding the nearest double, which also keeps the decimal's own
    // digits (trailing zeros dropped) when the double does not read back
    // as them or they pass fifteen significant digits.  Other text (NaN,
    // Infinity) gives the double strtod reads.
    static Variant fromDecimalText(const QByteArray &text);
    // The same over characters a driver holds (one value of a result):
    // nothing is copied unless the digits must be kept.
    static Variant fromDecimalChars(std::string_view text);

    VarType type() const { return type_; }
    int typeCode() const { return static_cast<int>(type_); }
    bool isEmpty() const { return type_ == VarType::Empty; }
    bool isNull() const { return type_ == VarType::Null; }
    bool isNullOrEmpty() const { return isEmpty() || isNull(); }
    bool isNumeric() const;  // any integer, float or currency kind
    bool isText() const;     // String, UString, OleStr

    // Text with the process-wide formats: numbers with the regional decimal
    // separator and no grouping, dates as "dd/mm/yyyy" followed by the time
    // of day when there is one, Booleans as "True"/"False"; empty and null
    // give an empty text.
    QString toText() const;
    // Numeric conversions; text is parsed with the process-wide decimal
    // separator.  Null, empty, blobs and unparsable text throw.
    double toDouble() const;
    int64_t toInt64() const;
    int32_t toInt() const;
    // A number is true when it is not zero; text "True"/"False" (any case)
    // or a number in text.  Anything else throws.
    bool toBool() const;
    // Days since 1899-12-30 (the date-time serial); numbers are taken as
    // serials, text is parsed with the short date format.
    double toDays() const;
    QDateTime toDateTime() const;
    QByteArray toBlob() const;
    // The digits of the exact decimal this number came from when a double
    // cannot hold them all (fromDecimalText), else empty.  Writers that must
    // keep every digit (bound parameters, figure files) use it first.
    const QByteArray &decimalText() const { return decimal_; }

    bool operator==(const Variant &o) const;

private:
    using Storage = std::variant<std::monostate, bool, int64_t, uint64_t, double, QString, QByteArray>;
    Variant(VarType t, Storage s) : type_(t), value_(std::move(s)) {}
    VarType type_ = VarType::Empty;
    Storage value_;
    QByteArray decimal_;  // see decimalText()
};

// "-1234.5600", "7", ".5": digits with at most one point and a leading
// minus, as engines write exact decimals; blanks around it are allowed.
bool isPlainDecimalText(const QByteArray &text);

// The shortest text in fixed notation that reads back as exactly `v`
// ("0.1", "64081401508.8358", "-0.000125"); "0" for both zeros.
QByteArray shortestDecimalText(double v);

// Date-time serials: days since 1899-12-30 with the time of day as fraction.
double toDays(const QDateTime &dt);
// The same from a calendar day and a time of day.  A serial has no time
// zone: building a local QDateTime only to read its day and time back
// would consult the zone files on every call.
double toDays(QDate date, QTime time);
QDateTime fromDays(double days);

}  // namespace db
