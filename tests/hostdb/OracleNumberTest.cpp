// Oracle ROUND and TO_CHAR(n, '09') on doubles, against values worked out on
// the decimal each double was written as.
#include "hostdb/OracleNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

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
                                           RoundCase{12.3, 4, 12.3}, RoundCase{1e-9, 2, 0.0}));

// The short way must give the very double the text way gives, halves and
// near-halves included: amounts as written (cents, mills), their sums,
// products and quotients, and decimal halves at every position.
TEST(OracleRoundTest, ShortWayAgreesWithTheTextBitForBit)
{
    std::mt19937_64 random(20261216);
    std::uniform_int_distribution<int64_t> units(-100000000, 100000000);
    std::uniform_int_distribution<int> places(0, 6), decimals(-2, 13);
    std::uniform_real_distribution<double> factor(0.001, 1000.0);
    const double tens[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (int i = 0; i < 300000; ++i) {
        const double written = static_cast<double>(units(random)) / tens[places(random)];
        double value = written;
        switch (i % 4) {
        case 1: value = written * factor(random); break;
        case 2: value = written / factor(random); break;
        case 3: value = written + 0.5 / tens[places(random)]; break;  // a decimal half
        default: break;
        }
        const int d = decimals(random);
        ASSERT_TRUE(same(hostdb::oracleRound(value, d), hostdb::detail::oracleRoundByText(value, d)))
            << std::hexfloat << value << " to " << d;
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
