// Oracle ROUND and TO_CHAR(n, '09') on doubles, against values worked out on
// the decimal each double was written as.
#include "hostdb/OracleNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <random>
#include <utility>

namespace {

struct RoundCase {
    double value;
    int decimals;
    double expected;
};

class OracleRoundTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(OracleRoundTest, RoundsTheDecimalHalfAwayFromZero)
{
    const auto &c = GetParam();
    const double got = hostdb::oracleRound(c.value, c.decimals);
    EXPECT_EQ(got, c.expected) << c.value << " to " << c.decimals;
    EXPECT_FALSE(std::signbit(got) && got == 0.0) << "negative zero";
}

// 1.005 and 2.675 are stored just below the half (1.00499..., 2.67499...);
// rounding the binary value would give 1.00 and 2.67.
INSTANTIATE_TEST_SUITE_P(Cases, OracleRoundTest,
                         ::testing::Values(RoundCase{1.005, 2, 1.01}, RoundCase{2.675, 2, 2.68},
                                           RoundCase{-1.005, 2, -1.01}, RoundCase{-2.5, 0, -3.0},
                                           RoundCase{2.5, 0, 3.0}, RoundCase{0.5, 0, 1.0},
                                           RoundCase{0.49, 0, 0.0}, RoundCase{-0.4, 0, 0.0},
                                           RoundCase{9.995, 2, 10.0}, RoundCase{1.234, 2, 1.23},
                                           RoundCase{1234.5, -1, 1230.0}, RoundCase{1250, -2, 1300.0},
                                           RoundCase{0.0004, 3, 0.0}, RoundCase{0.0005, 3, 0.001},
                                           RoundCase{12.3, 4, 12.3}, RoundCase{1e-9, 2, 0.0},
                                           // Four units in the last place of 1.7e11 span more than
                                           // the 0.0001 between ...194.1849 and ...194.185: the value
                                           // keeps its fourth place.
                                           RoundCase{172359475194.1849, 2, 172359475194.18}));

// Figures computed in doubles from exact decimals: each lies a unit or two
// in the last place beside the decimal it stands for, and rounds as that
// decimal.  A value with no shorter decimal within a few units in the last
// place of its magnitude rounds as it is.
INSTANTIATE_TEST_SUITE_P(
    ComputedFigures, OracleRoundTest,
    ::testing::Values(
        RoundCase{5.6607 * 48.89 + 5.6607 * 1.11, 2, 283.04},  // 283.03499999999997: the decimal 283.035
        RoundCase{131.25 * (5.4703 / 5.25), 3, 136.758},       // 136.7575
        RoundCase{1047257254.6164999, 3, 1047257254.617},     // a sum of five amounts, 1047257254.6165
        RoundCase{(100.0 / 3 - 12.3455 / 3) * 3, 3, 87.655},   // 87.65450000000001
        RoundCase{-(5.6607 * 48.89 + 5.6607 * 1.11), 2, -283.04},
        RoundCase{160.93164999514, 4, 160.9316},               // a true 0.49999514 of the last unit
        RoundCase{1629.8481 / 311.429, 4, 5.2334},            // 5.23344999983945...
        RoundCase{136.75749999999, 3, 136.757},                // 1e-11 below the half: far from it
        // 4 units in the last place of 3e11 are 2.4 units of the fourth
        // decimal: the value is read as the decimal it is, 0.4014, not
        // taken for the half 0.4015 nearby.
        RoundCase{297675945487.4014, 3, 297675945487.401}));

// Decimals as written (up to six places, up to ten million) and the sums
// of two of the same sign, rounded to fewer places, give the decimal rounding
// worked out in whole numbers; and a half moved down by sixteen units in the
// last place is below it.
TEST(OracleRoundTest, DecimalsAndTheirSumsRoundAsDecimals)
{
    std::mt19937_64 random(20261216);
    std::uniform_int_distribution<int64_t> units(-10000000000000, 10000000000000);
    std::uniform_int_distribution<int> places(1, 6);
    const int64_t tens[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    auto decimalRound = [&](int64_t u, int p, int d) {
        const int64_t step = tens[p - d];
        const int64_t whole = (std::llabs(u) + step / 2) / step;  // half away from zero
        return (u < 0 ? -1.0 : 1.0) * static_cast<double>(whole) / static_cast<double>(tens[d]);
    };
    for (int i = 0; i < 200000; ++i) {
        const int p = places(random);
        const int d = std::uniform_int_distribution<int>(0, p - 1)(random);
        // Amounts of one sign, as the sums of a report add them.
        const int64_t a = units(random) / tens[6 - p];
        const int64_t b = (a < 0 ? -1 : 1) * std::llabs(units(random) / tens[6 - p]);
        const double x = static_cast<double>(a) / static_cast<double>(tens[p]);
        const double y = static_cast<double>(b) / static_cast<double>(tens[p]);
        ASSERT_EQ(hostdb::oracleRound(x, d), decimalRound(a, p, d)) << std::hexfloat << x << " to " << d;
        ASSERT_EQ(hostdb::oracleRound(x + y, d), decimalRound(a + b, p, d)) << std::hexfloat << x << " + " << y;
    }
    for (int i = 0; i < 100000; ++i) {
        const int d = std::uniform_int_distribution<int>(0, 4)(random);
        const int64_t whole = std::uniform_int_distribution<int64_t>(0, 100000000)(random);
        const double half = (static_cast<double>(whole) + 0.5) / static_cast<double>(tens[d]);
        double below = half;
        for (int k = 0; k < 16; ++k)
            below = std::nextafter(below, 0.0);
        ASSERT_EQ(hostdb::oracleRound(below, d), static_cast<double>(whole) / static_cast<double>(tens[d]))
            << std::hexfloat << below << " to " << d;
    }
}

// Rounding a value clear of a half skips finding the decimal it stands
// for: the result is the same for converted amounts (digits to the double's
// last place), for values some units in the last place around a half and
// for decimals, over every magnitude an amount takes and 0 to 18 places.
TEST(OracleRoundTest, ValuesClearOfAHalfRoundAsTheirDecimal)
{
    std::mt19937_64 random(20261217);
    std::uniform_real_distribution<double> exponent(-6.0, 15.0);
    std::uniform_int_distribution<int> decimals(0, 6);
    const auto check = [](double value, int d) {
        ASSERT_EQ(hostdb::oracleRound(value, d), hostdb::detail::oracleRoundOfNearestDecimal(value, d))
            << std::hexfloat << value << " to " << d;
    };
    for (int i = 0; i < 300000; ++i) {
        const double amount = std::pow(10.0, exponent(random)) * (i % 2 == 0 ? 1 : -1);
        const int d = i % 10 == 0 ? std::uniform_int_distribution<int>(7, 18)(random) : decimals(random);
        check(amount * 5.4703 / 5.25, d);  // a converted amount
        check(hostdb::oracleRound(amount, 4), d);  // a decimal of four places
        // A half of the last kept place, and neighbours up to 40 units in the
        // last place away on either side.
        const double tens = std::pow(10.0, d);
        const double half = (std::floor(std::fabs(amount) * tens) + 0.5) / tens;
        double below = half, above = half;
        const int steps = std::uniform_int_distribution<int>(0, 40)(random);
        for (int k = 0; k < steps; ++k) {
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, HUGE_VAL);
        }
        check(half, d);
        check(below, d);
        check(-above, d);
    }
}

// The double that is read back as a decimal, while there is one.
TEST(DoubleReadAsTest, GivesTheDoubleOnlyWhileItIsReadBackAsTheDecimal)
{
    EXPECT_EQ(hostdb::doubleReadAs({12345678, 4}), 1234.5678);
    EXPECT_EQ(hostdb::doubleReadAs({-1, 1}), -0.1);
    EXPECT_EQ(hostdb::doubleReadAs({12345600, 4}), 1234.56);  // trailing zeros in the digits
    EXPECT_EQ(hostdb::doubleReadAs({999999999999999, 4}), 99999999999.9999);
    EXPECT_EQ(hostdb::doubleReadAs({6999999999999993, 4}), 699999999999.9993);
    // The double nearest to 549999999999.9999 is read as 550000000000, and
    // 1320880876098.7946 shares its double with ...098.7947.
    EXPECT_FALSE(hostdb::doubleReadAs({5499999999999999, 4}));
    EXPECT_FALSE(hostdb::doubleReadAs({13208808760987946, 4}));
}

// Looked for among decimals of a few places only, a double gives the same
// decimal while it stands for one of them, and nothing where it stands for
// a longer one.
TEST(NearestShortDecimalTest, ALimitOnThePlacesGivesTheSameDecimalOrNone)
{
    struct Case {
        double value;
        int mostPlaces;
        std::optional<std::pair<int64_t, int>> expected;
    };
    const Case cases[] = {
        {0.1 + 0.2, 4, std::pair<int64_t, int>{3, 1}},
        {-1234.5678, 4, std::pair<int64_t, int>{-12345678, 4}},
        {0.12345, 5, std::pair<int64_t, int>{12345, 5}},
        {0.12345, 4, std::nullopt},
        {100.0 / 7.0, 4, std::nullopt},
        {1.0 / 3.0, 4, std::nullopt},
    };
    for (const auto &c : cases) {
        const auto limited = hostdb::nearestShortDecimal(c.value, c.mostPlaces);
        ASSERT_EQ(limited.has_value(), c.expected.has_value()) << c.value;
        if (limited) {
            EXPECT_EQ(std::pair(limited->digits, limited->places), *c.expected) << c.value;
            const auto unlimited = hostdb::nearestShortDecimal(c.value);
            EXPECT_EQ(std::pair(unlimited->digits, unlimited->places), *c.expected) << c.value;
        }
    }
}

TEST(FormatTwoDigitsTest, SignPositionThenTwoDigitsAtLeast)
{
    EXPECT_EQ(hostdb::formatTwoDigits(5), QStringLiteral(" 05"));
    EXPECT_EQ(hostdb::formatTwoDigits(12), QStringLiteral(" 12"));
    EXPECT_EQ(hostdb::formatTwoDigits(0), QStringLiteral(" 00"));
    EXPECT_EQ(hostdb::formatTwoDigits(-5), QStringLiteral("-05"));
    EXPECT_EQ(hostdb::formatTwoDigits(100), QStringLiteral(" 100"));
    EXPECT_EQ(hostdb::formatTwoDigits(5.5), QStringLiteral(" 06"));
    EXPECT_EQ(hostdb::formatTwoDigits(-0.4), QStringLiteral(" 00"));
}

}  // namespace
