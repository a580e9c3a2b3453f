// Oracle's number rules for the host functions that SQLite runs in C++:
// ROUND (half away from zero on the decimal value) and TO_CHAR(n, '09').
//
// SQLite keeps amounts as doubles, and a double such as 1.005 is really
// 1.00499999999999989...: rounding the binary value gives 1.00 where Oracle,
// which holds the decimal 1.005, gives 1.01.  Worse, a figure computed from
// exact decimals lands a few units in the last place beside the decimal it
// stands for ((48.89 + 1.11) x 5.6607 is 283.03499999999997, not 283.035;
// a sum of a hundred 4-decimal costs of ten billion each is some units of
// the fifth decimal off), and every sum, product and quotient adds its own.
// So the value is first read as the decimal with the fewest places that
// lies within a few units in the last place of it (of its own magnitude,
// never a number of decimals), and that decimal is rounded: 283.035 rounds
// to 283.04, a sum read as 297675945487.4014 to 297675945487.401, while
// 160.93164999514, whose digits are its own, stays below the half of
// 160.9316|5.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

namespace hostdb {

// How many units in the last place of a value's magnitude it may lie from
// the decimal it is read as.  Exact summation and one rounding per rule
// keep the figures of the data sets within two or three.
inline constexpr double kHalfToleranceUlps = 4;

// The decimal a double stands for: the one with the fewest places (at most
// 18) within kHalfToleranceUlps units in the last place of it, as
// digits x 10^-places with the value's sign; nothing when no decimal short
// enough for a 64-bit integer lies that near (or the value is not finite).
struct ShortDecimal {
    int64_t digits;
    int places;
};
std::optional<ShortDecimal> nearestShortDecimal(double value);
// The same, looked for among decimals of at most `mostPlaces` places only:
// nothing where the decimal the double stands for has more.
std::optional<ShortDecimal> nearestShortDecimal(double value, int mostPlaces);

// ROUND(n / d, places) on two short decimals, half away from zero, worked
// out in 128-bit integers: nothing where a step would not fit (digits of 10^18
// or more, scales past 18 places, a result past 64 bits), for a negative
// number of places or for a zero divisor.  ExactDecimal::roundedQuotient
// gives the same decimal with big numbers.
std::optional<ShortDecimal> roundedQuotient(ShortDecimal n, ShortDecimal d, int places);

// a - b on two short decimals, at the larger of their scales, in 128-bit
// integers: nothing where the difference has 18 digits or more, or a term
// more than 18 places.
std::optional<ShortDecimal> shortDifference(ShortDecimal a, ShortDecimal b);

// A plain decimal text ("-1234.5600", "7") of at most 18 digits, as written
// by the engines and by ExactDecimal; nothing for any other text.
std::optional<ShortDecimal> shortDecimalOfText(std::string_view text);

// The same decimal without trailing zeros in its digits: 1.50 is 1.5.
ShortDecimal normalised(ShortDecimal decimal);

// The double that nearestShortDecimal reads back as `decimal` (its nearest
// double), or nothing when that double is read as another decimal: past
// some 10^11 a double has no room for a fourth place.
std::optional<double> doubleReadAs(const ShortDecimal &decimal);

// ROUND(value, decimals); negative decimals round to tens, hundreds...
// The result is the double nearest to the rounded decimal; -0 becomes 0.
double oracleRound(double value, int decimals);

namespace detail {
// Rounding of the shortest text that reads back as the double, without the
// tolerance; oracleRound falls back to it for tens, hundreds... and where
// no decimal short enough for a 64-bit integer lies within the tolerance.
double oracleRoundByText(double value, int decimals);
// ROUND(value, decimals) for 0 to 18 decimals by finding the decimal the
// value stands for (nearestShortDecimal) and rounding it; oracleRound skips
// the finding where the value lies clear of a half.
double oracleRoundOfNearestDecimal(double value, int decimals);
}  // namespace detail

// TO_CHAR(n, '09'): n rounded to a whole number, a blank or '-' for the
// sign, then at least two digits with leading zeros (' 05', '-12', ' 123').
QString formatTwoDigits(double value);

}  // namespace hostdb
