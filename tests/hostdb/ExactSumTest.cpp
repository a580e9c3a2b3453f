// The exact sum behind soma_exata on SQLite, against sums worked out in
// decimal.
#include "hostdb/DecimalSum.h"
#include "hostdb/ExactSum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

double exactSum(const std::vector<double> &values)
{
    hostdb::ExactSum s{};
    for (double v : values)
        s.add(v);
    return s.value();
}

TEST(ExactSumTest, KeepsWhatAdditionOneByOneLoses)
{
    // 1e16 + 1 - 1e16: one by one the 1 is lost (1e16 + 1 is a tie that
    // rounds to 1e16).
    EXPECT_EQ(exactSum({1e16, 1.0, -1e16}), 1.0);
    // 223112821.9722 + 41676931.5847 + 253062477.8367 + 333276324.2138 +
    // 196128699.0091 = 1047257254.6165; one by one 1047257254.6164999.
    EXPECT_EQ(exactSum({223112821.9722, 41676931.5847, 253062477.8367, 333276324.2138, 196128699.0091}),
              1047257254.6165);
    // 1e16 + 1 + 1e-16 lies just above the tie between 1e16 and 1e16 + 2.
    EXPECT_EQ(exactSum({1e16, 1.0, 1e-16}), 1e16 + 2);
    EXPECT_EQ(exactSum({}), 0.0);
}

TEST(ExactSumTest, RemovingAValueLeavesTheSumOfTheRest)
{
    // A sliding window adds and removes many values; what remains must be
    // the exact sum of the values still in, with no drift.
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int64_t> cents(-10000000000, 10000000000);
    std::vector<double> values;
    for (int i = 0; i < 5000; ++i)
        values.push_back(static_cast<double>(cents(random)) / 100.0);
    hostdb::ExactSum s{};
    for (double v : values)
        s.add(v);
    for (size_t i = 0; i + 10 < values.size(); ++i)
        s.remove(values[i]);
    const std::vector<double> rest(values.end() - 10, values.end());
    EXPECT_EQ(s.value(), exactSum(rest));
}

TEST(ExactSumTest, InfinitiesAndNaNsPassThrough)
{
    EXPECT_EQ(exactSum({1.0, HUGE_VAL}), HUGE_VAL);
    EXPECT_TRUE(std::isnan(exactSum({HUGE_VAL, -HUGE_VAL})));
}

// Past some 10^11 the exact sum of the doubles is not the decimal sum:
// 7 x 99999999999.9999 = 699999999999.9993, and the nearest double is
// 699999999999.99926...
TEST(DecimalSumTest, SumsFourPlaceFiguresAsDecimals)
{
    hostdb::DecimalSum s{};
    for (int i = 0; i < 7; ++i)
        s.add(hostdb::DecimalSum::unitsOf(99999999999.9999));
    ASSERT_TRUE(s.value());
    EXPECT_EQ(s.value()->toString(), "699999999999.9993");
    // Text as the exact functions give it back into SQL.
    s.add(hostdb::DecimalSum::unitsOf(std::string_view("-699999999999.9993")));
    EXPECT_EQ(s.value()->toString(), "0.0000");
    s.remove(hostdb::DecimalSum::unitsOf(std::string_view("-699999999999.9993")));
    const auto digits = s.shortValue();
    ASSERT_TRUE(digits);
    EXPECT_EQ(digits->digits, 6999999999999993);
    EXPECT_EQ(digits->places, 4);
}

// A value of more places (an unrounded product) has no decimal sum while it
// is in the sum; taken out again, the sum is the decimals' once more.
TEST(DecimalSumTest, AValueOfMorePlacesSuspendsTheDecimalSum)
{
    hostdb::DecimalSum s{};
    s.add(hostdb::DecimalSum::unitsOf(1234.5678));
    EXPECT_FALSE(hostdb::DecimalSum::unitsOf(1.0 / 3.0));
    EXPECT_FALSE(hostdb::DecimalSum::unitsOf(std::string_view("0.12345")));
    EXPECT_FALSE(hostdb::DecimalSum::unitsOf(std::string_view("abc")));
    s.add(hostdb::DecimalSum::unitsOf(1.0 / 3.0));
    EXPECT_FALSE(s.value());
    EXPECT_FALSE(s.shortValue());
    s.remove(hostdb::DecimalSum::unitsOf(1.0 / 3.0));
    ASSERT_TRUE(s.value());
    EXPECT_EQ(s.value()->toString(), "1234.5678");
}

}  // namespace
