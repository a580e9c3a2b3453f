#include "hostdb/ExactDecimal.h"

#include "hostdb/OracleNumber.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace hostdb {

namespace {

mpz_class powerOfTen(int exponent)
{
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(exponent));
    return p;
}

// Exponents far outside any amount are refused rather than turned into
// numbers of millions of digits.
constexpr int kMaxExponent = 4000;

}  // namespace

// A 64-bit integer straight into GMP: no text on the way (the report reads
// several figures per item through here).
static_assert(sizeof(long) == sizeof(int64_t), "GMP's signed long must hold an int64_t");

ExactDecimal ExactDecimal::fromInteger(int64_t value)
{
    return ExactDecimal(mpz_class(static_cast<long>(value)), 0);
}

ExactDecimal ExactDecimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        throw std::invalid_argument("not a finite number");
    if (const auto decimal = nearestShortDecimal(value))
        return ExactDecimal(mpz_class(static_cast<long>(decimal->digits)), -decimal->places);
    // No short decimal near it: the shortest text that reads back as the
    // same double (std::to_chars without a precision).
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (ec != std::errc())
        throw std::invalid_argument("number too long");
    return *fromText(std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

std::optional<ExactDecimal> ExactDecimal::fromText(std::string_view text)
{
    size_t i = 0;
    const auto at = [&](size_t k) { return k < text.size() ? text[k] : '\0'; };
    while (at(i) == ' ')
        ++i;
    std::string digits;
    if (at(i) == '-' || at(i) == '+')
        digits += text[i++] == '-' ? "-" : "";
    int exponent = 0;
    bool anyDigit = false;
    for (; std::isdigit(static_cast<unsigned char>(at(i))); ++i, anyDigit = true)
        digits += text[i];
    if (at(i) == '.') {
        for (++i; std::isdigit(static_cast<unsigned char>(at(i))); ++i, anyDigit = true) {
            digits += text[i];
            --exponent;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    if (at(i) == 'e' || at(i) == 'E') {
        ++i;
        int shift = 0;
        const char *first = text.data() + i + (at(i) == '+' ? 1 : 0);
        const auto [end, ec] = std::from_chars(first, text.data() + text.size(), shift);
        if (ec != std::errc() || end == first)
            return std::nullopt;
        i = static_cast<size_t>(end - text.data());
        exponent += shift;
    }
    while (at(i) == ' ')
        ++i;
    if (i != text.size() || exponent > kMaxExponent || exponent < -kMaxExponent)
        return std::nullopt;
    return ExactDecimal(mpz_class(digits, 10), exponent);
}

ExactDecimal ExactDecimal::operator*(const ExactDecimal &other) const
{
    return ExactDecimal(mantissa_ * other.mantissa_, exponent_ + other.exponent_);
}

ExactDecimal ExactDecimal::operator+(const ExactDecimal &other) const
{
    // Both brought to the smaller exponent, where the sum is a whole sum.
    const int exponent = std::min(exponent_, other.exponent_);
    return ExactDecimal(mantissa_ * powerOfTen(exponent_ - exponent) + other.mantissa_ * powerOfTen(other.exponent_ - exponent),
                        exponent);
}

ExactDecimal ExactDecimal::operator-(const ExactDecimal &other) const
{
    return *this + ExactDecimal(-other.mantissa_, other.exponent_);
}

ExactDecimal ExactDecimal::rounded(int decimals) const
{
    if (exponent_ >= -decimals)
        return *this;  // no places beyond those kept
    return roundedQuotient(ExactDecimal(1, 0), decimals);
}

std::optional<ShortDecimal> ExactDecimal::toShortDecimal() const
{
    if (mantissa_ == 0)
        return ShortDecimal{0, 0};
    mpz_class digits = mantissa_;
    int exponent = exponent_;
    while (exponent < 0 && mpz_divisible_ui_p(digits.get_mpz_t(), 10)) {
        digits /= 10;
        ++exponent;
    }
    if (exponent > 0)
        digits *= powerOfTen(exponent);
    if (!digits.fits_slong_p())
        return std::nullopt;
    return ShortDecimal{digits.get_si(), exponent > 0 ? 0 : -exponent};
}

ExactDecimal ExactDecimal::roundedQuotient(const ExactDecimal &divisor, int decimals) const
{
    if (divisor.isZero())
        throw std::domain_error("division by zero");
    // value / divisor x 10^decimals = (m1 / m2) x 10^shift; the rounded
    // whole number of that is the result's mantissa at 10^-decimals.
    const int shift = exponent_ - divisor.exponent_ + decimals;
    if (shift > kMaxExponent || shift < -kMaxExponent)
        throw std::domain_error("quotient out of range");
    mpz_class numerator = abs(mantissa_);
    mpz_class denominator = abs(divisor.mantissa_);
    if (shift >= 0)
        numerator *= powerOfTen(shift);
    else
        denominator *= powerOfTen(-shift);
    // Half away from zero: floor((2n + d) / 2d) on the magnitudes.
    mpz_class rounded;
    mpz_fdiv_q(rounded.get_mpz_t(), mpz_class(2 * numerator + denominator).get_mpz_t(),
               mpz_class(2 * denominator).get_mpz_t());
    if (sgn(mantissa_) * sgn(divisor.mantissa_) < 0)
        rounded = -rounded;
    return ExactDecimal(rounded, -decimals);
}

std::string ExactDecimal::toString() const
{
    std::string digits = mpz_class(abs(mantissa_)).get_str();
    if (exponent_ >= 0) {
        if (mantissa_ != 0)
            digits.append(static_cast<size_t>(exponent_), '0');
    } else {
        const auto places = static_cast<size_t>(-exponent_);
        if (digits.size() <= places)
            digits.insert(0, places - digits.size() + 1, '0');
        digits.insert(digits.size() - places, 1, '.');
    }
    return (mantissa_ < 0 ? "-" : "") + digits;
}

double ExactDecimal::toDouble() const
{
    // strtod rounds the decimal text correctly to the nearest double.
    const std::string text = mpz_class(abs(mantissa_)).get_str() + "e" + std::to_string(exponent_);
    const double magnitude = std::strtod(text.c_str(), nullptr);
    return mantissa_ < 0 ? -magnitude : magnitude;
}

}  // namespace hostdb
