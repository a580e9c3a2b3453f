// The columns of the sales tables, shared by every layout of the report so
// that a returns listing stands under the sales columns with the same
// meaning.  Column n (1..22) is the n-th column of the analytic table:
//
//   1 product code   2 description   3 document   4 quantity   5 weight
//   6 average weight 7 currency      8 price      9 term      10 gross sale
//  11 freight       12 commission   13 ICMS      14 PIS/COFINS 15 ST/IPI
//  16 discounts     17 accessory    18 net sale  19 unit cost 20 total cost
//  21 margin        22 percentage
//
// Positions are in millimetres from the left margin of an A4 landscape page
// (284.3 mm of printable width).
#pragma once

#include <array>

namespace sales_results::grid {

inline constexpr double kLargura = 284.3;  // printable width
inline constexpr double kEspaco = 0.3;     // between two columns

// Discounts and accessory expenses are a little wider than their
// neighbours: their headings are the longest words of the tables.
inline constexpr std::array<double, 22> kLarguras = {
    9, 35, 10, 11, 13, 10, 8, 11, 8, 14, 12, 12, 13, 12, 12, 13, 13, 14, 11, 14, 14, 9,
};

// Left edge of column n.
constexpr double x(int n)
{
    double left = 0;
    for (int i = 1; i < n; ++i)
        left += kLarguras[size_t(i - 1)] + kEspaco;
    return left;
}

constexpr double w(int n) { return kLarguras[size_t(n - 1)]; }

// Left edge of column `from` to the right edge of column `to`.
constexpr double span(int from, int to) { return x(to) + w(to) - x(from); }

static_assert(x(22) + w(22) <= kLargura + 1e-9, "the columns must fit the page");

}  // namespace sales_results::grid
