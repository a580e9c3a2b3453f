// Exact decimal quotients and products, against the decimal arithmetic done
// by hand and, for many random operands, against 128-bit integer arithmetic.
#include "hostdb/ExactDecimal.h"
#include "hostdb/OracleNumber.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <limits>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

using hostdb::ExactDecimal;
// The independent arithmetic: scaled whole numbers of 128 bits.
__extension__ typedef __int128 Int128;

// Dereferences the optional from fromText without checking it, so it may be used only on text that
// parses; rejected text is tested through fromText directly.
ExactDecimal dec(const char *text) { return *ExactDecimal::fromText(text); }

TEST(ExactDecimalTest, RoundsTheQuotientHalfAwayFromZero)
{
    struct Case {
        const char *numerator;
        const char *divisor;
        int decimals;
        const char *expected;
    };
    // Negative decimals round to the left of the point: 1234 becomes 1200 and 1250 becomes 1300
    // (half away). -7 / 2 = -3.5 becomes -4, and zero divided by a negative number prints as
    // "0.00", not "-0.00".
    const Case cases[] = {
        // 1629.8481 / 311.429 = 5.23344999984...: below the half.
        {"1629.8481", "311.429", 4, "5.2334"},
        // 10258151.255 / 31 = 330908.105 exactly: on the half.
        {"10258151.255", "31", 2, "330908.11"},
        {"-10258151.255", "31", 2, "-330908.11"},
        {"10258151.255", "-31", 2, "-330908.11"},
        {"-7", "2", 0, "-4"},
        {"1234", "1", -2, "1200"},
        {"1250", "1", -2, "1300"},
        {"0", "-3", 2, "0.00"},
        {"1", "3", 4, "0.3333"},
        {"2", "3", 0, "1"},
        // 9.0085 x 9241764.6445 x 913.644 / 9.5143 = 7994799055.70344935...
        {"76064916655.679328243", "9.5143", 4, "7994799055.7034"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dec(c.numerator).roundedQuotient(dec(c.divisor), c.decimals).toString(), c.expected)
            << c.numerator << " / " << c.divisor;
    // Division by zero throws, even when the zero is written with places.
    EXPECT_THROW(dec("1").roundedQuotient(dec("0.000"), 2), std::domain_error);
}

TEST(ExactDecimalTest, MultipliesExactly)
{
    // A product carries the sum of its factors' places: 4 + 4 + 3 = 11 here, and 1 + 1 = 2 for
    // "-0.10". For 1e3 x 2.5 the total is -2, which prints as the whole number 2500.
    EXPECT_EQ((dec("9.0085") * dec("9241764.6445") * dec("913.644")).toString(), "76064916655.67932824300");
    EXPECT_EQ((dec("-0.5") * dec("0.2")).toString(), "-0.10");
    EXPECT_EQ((dec("1e3") * dec("2.5")).toString(), "2500");
}

TEST(ExactDecimalTest, AddsSubtractsAndRoundsExactly)
{
    EXPECT_EQ((dec("0.1") + dec("0.2")).toString(), "0.3");
    EXPECT_EQ((dec("70.00") - dec("699999999999.9993")).toString(), "-699999999929.9993");
    EXPECT_EQ((dec("1e3") - dec("0.0001")).toString(), "999.9999");
    // Half away from zero on the decimal, whatever its sign.
    EXPECT_EQ(dec("-699999999929.995").rounded(2).toString(), "-699999999930.00");
    // Only the digit after the second place decides the rounding, so .9949 gives .99 and is not
    // first carried to .995.
    EXPECT_EQ(dec("699999999929.9949").rounded(2).toString(), "699999999929.99");
    // Rounding to more places than the value holds leaves it unchanged and does not pad it: 12.5
    // stays "12.5".
    EXPECT_EQ(dec("12.5").rounded(4).toString(), "12.5");
    EXPECT_EQ(dec("1250").rounded(-2).toString(), "1300");
}

TEST(ExactDecimalTest, GivesItsDigitsWithoutTrailingZeros)
{
    // Trailing zeros are dropped, so -1234.5600 becomes digits -123456 at 2 places. 12e3 becomes
    // 12000 at 0 places, and a 30-digit integer, too wide for int64_t digits, gives nothing.
    const auto d = dec("-1234.5600").toShortDecimal();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->digits, -123456);
    EXPECT_EQ(d->places, 2);
    const auto whole = dec("12e3").toShortDecimal();
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->digits, 12000);
    EXPECT_EQ(whole->places, 0);
    EXPECT_FALSE(dec("123456789012345678901234567890").toShortDecimal());
}

