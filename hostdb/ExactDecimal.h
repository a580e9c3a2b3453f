// Exact decimal arithmetic for the figures that SQLite, holding amounts as
// doubles, cannot work out to their last place.
//
// A per-item cost is a rate times a unit cost times a weight divided by
// another rate, rounded to four places: at ten billion that is fifteen
// digits before the fifth place decides the rounding, and the product of
// three doubles and a quotient is some units of the last place off, enough
// to put a value just below a half on the other side of it.  The same holds
// for a unit cost that is a sum of costs over a sum of quantities.  The
// operands themselves are short decimals (stored rates, costs, weights and
// sums of rounded amounts), and each double is read as the decimal it stands
// for, as arredonda reads it (the one with the fewest places within a few
// units in its last place), so the arithmetic below is the decimal
// arithmetic of the figure; only its result becomes a double again.
#pragma once

#include "hostdb/OracleNumber.h"

#include <gmpxx.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hostdb {

class ExactDecimal {
public:
    static ExactDecimal fromInteger(int64_t value);
    // The decimal the double stands for (nearestShortDecimal), or else the
    // shortest one that reads back as it; the double must be finite.
    static ExactDecimal fromDouble(double value);
    // "123.45", "-0.5", "1e-3", "2.5E+4"; nothing for any other text.
    static std::optional<ExactDecimal> fromText(std::string_view text);

    ExactDecimal operator*(const ExactDecimal &other) const;
    ExactDecimal operator+(const ExactDecimal &other) const;
    ExactDecimal operator-(const ExactDecimal &other) const;

    // This value divided by `divisor`, rounded half away from zero to
    // `decimals` places (tens, hundreds... when negative).  The divisor
    // must not be zero.
    ExactDecimal roundedQuotient(const ExactDecimal &divisor, int decimals) const;

    // This value rounded half away from zero to `decimals` places.
    ExactDecimal rounded(int decimals) const;

    bool isZero() const { return mantissa_ == 0; }
    // The value as digits x 10^-places with no trailing zero in the digits
    // (ShortDecimal's form); nothing when the digits pass 64 bits.
    std::optional<ShortDecimal> toShortDecimal() const;
    // Plain positional text, with no exponent: "-1234.5600" keeps its zeros.
    std::string toString() const;
    // The double nearest to the value.
    double toDouble() const;

private:
    ExactDecimal(mpz_class mantissa, int exponent) : mantissa_(std::move(mantissa)), exponent_(exponent) {}

    mpz_class mantissa_;  // the value is mantissa_ x 10^exponent_
    int exponent_ = 0;
};

}  // namespace hostdb
