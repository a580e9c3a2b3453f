// Decimal rounding on the shortest round-trip text of a double; see
// OracleNumber.h for why the binary value is not rounded directly.
#include "hostdb/OracleNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <string>
#include <system_error>

namespace hostdb {

namespace detail {

double oracleRoundByText(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0.0)
        return value == 0.0 ? 0.0 : value;

    // Shortest scientific form: "d.ddddde±xx", the digits of the decimal
    // the double stands for.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    const std::string text(buf, res.ptr);
    const auto ePos = text.find('e');
    std::string digits;
    for (size_t i = 0; i < ePos; ++i)
        if (text[i] != '.')
            digits += text[i];
    const int exponent = std::atoi(text.c_str() + ePos + 1);

    // Value = 0.<digits> x 10^(exponent + 1); keep `kept` leading digits.
    const long kept = static_cast<long>(exponent) + 1 + decimals;
    if (kept >= static_cast<long>(digits.size()))
        return value;  // nothing beyond the requested decimals
    if (kept < 0)
        return 0.0;

    std::string prefix = digits.substr(0, static_cast<size_t>(kept));
    int shift = exponent + 1;
    if (digits[static_cast<size_t>(kept)] >= '5') {
        // Carry through the kept digits; a carry out of the first digit
        // adds one digit in front (9.99 -> 10.0).
        int i = static_cast<int>(prefix.size()) - 1;
        while (i >= 0 && prefix[static_cast<size_t>(i)] == '9')
            prefix[static_cast<size_t>(i--)] = '0';
        if (i >= 0) {
            ++prefix[static_cast<size_t>(i)];
        } else {
            prefix.insert(prefix.begin(), '1');
            ++shift;
        }
    }
    if (prefix.empty())
        return 0.0;

    const std::string rounded = "0." + prefix + "e" + std::to_string(shift);
    double magnitude = 0.0;
    std::from_chars(rounded.data(), rounded.data() + rounded.size(), magnitude);
    if (magnitude == 0.0)
        return 0.0;
    return value < 0 ? -magnitude : magnitude;
}

}  // namespace detail

namespace {
// Ten to the power of 0 to 18 is exact as a double and as an integer.
constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                             1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
constexpr int maxPlaces = static_cast<int>(std::size(powers)) - 1;
// Digits of a short decimal worked out in 128-bit integers stay under 10^18.
constexpr auto digitsLimit = static_cast<int64_t>(powers[maxPlaces]);
__extension__ typedef __int128 Int128;
}  // namespace

std::optional<ShortDecimal> roundedQuotient(ShortDecimal n, ShortDecimal d, int places)
{
    if (d.digits == 0 || places < 0 || n.places < 0 || d.places < 0)
        return std::nullopt;
    if (n.digits <= -digitsLimit || n.digits >= digitsLimit || d.digits <= -digitsLimit || d.digits >= digitsLimit)
        return std::nullopt;
    // n / d x 10^places = (|n| x 10^(d.places + places)) / (|d| x 10^n.places):
    // each side stays under 10^36, well inside 2^126.
    const int up = d.places + places;
    const int down = n.places;
    if (up > maxPlaces || down > maxPlaces)
        return std::nullopt;
    const Int128 numerator = static_cast<Int128>(n.digits < 0 ? -n.digits : n.digits) * static_cast<int64_t>(powers[up]);
    const Int128 denominator =
        static_cast<Int128>(d.digits < 0 ? -d.digits : d.digits) * static_cast<int64_t>(powers[down]);
    // Half away from zero: floor((2n + d) / 2d) on the magnitudes.
    const Int128 rounded = (2 * numerator + denominator) / (2 * denominator);
    if (rounded > std::numeric_limits<int64_t>::max())
        return std::nullopt;
    const auto magnitude = static_cast<int64_t>(rounded);
    return ShortDecimal{(n.digits < 0) != (d.digits < 0) ? -magnitude : magnitude, places};
}

std::optional<ShortDecimal> shortDifference(ShortDecimal a, ShortDecimal b)
{
    if (a.places < 0 || b.places < 0 || a.places > maxPlaces || b.places > maxPlaces)
        return std::nullopt;
    // Both at the larger scale: each term stays under 2^63 x 10^18, inside
    // 2^126.
    const int places = std::max(a.places, b.places);
    const Int128 difference = static_cast<Int128>(a.digits) * static_cast<int64_t>(powers[places - a.places])
                              - static_cast<Int128>(b.digits) * static_cast<int64_t>(powers[places - b.places]);
    if (difference <= -digitsLimit || difference >= digitsLimit)
        return std::nullopt;
    return ShortDecimal{static_cast<int64_t>(difference), places};
}

std::optional<ShortDecimal> shortDecimalOfText(std::string_view text)
{
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++i;
    int64_t digits = 0;
    int count = 0, places = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9' || ++count > 18)
            return std::nullopt;
        digits = digits * 10 + (c - '0');
        places += point ? 1 : 0;
    }
    if (count == 0)
        return std::nullopt;
    return ShortDecimal{negative ? -digits : digits, places};
}

std::optional<ShortDecimal> nearestShortDecimal(double value) { return nearestShortDecimal(value, maxPlaces); }

