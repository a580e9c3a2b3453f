// Oracle's number rules for the host functions that SQLite runs in C++:
// ROUND (half away from zero on the decimal value) and TO_CHAR(n, '09').
//
// SQLite keeps amounts as doubles, and a double such as 1.005 is really
// 1.00499999999999989...: rounding the binary value gives 1.00 where Oracle,
// which holds the decimal 1.005, gives 1.01.  Worse, a figure computed from
// exact decimals lands a few units in the last place beside the decimal it
// stands for ((48.89 + 1.11) x 5.6607 is 283.03499999999997, not 283.035),
// and every sum, product and quotient adds its own units.  A value that
// lies within a few units in the last place of its own magnitude below a
// half is therefore taken for the half.  The tolerance follows the value's
// magnitude, never a number of decimals: 160.93164999514 stays below the
// half of 160.9316|5, as it is in decimal.
#pragma once

#include <QString>

namespace hostdb {

// How many units in the last place of a value's magnitude it may lie below
// a decimal half and still round as the half.  Exact summation and one
// rounding per rule keep the figures of the data sets within two or three.
inline constexpr double kHalfToleranceUlps = 4;

// ROUND(value, decimals); negative decimals round to tens, hundreds...
// The result is the double nearest to the rounded decimal; -0 becomes 0.
double oracleRound(double value, int decimals);

namespace detail {
// Rounding of the shortest text that reads back as the double, without the
// tolerance; oracleRound falls back to it where the double keeps no digit
// beyond the rounded position (or for tens, hundreds...).
double oracleRoundByText(double value, int decimals);
}  // namespace detail

// TO_CHAR(n, '09'): n rounded to a whole number, a blank or '-' for the
// sign, then at least two digits with leading zeros (' 05', '-12', ' 123').
QString formatTwoDigits(double value);

}  // namespace hostdb
