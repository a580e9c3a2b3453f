// The cells of a query in a worksheet; see QuerySheetWriter.h.
#include "forms/QuerySheetWriter.h"

#include "platform/db/Query.h"
#include "platform/xls/Worksheet.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Numbers a double holds exactly: beyond them a 64-bit code would change.
constexpr double kExactInteger = 9007199254740992.0;  // 2^53

// Fitted columns stop here, so that one long remark does not push every
// other column off the screen.
constexpr double kMaxFittedWidth = 60;

// The longest line of a text, which is what a column must show.
int textWidth(const QString &text)
{
    int widest = 0;
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n')))
        widest = std::max(widest, int(line.size()));
    return widest;
}

int displayText(xls::Worksheet &sheet, int row, int col, const db::Field &field)
{
    const QString text = field.displayText();
    sheet.writeText(row, col, text);
    return textWidth(text);
}

// Goes to the first record: a bidirectional query goes back, a streaming
// one that has moved on runs its statement again.
void rewind(db::Query &query)
{
    if (!query.active())
        query.open();
    else if (!query.unidirectional())
        query.first();
    else if (query.recNo() > 0 || query.eof()) {
        query.close();
        query.open();
    }
}

}  // namespace

int QuerySheetWriter::writeCell(xls::Worksheet &sheet, int row, int col, const db::Field &field)
{
    const db::Variant &value = field.value();
    if (value.isNullOrEmpty() || value.type() == db::VarType::Blob)
        return 0;
    // The kind the database gives the value: the column's type on
    // PostgreSQL; on SQLite the value's storage class, since a computed
    // column declares no type and its first value (an integer sum, or a
    // null) says nothing of the rows below.  Text stays text either way.
    const db::VarType kind = value.type();
    try {
        if (db::isIntegerKind(kind)) {
            const double number = value.toDouble();
            if (std::fabs(number) > kExactInteger)
                return displayText(sheet, row, col, field);
            sheet.writeNumber(row, col, number, QStringLiteral("0"));
            return int(QString::number(number, 'f', 0).size());
        }
        if (db::isFloatKind(kind)) {
            const double number = value.toDouble();
            sheet.writeNumber(row, col, number);
            // General shows at most 11 characters.
            return std::min(11, int(QString::number(number, 'g', 10).size()));
        }
        if (kind == db::VarType::Date) {
            const QDateTime when = db::fromDays(value.toDays());
            const bool time = when.time() != QTime(0, 0);
            sheet.writeDateTime(row, col, when,
                                time ? QStringLiteral("dd/mm/yyyy hh:mm:ss") : QStringLiteral("dd/mm/yyyy"));
            return time ? 19 : 10;
        }
    } catch (const db::VariantConversionError &) {
        // A date the layer could not turn into a day: shown as it is.
    }
    return displayText(sheet, row, col, field);
}

int64_t QuerySheetWriter::write(db::Query &query)
{
    rewind(query);
    const int columns = columns_ > 0 ? std::min(columns_, query.fieldCount()) : query.fieldCount();
    std::vector<int> widest(size_t(columns), 0);

    auto grow = [this](int col, int length, double extra) {
        if (sheet_.columnWidth(col) < length)
            sheet_.setColumnWidth(col, length + extra);
    };
    for (int c = 0; c < columns; ++c) {
        const QString name = query.field(c).displayLabel();
        sheet_.writeText(0, c, name);
        widest[size_t(c)] = textWidth(name);
        if (widths_ == Widths::GrowOnly)
            grow(c, textWidth(name), 3);
    }
    int64_t rows = 0;
    for (; !query.eof(); query.next()) {
        ++rows;
        for (int c = 0; c < columns; ++c) {
            // Past the sheet's last row the worksheet refuses the cell.
            const db::Field &field = query.field(c);
            const int length = writeCell(sheet_, int(std::min<int64_t>(rows, xls::Worksheet::kMaxRows)), c, field);
            widest[size_t(c)] = std::max(widest[size_t(c)], length);
            if (widths_ == Widths::GrowOnly && !field.isNull())
                grow(c, textWidth(field.displayText()), 5);
        }
    }
    if (widths_ == Widths::Fitted)
        for (int c = 0; c < columns; ++c)
            sheet_.setColumnWidth(c, std::clamp(widest[size_t(c)] + 2.0, xls::Worksheet::kDefaultWidth, kMaxFittedWidth));
    return rows;
}
