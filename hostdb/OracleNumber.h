// Oracle's number rules for the host functions that SQLite runs in C++:
// ROUND (half away from zero on the decimal value) and TO_CHAR(n, '09').
//
// SQLite keeps amounts as doubles, and a double such as 1.005 is really
// 1.00499999999999989...: rounding the binary value gives 1.00 where Oracle,
// which holds the decimal 1.005, gives 1.01.  We therefore round the shortest
// decimal text that reads back as the same double, which is the decimal the
// value was written as.
#pragma once

#include <QString>

namespace hostdb {

// ROUND(value, decimals); negative decimals round to tens, hundreds...
// The result is the double nearest to the rounded decimal; -0 becomes 0.
double oracleRound(double value, int decimals);

namespace detail {
// The same rounding, always through the shortest text; oracleRound takes a
// shorter way where the result cannot differ.
double oracleRoundByText(double value, int decimals);
}  // namespace detail

// TO_CHAR(n, '09'): n rounded to a whole number, a blank or '-' for the
// sign, then at least two digits with leading zeros (' 05', '-12', ' 123').
QString formatTwoDigits(double value);

}  // namespace hostdb
