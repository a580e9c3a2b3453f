// Display formats on a table of cases worked out by hand, with ',' as the
// decimal and '.' as the thousands separator.
#include "platform/report/DisplayFormat.h"

#include "platform/db/FormatSettings.h"

#include <gtest/gtest.h>

using report::DisplayFormat;

namespace {

// One hand-worked case: the format string, the value and the UTF-8 text formatNumber must return;
// the format and value are streamed on failure.
struct NumberCase {
    const char *format;
    double value;
    const char *expected;
};

class NumberFormat : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberFormat, FormatsAsWorkedOut)
{
    const NumberCase &c = GetParam();
    EXPECT_EQ(DisplayFormat(QString::fromUtf8(c.format)).formatNumber(c.value).toStdString(), c.expected)
        << c.format << " " << c.value;
}

// Sections split by ';' are positive, negative and zero, and the zero section applies after
// rounding, so 0.2 under "#,0" prints nada without its quotes and -12 takes the parentheses. Zero
// padding, as in "000000", widens but never truncates, and '#' before the point drops the leading
// zero, so 0.25 gives ",25".
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberFormat,
    ::testing::Values(
        NumberCase{"#,0;-#,0", 1234567, "1.234.567"},
        NumberCase{"#,0;-#,0", -1234.5, "-1.235"},          // half away from zero
        NumberCase{"#,0;-#,0", 0, "0"},
        NumberCase{"#,0;-#,0", 999.5, "1.000"},
        NumberCase{"#,0;-#,0", -0.4, "0"},                  // rounds to zero: no sign
        NumberCase{"#,0.00;-#,0.00", 1234.565, "1.234,57"},
        NumberCase{"#,0.00;-#,0.00", -0.005, "-0,01"},
        NumberCase{"#,0.00;-#,0.00", 2.675, "2,68"},        // the double is 2.67499..., decimal rule
        NumberCase{"#,0.00;-#,0.00", 0, "0,00"},
        NumberCase{"#,0.00;-#,0.00", 9876543210.1, "9.876.543.210,10"},
        NumberCase{"#,0.000;-#,0.000", -1.0005, "-1,001"},
        NumberCase{"#,0.000;-#,0.000", 12.3, "12,300"},
        NumberCase{"0.00 %", 12.345, "12,35 %"},            // never scaled by 100
        NumberCase{"0.00 %", -3, "-3,00 %"},
        NumberCase{"000000", 42, "000042"},
        NumberCase{"000000", 1234567, "1234567"},
        NumberCase{"#,##0.00", 1000, "1.000,00"},
        NumberCase{"#,##0.00", -1000.125, "-1.000,13"},
        NumberCase{"#,###0.000", 1234.5678, "1.234,568"},
        NumberCase{"#,###0.000", 0.0004, "0,000"},
        NumberCase{"0.00", 1234.5, "1234,50"},              // no grouping without ','
        NumberCase{"0.##", 2.5, "2,5"},
        NumberCase{"#.##", 0.25, ",25"},
        NumberCase{"#,0;(#,0);zero", -12, "(12)"},
        NumberCase{"#,0;(#,0);\"nada\"", 0.2, "nada"}));

struct DateCase {
    const char *format;
    const char *expected;
};

class DateFormat : public ::testing::TestWithParam<DateCase> {};

// Every case formats the same instant, so the texts differ only by format: 'nn' is minutes, and
// 'mm' after 'hh' is also minutes (09:05:04), while in a date it is the month (03). Single letters
// drop the padding: 7/3/25.
TEST_P(DateFormat, FormatsAsWorkedOut)
{
    // 7 March 2025, 09:05:04.
    const double days = db::toDays(QDateTime(QDate(2025, 3, 7), QTime(9, 5, 4)));
    EXPECT_EQ(DisplayFormat(QString::fromUtf8(GetParam().format)).formatDate(days).toStdString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DateFormat,
                         ::testing::Values(DateCase{"dd/mm/yyyy hh:nn", "07/03/2025 09:05"},
                                           DateCase{"dd/mm/yyyy", "07/03/2025"},
                                           DateCase{"d/m/yy", "7/3/25"},
                                           DateCase{"hh:mm:ss", "09:05:04"}));

// A null prints as an empty string, and a text variant passes through unchanged even under a
// numeric format, while an integer is formatted like a double.
TEST(DisplayFormatVariant, NullIsBlankAndTextIsUntouched)
{
    const DisplayFormat f(QStringLiteral("#,0.00;-#,0.00"));
    EXPECT_EQ(f.format(db::Variant::null()), QString());
    EXPECT_EQ(f.format(db::Variant::fromUString(QStringLiteral("1234"))), QStringLiteral("1234"));
    EXPECT_EQ(f.format(db::Variant::fromInteger(-1234)), QStringLiteral("-1.234,00"));
    // Without a format a number prints as the data set renders it.
    EXPECT_EQ(DisplayFormat().format(db::Variant::fromDouble(1234.5)), QStringLiteral("1234,5"));
}

// The ',' and '.' in the format string are placeholders; the characters printed come from the
// global settings, which are swapped here. EXPECT rather than ASSERT lets the restore below always
// run, so later tests keep the original separators.
TEST(DisplayFormatVariant, FollowsTheProcessSeparators)
{
    db::FormatSettings &fs = db::FormatSettings::global();
    const db::FormatSettings saved = fs;
    fs.decimalSeparator = QLatin1Char('.');
    fs.thousandSeparator = QLatin1Char(',');
    EXPECT_EQ(DisplayFormat(QStringLiteral("#,0.00;-#,0.00")).formatNumber(-1234567.891), QStringLiteral("-1,234,567.89"));
    fs = saved;
}

}  // namespace
