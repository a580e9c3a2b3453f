#include "hostdb/DecimalSum.h"

#include "hostdb/OracleNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace hostdb {

namespace {

std::optional<DecimalUnits> unitsOfShort(const ShortDecimal &d)
{
    if (d.places > DecimalSum::kPlaces)
        return std::nullopt;
    DecimalUnits units = d.digits;
    for (int p = d.places; p < DecimalSum::kPlaces; ++p)
        units *= 10;
    return units;
}

std::string wholeText(DecimalUnits units)
{
    const bool negative = units < 0;
    std::string digits;
    do {
        const auto digit = static_cast<int>(units % 10);
        digits += static_cast<char>('0' + (negative ? -digit : digit));
        units /= 10;
    } while (units != 0);
    if (negative)
        digits += '-';
    std::reverse(digits.begin(), digits.end());
    return digits;
}

}  // namespace

void DecimalSum::change(std::optional<DecimalUnits> value, int sign)
{
    if (!value) {
        longValues += sign;
        return;
    }
    DecimalUnits sum = 0;
    const bool overflow = sign > 0 ? __builtin_add_overflow(units(), *value, &sum)
                                   : __builtin_sub_overflow(units(), *value, &sum);
    overflowed = overflowed || overflow;
    unitsLow = static_cast<uint64_t>(sum);
    unitsHigh = static_cast<int64_t>(sum >> 64);
}

std::optional<ExactDecimal> DecimalSum::value() const
{
    if (longValues != 0 || overflowed)
        return std::nullopt;
    return ExactDecimal::fromText(wholeText(units()) + "e-" + std::to_string(kPlaces));
}

std::optional<ShortDecimal> DecimalSum::shortValue() const
{
    if (longValues != 0 || overflowed)
        return std::nullopt;
    DecimalUnits digits = units();
    int places = kPlaces;
    while (places > 0 && digits % 10 == 0) {
        digits /= 10;
        --places;
    }
    if (digits > INT64_MAX || digits < INT64_MIN)
        return std::nullopt;
    return ShortDecimal{static_cast<int64_t>(digits), places};
}

std::optional<DecimalUnits> DecimalSum::unitsOf(double value)
{
    // Most figures are exactly the double nearest to a decimal of four
    // places; well below 2^37 no other decimal of as few places lies within
    // the reading's tolerance, so that decimal is the one it is read as.
    if (std::fabs(value) < 0x1p33) {
        const double units = std::nearbyint(value * 1e4);
        if (units / 1e4 == value)
            return static_cast<DecimalUnits>(static_cast<int64_t>(units));
    }
    // Past what a double holds one double may stand for two decimals; it
    // is taken as one only where it is read back as it.
    // An unrounded figure (a converted amount) is known for one after four
    // places, not after the eighteen a reading may try.
    const auto decimal = nearestShortDecimal(value, kPlaces);
    if (!decimal || doubleReadAs(*decimal) != value)
        return std::nullopt;
    return unitsOfShort(*decimal);
}

std::optional<DecimalUnits> DecimalSum::unitsOf(std::string_view text)
{
    const auto decimal = ExactDecimal::fromText(text);
    if (!decimal)
        return std::nullopt;
    const auto shortDecimal = decimal->toShortDecimal();
    return shortDecimal ? unitsOfShort(*shortDecimal) : std::nullopt;
}

}  // namespace hostdb