TEST(ExactDecimalTest, ReadsADoubleAsTheDecimalItStandsFor)
{
    // (48.89 + 1.11) x 5.6607 lands on 283.03499999999997, some units in
    // the last place below 283.035; 160.93164999514 is its own digits.
    EXPECT_EQ(ExactDecimal::fromDouble((48.89 + 1.11) * 5.6607).toString(), "283.035");
    // A double reads back as the shortest decimal that gives the same double again, from 1e300
    // down to 1e-20; infinity has no decimal and throws.
    EXPECT_EQ(ExactDecimal::fromDouble(160.93164999514).toString(), "160.93164999514");
    EXPECT_EQ(ExactDecimal::fromDouble(-0.1).toString(), "-0.1");
    EXPECT_EQ(ExactDecimal::fromDouble(1e300).toDouble(), 1e300);
    EXPECT_EQ(ExactDecimal::fromDouble(1e-20).toDouble(), 1e-20);
    EXPECT_THROW(ExactDecimal::fromDouble(std::numeric_limits<double>::infinity()), std::invalid_argument);
}

TEST(ExactDecimalTest, ReadsTextAndRefusesWhatIsNotANumber)
{
    // Surrounding spaces are accepted and trailing zeros are kept as written.
    EXPECT_EQ(dec(" -12.50 ").toString(), "-12.50");
    EXPECT_EQ(dec(".5").toString(), "0.5");
    // Leading zeros are decimal digits, never an octal prefix.
    EXPECT_EQ(dec("0.094").toString(), "0.094");
    EXPECT_EQ(dec("08.90").toString(), "8.90");
    EXPECT_EQ(dec("+3").toString(), "3");
    EXPECT_EQ(dec("2.5E+4").toString(), "25000");
    EXPECT_EQ(dec("1e-3").toString(), "0.001");
    // Each of these must be rejected, among them an exponent too large to represent and "nan".
    for (const char *bad : {"", "-", ".", "abc", "1.2.3", "1e", "1e+", "12x", "1e99999", "--1", "nan"})
        EXPECT_FALSE(ExactDecimal::fromText(bad)) << bad;
}

// Random 4-place amounts up to 10^11 over 3-place divisors, rounded to 4
// places, against the quotient of scaled 128-bit integers.
TEST(ExactDecimalTest, AgreesWithIntegerArithmeticOnRandomAmounts)
{
    // The fixed seed makes every run draw the same 20000 cases.
    std::mt19937_64 rng(20261216);
    // Amounts of up to 10^15 ten-thousandths stand for up to 10^11 with 4 places; divisors of 1 to
    // 10^7 thousandths are never zero.
    std::uniform_int_distribution<int64_t> amount(-1'000'000'000'000'000, 1'000'000'000'000'000);
    std::uniform_int_distribution<int64_t> divisor(1, 10'000'000);
    for (int i = 0; i < 20000; ++i) {
        const int64_t a = amount(rng);  // a / 10^4
        const int64_t b = divisor(rng);  // b / 10^3
        // a/10^4 / (b/10^3) x 10^4 = a x 10^3 / b, rounded half away.
        const Int128 n = static_cast<Int128>(a < 0 ? -a : a) * 1000;
        // (2n + b) / 2b is the floor of n/b + 1/2; for n = 7, b = 2: 16 / 4 = 4, so 3.5 rounds to
        // 4.
        Int128 q = (2 * n + b) / (2 * static_cast<Int128>(b));
        if (a < 0)
            q = -q;
        // Pads to at least five digits and puts the point before the last four, so 5 prints as
        // "0.0005"; a quotient that is zero never gets a minus sign.
        const auto digits = [](Int128 v) {
            std::string s;
            const bool negative = v < 0;
            if (negative)
                v = -v;
            do {
                s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
                v /= 10;
            } while (v != 0);
            while (s.size() < 5)
                s.insert(s.begin(), '0');
            s = s.substr(0, s.size() - 4) + "." + s.substr(s.size() - 4);
            return (negative && s != "0.0000" ? "-" : "") + s;
        };
        // Operands are written as integers with a negative exponent, so parsing gives the exact
        // scaled value.
        const std::string aText = std::to_string(a) + "e-4";
        const std::string bText = std::to_string(b) + "e-3";
        EXPECT_EQ(dec(aText.c_str()).roundedQuotient(dec(bText.c_str()), 4).toString(), digits(q))
            << aText << " / " << bText;
    }
}

