// A date and time as the host database stores it on SQLite: the text
// "YYYY-MM-DD HH:MM:SS".  The day-arithmetic functions and the CSV files use
// it; it counts whole seconds on the proleptic Gregorian calendar and knows
// nothing of time zones, like Oracle's DATE.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hostdb {

class HostTimestamp {
public:
    static constexpr int64_t secondsPerDay = 86400;

    // Accepts "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" (or with 'T'), with
    // optional fractional seconds, which are dropped.  Checks the calendar
    // (no 2024-02-30, no 25:00:00).
    static std::optional<HostTimestamp> parse(std::string_view text);
    static std::optional<HostTimestamp> parse(const QString &text);
    // "dd/mm/yyyy" with an optional " hh:mm:ss", the text form the report
    // passes to valor_indice.
    static std::optional<HostTimestamp> parseBrazilian(std::string_view text);
    static HostTimestamp fromSeconds(int64_t seconds) { return HostTimestamp(seconds); }
    static HostTimestamp fromDate(int year, int month, int day);

    // Seconds since 0000-03-01 (only differences and order matter).
    int64_t seconds() const { return seconds_; }
    HostTimestamp startOfDay() const;
    HostTimestamp addSeconds(int64_t s) const { return HostTimestamp(seconds_ + s); }
    // Adds fractional days, rounded to the nearest second.
    HostTimestamp addDays(double days) const;

    int year() const;
    int month() const;
    int day() const;

    std::string toStdString() const;  // "YYYY-MM-DD HH:MM:SS"
    QString toString() const;
    QString toBrazilianDate() const;  // "dd/mm/yyyy"

    bool operator==(const HostTimestamp &) const = default;
    auto operator<=>(const HostTimestamp &) const = default;

private:
    explicit HostTimestamp(int64_t s) : seconds_(s) {}
    int64_t seconds_ = 0;
};

}  // namespace hostdb
