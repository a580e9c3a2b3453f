// The sum of short decimals, kept exactly, for soma_exata on SQLite.
//
// ExactSum adds the doubles themselves without error, which is all a double
// can give while the sum has bits to spare for its last place.  Past some
// 10^11 it has not: a period's cost total of four places lies between two
// doubles, and no double is the decimal that PostgreSQL sums.  The figures
// summed are rounded ones (amounts of two places, quantities of three,
// costs of four), so each is read as the decimal it stands for and the sum
// is a whole number of units of the fourth place, which a 128-bit integer
// holds for any amount.  Values with more places (an unrounded product) are
// counted apart; while any is in the sum, it is not a short decimal and the
// caller falls back on the exact sum of the doubles.
//
// Plain data whose all-zero state is an empty sum, like ExactSum.
#pragma once

#include "hostdb/ExactDecimal.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace hostdb {

__extension__ typedef __int128 DecimalUnits;
__extension__ typedef unsigned __int128 UnsignedDecimalUnits;

struct DecimalSum {
    // The most places of the figures the report rounds to.
    static constexpr int kPlaces = 4;

    // The sum of the short values in units of the fourth place, as two
    // words: SQLite's aggregate memory is aligned for 8 bytes, not for the
    // 16 a 128-bit integer asks.
    uint64_t unitsLow;
    int64_t unitsHigh;
    int64_t longValues;   // values in the sum with more places than kPlaces
    bool overflowed;      // the units passed 128 bits (never for an amount)

    DecimalUnits units() const
    {
        return static_cast<DecimalUnits>((static_cast<UnsignedDecimalUnits>(static_cast<uint64_t>(unitsHigh)) << 64) | unitsLow);
    }

    void add(std::optional<DecimalUnits> value) { change(value, 1); }
    void remove(std::optional<DecimalUnits> value) { change(value, -1); }

    // The sum as a decimal of kPlaces places; nothing while a long value is
    // in it.
    std::optional<ExactDecimal> value() const;
    // The same as digits x 10^-places, while they fit 64 bits.
    std::optional<ShortDecimal> shortValue() const;

    // A double read as the decimal it stands for (nearestShortDecimal), in
    // units of the fourth place; nothing for one with more places.
    static std::optional<DecimalUnits> unitsOf(double value);
    // The same for decimal text ("-1234.5678", as produced by the exact
    // functions); nothing for other text or more places.
    static std::optional<DecimalUnits> unitsOf(std::string_view text);

private:
    void change(std::optional<DecimalUnits> value, int sign);
};

}  // namespace hostdb
