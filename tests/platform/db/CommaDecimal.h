// Sets the process-wide formats to the Brazilian separators (decimal comma,
// thousands full stop) for the life of a test, whatever the machine's
// locale, and restores them afterwards.
#pragma once

#include "platform/db/FormatSettings.h"

class CommaDecimal {
public:
    CommaDecimal() : saved_(db::FormatSettings::global())
    {
        auto &s = db::FormatSettings::global();
        s.decimalSeparator = QLatin1Char(',');
        s.thousandSeparator = QLatin1Char('.');
        s.shortDateFormat = QStringLiteral("dd/mm/yyyy");
    }
    ~CommaDecimal() { db::FormatSettings::global() = saved_; }
    CommaDecimal(const CommaDecimal &) = delete;
    CommaDecimal &operator=(const CommaDecimal &) = delete;

private:
    db::FormatSettings saved_;
};
