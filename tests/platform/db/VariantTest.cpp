// Variant conversions under the Brazilian formats: text of every kind, the
// numeric and Boolean conversions, and the conversion errors.
#include "platform/db/Variant.h"
#include "tests/platform/db/CommaDecimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include <functional>

using db::VarType;
using db::Variant;

namespace {

// 2024-02-29 is serial 45351 (2024-01-01 is 45292; + 31 + 28);
// 13:45:10 is 49510 s of 86400.
constexpr double kLeapDayAfternoon = 45351.0 + 49510.0 / 86400.0;

// One row of the text table: label names the case in failure output, value is converted with
// toText(), and text is the UTF-8 it must equal.
struct TextCase {
    const char *label;
    Variant value;
    const char *text;
};

class VariantText : public ::testing::TestWithParam<TextCase> {
protected:
    // Exists for the whole of each test in the suite, so every toText() below runs while it does;
    // the expected texts, with ',' as decimal point and dd/mm/yyyy dates, depend on it.
    CommaDecimal formats_;
};

TEST_P(VariantText, UsesTheProcessFormats)
{
    EXPECT_EQ(GetParam().value.toText(), QString::fromUtf8(GetParam().text)) << GetParam().label;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VariantText,
    ::testing::Values(TextCase{"integer", Variant::fromInteger(-42), "-42"},
                      TextCase{"int64", Variant::fromInt64(5000000000LL), "5000000000"},
                      TextCase{"byte", Variant::fromByte(200), "200"},
                      TextCase{"double", Variant::fromDouble(1234.5), "1234,5"},
                      TextCase{"negative fraction", Variant::fromDouble(-0.25), "-0,25"},
                      TextCase{"whole double", Variant::fromDouble(12.0), "12"},
                      TextCase{"sum error hidden", Variant::fromDouble(0.1 + 0.2), "0,3"},
                      TextCase{"fifteen digits", Variant::fromDouble(123456789012345.0), "123456789012345"},
                      TextCase{"large", Variant::fromDouble(1e15), "1E15"},
                      TextCase{"tiny", Variant::fromDouble(0.00001), "1E-5"},
                      TextCase{"small", Variant::fromDouble(0.0001), "0,0001"},
                      TextCase{"single", Variant::fromSingle(1.1f), "1,1"},
                      TextCase{"currency", Variant::fromCurrency(12.3456), "12,3456"},
                      TextCase{"date and time", Variant::fromDate(kLeapDayAfternoon), "29/02/2024 13:45:10"},
                      TextCase{"midnight", Variant::fromDate(45352.0), "01/03/2024"},
                      TextCase{"true", Variant::fromBool(true), "True"},
                      TextCase{"false", Variant::fromBool(false), "False"},
                      TextCase{"null", Variant::null(), ""},
                      TextCase{"empty", Variant(), ""},
                      TextCase{"text", Variant::fromUString(QStringLiteral("Ação")), "Ação"}));

// Runs f and returns the message of the VariantConversionError it throws, or "<no error>" when it
// returns normally, so a missing throw shows up as a mismatched string; other exception types pass
// through and fail the test.
QString conversionError(const std::function<void()> &f)
{
    try {
        f();
    } catch (const db::VariantConversionError &e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("<no error>");
}

// Text parses with the ',' decimal and ignores surrounding spaces, but a '.' thousands separator
// is rejected; the message names the source kind, as Null and Array Byte show.
TEST(VariantConversion, NumbersFromText)
{
    CommaDecimal formats;
    EXPECT_EQ(Variant::fromUString(QStringLiteral("1234,5")).toDouble(), 1234.5);
    EXPECT_EQ(Variant::fromUString(QStringLiteral(" 17 ")).toInt(), 17);
    EXPECT_EQ(conversionError([] { Variant::fromUString(QStringLiteral("1.234,5")).toDouble(); }),
              QStringLiteral("Could not convert variant of type (UnicodeString) into type (Double)"));
    EXPECT_EQ(conversionError([] { Variant::null().toDouble(); }),
              QStringLiteral("Could not convert variant of type (Null) into type (Double)"));
    EXPECT_EQ(conversionError([] { Variant::fromBlob("ab").toDouble(); }),
              QStringLiteral("Could not convert variant of type (Array Byte) into type (Double)"));
}

// Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, and other fractions go to the
// nearest, so -2.6 gives -3. 5000000000 is above 2147483647, so narrowing Int64 to Integer throws
// instead of wrapping.
TEST(VariantConversion, FloatsToIntegersRoundHalfToEven)
{
    EXPECT_EQ(Variant::fromDouble(2.5).toInt(), 2);
    EXPECT_EQ(Variant::fromDouble(3.5).toInt(), 4);
    EXPECT_EQ(Variant::fromDouble(-2.6).toInt64(), -3);
    EXPECT_EQ(conversionError([] { Variant::fromInt64(5000000000LL).toInt(); }),
              QStringLiteral("Could not convert variant of type (Int64) into type (Integer)"));
}

// Any non-zero number is true, 0.5 included, so the value is not rounded first. Text accepts true
// and false in any letter case, and "2" is true. "sim" and the Empty kind throw.
TEST(VariantConversion, Booleans)
{
    struct Case {
        Variant v;
        bool expected;
    };
    const Case cases[] = {
        {Variant::fromInteger(0), false},       {Variant::fromDouble(0.5), true},
        {Variant::fromInteger(-1), true},       {Variant::fromUString(QStringLiteral("true")), true},
        {Variant::fromUString(QStringLiteral("FALSE")), false}, {Variant::fromUString(QStringLiteral("2")), true},
        {Variant::fromBool(true), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.v.toBool(), c.expected) << c.v.toText().toStdString();
    EXPECT_EQ(conversionError([] { Variant::fromUString(QStringLiteral("sim")).toBool(); }),
              QStringLiteral("Could not convert variant of type (UnicodeString) into type (Boolean)"));
    EXPECT_EQ(conversionError([] { Variant().toBool(); }),
              QStringLiteral("Could not convert variant of type (Empty) into type (Boolean)"));
}

// The dd/mm/yyyy form and the ISO form parse to the same serial, and impossible days such as 31/02
// throw instead of rolling over. For -1.25 the whole part, -1, gives 29/12/1899, and the fraction
// 0.25 adds 06:00 to it rather than giving 18:00 of the day before.
TEST(VariantConversion, DatesFromTextAndSerials)
{
    CommaDecimal formats;
    EXPECT_NEAR(Variant::fromUString(QStringLiteral("29/02/2024 13:45:10")).toDays(), kLeapDayAfternoon, 1e-9);
    // The engines' own form, as a date computed on SQLite comes back.
    EXPECT_NEAR(Variant::fromUString(QStringLiteral("2024-02-29 13:45:10")).toDays(), kLeapDayAfternoon, 1e-9);
    // Half a day past 45351 is noon of 29/02/2024.
    EXPECT_EQ(Variant::fromDate(45351.5).toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(12, 0)));
    EXPECT_EQ(Variant::fromDateTime(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10))).type(), VarType::Date);
    EXPECT_NEAR(db::toDays(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10))), kLeapDayAfternoon, 1e-9);
    // Before the epoch the time of day still counts forwards.
    EXPECT_EQ(db::fromDays(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_EQ(db::fromDays(0), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_EQ(conversionError([] { Variant::fromUString(QStringLiteral("31/02/2024")).toDays(); }),
              QStringLiteral("Could not convert variant of type (UnicodeString) into type (Date)"));
    EXPECT_EQ(conversionError([] { Variant::fromUString(QStringLiteral("2024-02-30")).toDays(); }),
              QStringLiteral("Could not convert variant of type (UnicodeString) into type (Date)"));
}

// The codes are compared as raw numbers, so changing a kind's code breaks these. Currency counts
// as numeric while Date and Bool do not, and == compares the kind as well as the value.
TEST(VariantKinds, TypeCodesAndClassification)
{
    EXPECT_EQ(Variant::fromSmallInt(1).typeCode(), 2);
    EXPECT_EQ(Variant::fromUString(QString()).typeCode(), 258);
    EXPECT_EQ(Variant::fromString(QString()).typeCode(), 256);
    EXPECT_EQ(Variant::fromBlob({}).typeCode(), 0x2011);
    EXPECT_TRUE(Variant::fromCurrency(1).isNumeric());
    EXPECT_FALSE(Variant::fromDate(1).isNumeric());
    EXPECT_FALSE(Variant::fromBool(true).isNumeric());
    EXPECT_TRUE(Variant::fromOleStr(QString()).isText());
    EXPECT_TRUE(Variant::null().isNullOrEmpty());
    EXPECT_FALSE(Variant::fromInteger(1) == Variant::fromInt64(1));  // kinds differ
}

// An engine's exact decimal: the nearest double, and its own digits only
// where the double does not read back as them.
TEST(VariantDecimal, KeepsTheDigitsADoubleCannotHold)
{
    // The text is parsed to the nearest double and stored as the Double kind. decimalText() keeps
    // the text only when that double does not read back as it; trailing zeros, as in -1234.5600,
    // do not count.
    const Variant cents = Variant::fromDecimalText("-1234.5600");
    EXPECT_EQ(cents.type(), VarType::Double);
    EXPECT_EQ(cents.toDouble(), -1234.56);
    EXPECT_TRUE(cents.decimalText().isEmpty());  // -1234.56 reads back as itself

    // Twenty-one significant digits are more than a double holds, so the text is kept, with its
    // trailing zero dropped.
    const Variant factor = Variant::fromDecimalText("1.04196190476190476190");
    EXPECT_EQ(factor.toDouble(), std::strtod("1.04196190476190476190", nullptr));  // the nearest double
    EXPECT_EQ(factor.decimalText(), QByteArray("1.0419619047619047619"));

    // Sixteen digits keep their text even where the double prints as them:
    // the double nearest to 549999999999.9999 is as near to 550000000000
    // as a rounding reads.
    EXPECT_EQ(Variant::fromDecimalText("549999999999.9999").decimalText(), QByteArray("549999999999.9999"));
    // Fifteen digits read back exactly, so no text is kept.
    EXPECT_TRUE(Variant::fromDecimalText("99999999999.9999").decimalText().isEmpty());

    // A zero with decimals keeps no text, and "NaN" parses to a NaN double.
    EXPECT_EQ(Variant::fromDecimalText("0.000").toDouble(), 0.0);
    EXPECT_TRUE(Variant::fromDecimalText("0.000").decimalText().isEmpty());
    EXPECT_TRUE(std::isnan(Variant::fromDecimalText("NaN").toDouble()));
    // Writes '.' and plain digits, without an exponent, for both a large and a small value.
    EXPECT_EQ(db::shortestDecimalText(64081401508.8358), QByteArray("64081401508.8358"));
    EXPECT_EQ(db::shortestDecimalText(-0.000125), QByteArray("-0.000125"));
}

}  // namespace