// The 128-bit quotient of short decimals gives, wherever it gives one,
// the decimal the big numbers give: random digits, scales, signs and places,
// halves included (a divisor of 2 or 8 puts many quotients on one).
TEST(ExactDecimalTest, ShortQuotientsAgreeWithTheBigNumbers)
{
    std::mt19937_64 rng(20261217);
    std::uniform_int_distribution<int> width(0, 17), scale(0, 9), placesOf(0, 6), sign(0, 1);
    const auto digitsOf = [&](bool nonZero) {
        const int w = width(rng);
        int64_t limit = 1;
        for (int k = 0; k < w; ++k)
            limit *= 10;
        // Divisors are drawn from 1 upward, so none is zero.
        std::uniform_int_distribution<int64_t> pick(nonZero ? 1 : 0, limit);
        const int64_t v = pick(rng);
        return sign(rng) ? -v : v;
    };
    const auto text = [](hostdb::ShortDecimal d) { return std::to_string(d.digits) + "e-" + std::to_string(d.places); };
    int given = 0;
    for (int i = 0; i < 20000; ++i) {
        const hostdb::ShortDecimal n{digitsOf(false), scale(rng)};
        // Every third divisor is 2 (for odd i) or -8 (for even i), so many quotients land exactly
        // on a half.
        const hostdb::ShortDecimal d = i % 3 == 0 ? hostdb::ShortDecimal{i % 2 ? 2 : -8, 0}
                                                  : hostdb::ShortDecimal{digitsOf(true), scale(rng)};
        const int places = placesOf(rng);
        const auto quick = hostdb::roundedQuotient(n, d, places);
        // The 128-bit routine may decline and return nothing; agreement is checked only where it
        // does give a result.
        if (!quick)
            continue;
        ++given;
        const auto exact = dec(text(n).c_str()).roundedQuotient(dec(text(d).c_str()), places).toShortDecimal();
        ASSERT_TRUE(exact.has_value());
        // Both sides are normalised to drop trailing zeros, as toShortDecimal does, before they
        // are compared.
        const auto q = hostdb::normalised(*quick);
        EXPECT_EQ(std::pair(q.digits, q.places), std::pair(exact->digits, exact->places))
            << text(n) << " / " << text(d) << " to " << places;
    }
    // More than half of the 20000 cases must take the quick path.
    EXPECT_GT(given, 10000);  // the quick path is taken for most of them
    // A zero divisor, here zero at 2 places, gives nothing instead of throwing.
    EXPECT_FALSE(hostdb::roundedQuotient({1, 0}, {0, 2}, 2));
}

// A difference of short decimals in 128-bit integers is the decimal the big
// numbers give, at the larger scale, and is not given past 18 digits.
TEST(ExactDecimalTest, ShortDifferencesAgreeWithTheBigNumbers)
{
    std::mt19937_64 rng(20261219);
    std::uniform_int_distribution<int> width(0, 18), scale(0, 18), sign(0, 1);
    const auto digitsOf = [&] {
        int64_t limit = 1;
        for (int k = width(rng); k > 0; --k)
            limit = limit > INT64_MAX / 10 ? INT64_MAX : limit * 10;
        const int64_t v = std::uniform_int_distribution<int64_t>(0, limit)(rng);
        return sign(rng) ? -v : v;
    };
    const auto text = [](hostdb::ShortDecimal d) { return std::to_string(d.digits) + "e-" + std::to_string(d.places); };
    int given = 0;
    for (int i = 0; i < 20000; ++i) {
        const hostdb::ShortDecimal a{digitsOf(), scale(rng)};
        // Every fourth pair subtracts a value from itself, so differences of zero are covered.
        const hostdb::ShortDecimal b = i % 4 == 0 ? a : hostdb::ShortDecimal{digitsOf(), scale(rng)};
        const auto quick = hostdb::shortDifference(a, b);
        const auto exact = (dec(text(a).c_str()) - dec(text(b).c_str())).toShortDecimal();
        if (!quick)
            continue;
        ++given;
        ASSERT_TRUE(exact.has_value()) << text(a) << " - " << text(b);
        // An unnormalised quick difference keeps the larger of the two scales.
        EXPECT_EQ(quick->places, std::max(a.places, b.places));
        const auto q = hostdb::normalised(*quick);
        EXPECT_EQ(std::pair(q.digits, q.places), std::pair(exact->digits, exact->places)) << text(a) << " - " << text(b);
    }
    EXPECT_GT(given, 10000);
    // 999999999999999999 - (-1) is 10^18, which needs 19 digits and is refused.
    EXPECT_FALSE(hostdb::shortDifference({999999999999999999, 0}, {-1, 0}));  // 10^18
    // Aligning 1 to 19 places goes past 18 digits, so no difference is given.
    EXPECT_FALSE(hostdb::shortDifference({1, 19}, {1, 0}));
}

TEST(ExactDecimalTest, ShortDecimalTextIsReadAsItsDigitsAndPlaces)
{
    struct Case {
        const char *text;
        std::optional<std::pair<int64_t, int>> expected;
    };
    // Unlike toShortDecimal, reading text keeps trailing zeros (-1234.5600 gives 4 places), and
    // exponents, a leading space and 19 digits are all refused.
    const Case cases[] = {
        {"-1234.5600", std::pair<int64_t, int>{-12345600, 4}},
        {"7", std::pair<int64_t, int>{7, 0}},
        {".5", std::pair<int64_t, int>{5, 1}},
        {"999999999999999999", std::pair<int64_t, int>{999999999999999999, 0}},
        {"1000000000000000000", std::nullopt},  // 19 digits
        {"1e5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {" 1", std::nullopt},
    };
    for (const auto &c : cases) {
        const auto d = hostdb::shortDecimalOfText(c.text);
        // ASSERT stops the case when presence differs, so *c.expected is read only when both sides
        // hold a value.
        ASSERT_EQ(d.has_value(), c.expected.has_value()) << c.text;
        if (d) {
            EXPECT_EQ(std::pair(d->digits, d->places), *c.expected) << c.text;
        }
    }
}

}  // namespace