std::optional<ShortDecimal> nearestShortDecimal(double value, int mostPlaces)
{
    if (!std::isfinite(value))
        return std::nullopt;
    if (value == 0.0)
        return ShortDecimal{0, 0};
    const double magnitude = std::fabs(value);
    const double ulp = std::nextafter(magnitude, HUGE_VAL) - magnitude;
    const double tolerance = kHalfToleranceUlps * ulp;

    // The one with the fewest places within the tolerance of the value (the
    // nearer one when two have as few).
    for (int places = 0; places <= std::min(mostPlaces, maxPlaces); ++places) {
        const double power = powers[places];
        const double scaled = magnitude * power;
        if (!(scaled < 0x1p62))
            break;  // more places than an integer holds
        // magnitude * power == scaled + error exactly, so `distance` is the
        // true distance to the nearest decimal of this many places.
        const double error = std::fma(magnitude, power, -scaled);
        const double nearest = std::nearbyint(scaled);
        double candidate = nearest;
        double distance = std::fabs((scaled - nearest) + error);
        // scaled itself was rounded: the true nearest may be the neighbour.
        for (const double neighbour : {nearest - 1.0, nearest + 1.0}) {
            const double d = std::fabs((scaled - neighbour) + error);
            if (d < distance) {
                distance = d;
                candidate = neighbour;
            }
        }
        // Not past half a unit of the next place either, unless within one
        // unit in the last place: above some 10^11 four units in the last
        // place span more than that, and ...194.1849 would be read as
        // ...194.185.
        if (distance > tolerance * power || (distance >= 0.05 && distance > ulp * power))
            continue;
        const auto digits = static_cast<int64_t>(candidate);
        return ShortDecimal{value < 0 ? -digits : digits, places};
    }
    return std::nullopt;
}

namespace {

std::string fixedText(const ShortDecimal &d)
{
    std::string digits = std::to_string(d.digits < 0 ? -d.digits : d.digits);
    if (d.places > 0) {
        if (digits.size() <= static_cast<size_t>(d.places))
            digits.insert(0, static_cast<size_t>(d.places) - digits.size() + 1, '0');
        digits.insert(digits.size() - static_cast<size_t>(d.places), 1, '.');
    }
    return (d.digits < 0 ? "-" : "") + digits;
}

}  // namespace

ShortDecimal normalised(ShortDecimal d)
{
    while (d.places > 0 && d.digits % 10 == 0) {
        d.digits /= 10;
        --d.places;
    }
    return d;
}

std::optional<double> doubleReadAs(const ShortDecimal &decimal)
{
    const ShortDecimal d = normalised(decimal);
    // Digits past 2^53 leave no room in a double for the last of them: two
    // decimals of that many digits may share one double.
    if (d.places < 0 || d.places > maxPlaces || d.digits <= -0x1p53 || d.digits >= 0x1p53)
        return std::nullopt;
    // Both operands are exact and the division rounds once.
    const double nearest = static_cast<double>(d.digits) / powers[d.places];
    const auto readBack = nearestShortDecimal(nearest);
    if (!readBack)
        return std::nullopt;
    const ShortDecimal back = normalised(*readBack);
    if (back.digits != d.digits || back.places != d.places)
        return std::nullopt;
    // Past fifteen digits the shortest text of the double (what a writer of
    // doubles prints) may be another decimal of as many digits.
    if (d.digits <= -1e15 || d.digits >= 1e15) {
        char text[64];
        const auto [end, ec] = std::to_chars(text, text + sizeof text, nearest, std::chars_format::fixed);
        if (ec != std::errc() || std::string(text, end) != fixedText(d))
            return std::nullopt;
    }
    return nearest;
}

namespace {
// digits x 10^-places as the nearest double, with the value's sign; -0 is 0.
double signedDecimal(long double digits, int places, double value)
{
    const double rounded = static_cast<double>(digits / powers[places]);
    if (rounded == 0.0)
        return 0.0;
    return value < 0 ? -rounded : rounded;
}
}  // namespace

double oracleRound(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0.0)
        return value == 0.0 ? 0.0 : value;
    if (decimals < 0 || decimals > maxPlaces)
        return detail::oracleRoundByText(value, decimals);
    // Away from a half of the last kept place by more than the tolerance,
    // the decimal the value stands for rounds as the value itself does: no
    // need to find that decimal (up to eighteen tries for a converted amount,
    // whose digits run to the double's last place).
    const double magnitude = std::fabs(value);
    const double power = powers[decimals];
    const double scaled = magnitude * power;
    if (scaled < 0x1p52) {
        const double tolerance = kHalfToleranceUlps * (std::nextafter(magnitude, HUGE_VAL) - magnitude);
        const double whole = std::floor(scaled);
        // scaled - whole is exact, and the fma gives what the product lost.
        const double fraction = (scaled - whole) + std::fma(magnitude, power, -scaled);
        if (std::fabs(fraction - 0.5) > 2 * tolerance * power + 0x1p-40)
            return signedDecimal(fraction > 0.5 ? whole + 1 : whole, decimals, value);
    }
    return detail::oracleRoundOfNearestDecimal(value, decimals);
}

namespace detail {

double oracleRoundOfNearestDecimal(double value, int decimals)
{
    const auto decimal = nearestShortDecimal(value);
    if (!decimal)
        return oracleRoundByText(value, decimals);  // the text decides
    int64_t digits = decimal->digits < 0 ? -decimal->digits : decimal->digits;
    int places = decimal->places;
    if (places > decimals) {
        const auto step = static_cast<int64_t>(powers[places - decimals]);
        digits = (digits + step / 2) / step;  // half away from zero, on the magnitude
        places = decimals;
    }
    return signedDecimal(static_cast<long double>(digits), places, value);
}

}  // namespace detail

QString formatTwoDigits(double value)
{
    const double whole = oracleRound(value, 0);
    const QString digits = QString::number(static_cast<long long>(std::fabs(whole)));
    return (whole < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits.rightJustified(2, QLatin1Char('0'));
}

}  // namespace hostdb
