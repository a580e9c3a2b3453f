// The host's date-time text: parsing with calendar checks, day arithmetic
// across month, leap-day and year ends, and the two text forms.
#include "hostdb/HostTimestamp.h"

#include <gtest/gtest.h>

namespace {

using hostdb::HostTimestamp;

TEST(HostTimestampTest, ParsesTheStoredFormsAndRefusesImpossibleDates)
{
    EXPECT_EQ(HostTimestamp::parse(std::string_view("2024-02-29 23:59:59"))->toStdString(), "2024-02-29 23:59:59");
    EXPECT_EQ(HostTimestamp::parse(std::string_view("2024-03-01"))->toStdString(), "2024-03-01 00:00:00");
    EXPECT_EQ(HostTimestamp::parse(std::string_view("2024-03-01T08:30:00.250"))->toStdString(),
              "2024-03-01 08:30:00");
    for (const char *bad : {"2023-02-29", "2024-13-01", "2024-04-31 10:00:00", "2024-03-01 24:00:00",
                            "2024-3-1", "01/03/2024", "2024-03-01 10:00", "", "2024-03-01x"})
        EXPECT_FALSE(HostTimestamp::parse(std::string_view(bad))) << bad;
}

TEST(HostTimestampTest, BrazilianDateText)
{
    EXPECT_EQ(HostTimestamp::parseBrazilian("05/03/2024")->toStdString(), "2024-03-05 00:00:00");
    EXPECT_EQ(HostTimestamp::parseBrazilian("31/12/2023 18:00:00")->toStdString(), "2023-12-31 18:00:00");
    EXPECT_FALSE(HostTimestamp::parseBrazilian("31/02/2024"));
    EXPECT_EQ(HostTimestamp::fromDate(2024, 3, 5).toBrazilianDate(), QStringLiteral("05/03/2024"));
}

TEST(HostTimestampTest, DayArithmetic)
{
    const auto ts = *HostTimestamp::parse(std::string_view("2024-02-28 18:00:00"));
    // 1.5 days = 36 hours: over the leap day into March.
    EXPECT_EQ(ts.addDays(1.5).toStdString(), "2024-03-01 06:00:00");
    EXPECT_EQ(ts.startOfDay().toStdString(), "2024-02-28 00:00:00");
    // Midnight plus 0.99999 day is 86399.136 s: the last second of the day.
    EXPECT_EQ(ts.startOfDay().addDays(0.99999).toStdString(), "2024-02-28 23:59:59");
    EXPECT_EQ(HostTimestamp::fromDate(2023, 12, 31).addDays(1).toStdString(), "2024-01-01 00:00:00");
    EXPECT_EQ(HostTimestamp::fromDate(2024, 3, 1).seconds() - HostTimestamp::fromDate(2024, 2, 1).seconds(),
              29 * 86400);
}

}  // namespace
