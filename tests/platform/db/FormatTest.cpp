// Number and date text with the process formats: float text, fixed
// decimals rounded half away from zero on the double's true value, and the
// parsers.
#include "platform/db/FormatSettings.h"
#include "tests/platform/db/CommaDecimal.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(FormatFixed, RoundsHalfAwayFromZeroOnTheDoublesValue)
{
    CommaDecimal formats;
    struct Case {
        double v;
        int decimals;
        const char *text;
    };
    const Case cases[] = {
        {0.125, 2, "0,13"},    // an exact tie goes away from zero
        {-0.125, 2, "-0,13"},
        {2.5, 0, "3"},
        {1.005, 2, "1,01"},    // held as 1.00499999999999989..., typed as 1.005
        {std::nextafter(1.005, 2.0), 2, "1,01"},
        {9.995, 2, "10,00"},   // held as 9.99499999999999921...
        {2.675, 2, "2,68"},
        {1.0049999999, 2, "1,00"},
        {-0.001, 2, "0,00"},   // no negative zero
        {1234567.891, 2, "1234567,89"},
        {99.996, 2, "100,00"},
        {7, 3, "7,000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(db::formatFixed(c.v, c.decimals), QString::fromLatin1(c.text)) << c.v;
}

TEST(FormatFloat, FollowsTheDecimalSeparator)
{
    CommaDecimal formats;
    db::FormatSettings::global().decimalSeparator = QLatin1Char('.');
    EXPECT_EQ(db::formatFloat(1234.5), QStringLiteral("1234.5"));
    db::FormatSettings::global().decimalSeparator = QLatin1Char(',');
    EXPECT_EQ(db::formatFloat(1234.5), QStringLiteral("1234,5"));
    EXPECT_EQ(db::formatFloat(-1.5e-7), QStringLiteral("-1,5E-7"));
}

TEST(FormatFloat, FixedPointFromTheTenThousandthToFifteenIntegerDigits)
{
    CommaDecimal formats;
    db::FormatSettings::global().decimalSeparator = QLatin1Char(',');
    const struct {
        double v;
        const char *text;
    } cases[] = {
        {30, "30"},  // a term of 30 days, not "3E1"
        {-1500, "-1500"},
        {1e14, "100000000000000"},
        {123456789012345, "123456789012345"},
        {0.00015, "0,00015"},
        {0.0001, "0,0001"},
        {1e15, "1E15"},      // 16 integer digits
        {9.9e-5, "9,9E-5"},  // under a ten-thousandth
    };
    for (const auto &c : cases)
        EXPECT_EQ(db::formatFloat(c.v), QString::fromLatin1(c.text)) << c.v;
}

TEST(ParseFloat, RegionalSeparatorOnly)
{
    CommaDecimal formats;
    struct Case {
        const char *text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"1234,5", 1234.5}, {" -0,25 ", -0.25}, {"12", 12.0},         {"1,5E3", 1500.0}, {",5", 0.5},
        {"1.234", {}},      {"1.234,5", {}},    {"", {}},             {"abc", {}},       {",", {}},
        {"1,5E", {}},       {"12 34", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(db::parseFloat(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(ParseDateTime, ShortDateFormatWithOptionalTime)
{
    CommaDecimal formats;
    struct Case {
        const char *text;
        std::optional<double> days;
    };
    // 2024-02-29 is serial 45351; 06:30 is 0.2708333...
    const Case cases[] = {
        {"29/02/2024", 45351.0},
        {"1/3/24", 45352.0},
        {"29/02/2024 06:30", 45351.0 + 6.5 / 24.0},
        {"2024-02-29 06:30:00", 45351.0 + 6.5 / 24.0},
        {"31/02/2024", {}},
        {"29/02/2024 25:00", {}},
        {"ontem", {}},
    };
    for (const Case &c : cases) {
        const auto parsed = db::parseDateTime(QString::fromLatin1(c.text));
        ASSERT_EQ(parsed.has_value(), c.days.has_value()) << c.text;
        if (parsed) {
            EXPECT_NEAR(*parsed, *c.days, 1e-9) << c.text;
        }
    }
}

TEST(FormatDate, DatePartOnly)
{
    CommaDecimal formats;
    EXPECT_EQ(db::formatDate(45351.75), QStringLiteral("29/02/2024"));
    EXPECT_EQ(db::formatDateTime(45351.75), QStringLiteral("29/02/2024 18:00:00"));
}

}  // namespace
