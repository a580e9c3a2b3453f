// Display formats of the report elements: the format strings the layouts
// write ("#,0;-#,0", "#,0.00;-#,0.00", "0.00 %", "000000", "#,###0.000",
// "dd/mm/yyyy hh:nn") turned into text with the process-wide decimal and
// thousands separators of db::FormatSettings::global().
//
// A format is parsed once when the element is built and applied to every
// row, since a dense report formats hundreds of thousands of values.
//
// Number formats: up to three sections separated by ';' (positive, negative,
// zero).  '0' is a digit that always prints, '#' a digit that prints only
// when significant, the first '.' the decimal separator, a ',' anywhere in
// the integer part turns on thousands grouping; text in quotes and every
// other character print as they are ('%' included: the value is never
// scaled).  With one section a negative value gets a leading '-'; with a
// negative section its text replaces the sign.  Values round half away from
// zero on the decimal value the double stands for (its shortest
// round-trip form).
//
// Date formats: d dd m mm yy yyyy h hh n nn s ss (an 'm' right after an
// hour token means minutes), '/' and ':' the separators, other characters
// as they are.
#pragma once

#include "platform/db/Variant.h"

#include <QString>

#include <vector>

namespace report {

class DisplayFormat {
public:
    DisplayFormat() = default;
    explicit DisplayFormat(const QString &format);

    const QString &text() const { return format_; }
    bool isEmpty() const { return format_.isEmpty(); }

    QString formatNumber(double value) const;
    QString formatDate(double days) const;
    // Null and empty give ""; numbers and dates use the format when there is
    // one and the value's own text otherwise; text prints as it is.
    QString format(const db::Variant &value) const;

private:
    struct Section {
        QString prefix;  // literal text before the first digit placeholder
        QString suffix;  // literal text after the last digit placeholder
        int minIntegerDigits = 0;
        int minDecimals = 0;
        int maxDecimals = 0;
        bool grouping = false;
    };
    static Section parseSection(const QString &text);
    static QString applySection(const Section &s, double absValue, bool withMinus);

    QString format_;
    std::vector<Section> sections_;
};

}  // namespace report
