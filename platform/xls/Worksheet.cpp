// Cells and column widths of a worksheet; see Worksheet.h.
#include "platform/xls/Worksheet.h"

#include "platform/xls/Error.h"
#include "platform/xls/Workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace xls {

namespace {

// Excel's limit on the text of one cell.
constexpr int kMaxText = 32767;

// Control characters other than tab and line breaks have no place in the
// XML of a sheet; a cell holding one would make Excel repair the file.
QString cellText(const QString &text)
{
    // The reserve is capped at the limit, since the result never grows past it.
    QString clean;
    clean.reserve(std::min<qsizetype>(text.size(), kMaxText));
    for (QChar c : text) {
        // Drops code units below 0x20 except tab, LF and CR. For example, "a\x01b" becomes "ab".
        if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        clean.append(c);
        // The limit counts QChar units of the cleaned text, so dropped control characters do not
        // use it up.
        if (clean.size() == kMaxText)
            break;
    }
    return clean;
}

}  // namespace

void Worksheet::setName(const QString &name)
{
    // book_.book_ is set once the first cell of any sheet is written; that is when begin() hands
    // each name to libxlsxwriter.
    if (book_.book_)
        throw std::logic_error("a worksheet cannot be renamed once cells are written");
    name_ = name;
}

lxw_worksheet *Worksheet::target(int row, int col)
{
    if (row < 0 || col < 0)
        throw std::logic_error("a cell before the first row or column");
    // The bounds are checked before the top-down order, so an out-of-range cell throws xls::Error
    // even when it also lies above lastRow_.
    if (row >= kMaxRows)
        throw Error(QStringLiteral("A planilha \"%1\" comporta no máximo %2 linhas.").arg(name_).arg(kMaxRows));
    if (col >= kMaxColumns)
        throw Error(QStringLiteral("A planilha \"%1\" comporta no máximo %2 colunas.").arg(name_).arg(kMaxColumns));
    // Equal rows pass, which lets a row's cells come in any column order.
    if (row < lastRow_)
        throw std::logic_error("the cells of a worksheet are written from the top down");
    // The first cell of any sheet opens the file and all sheets; on later calls begin() returns at
    // once.
    book_.begin();
    lastRow_ = row;
    return sheet_;
}

void Worksheet::check(int result, int row, int col)
{
    if (result != LXW_NO_ERROR)
        throw Error(QStringLiteral("Não foi possível gravar a célula da linha %1, coluna %2 da planilha \"%3\": %4")
                        .arg(row + 1)
                        .arg(col + 1)
                        .arg(name_, QString::fromUtf8(lxw_strerror(lxw_error(result)))));
}

void Worksheet::writeText(int row, int col, const QString &text)
{
    lxw_worksheet *ws = target(row, col);
    const QByteArray utf8 = cellText(text).toUtf8();
    // A text that is empty after cleaning writes nothing, though target() has already opened the
    // file and moved lastRow_.
    if (utf8.isEmpty())
        return;
    check(worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(col), utf8.constData(), nullptr), row, col);
}

void Worksheet::writeNumber(int row, int col, double value, const QString &numberFormat)
{
    // Excel stores no infinity or NaN; the text says what the value was.
    if (!std::isfinite(value)) {
        // Going through writeText, the cell holds Qt's text for the value, and the same checks
        // apply.
        writeText(row, col, QString::number(value));
        return;
    }
    lxw_worksheet *ws = target(row, col);
    check(worksheet_write_number(ws, lxw_row_t(row), lxw_col_t(col), value, book_.numberFormat(numberFormat)), row,
          col);
}

void Worksheet::writeDateTime(int row, int col, const QDateTime &value, const QString &numberFormat)
{
    // An invalid value leaves the cell empty before target() runs, so it neither opens the file
    // nor moves lastRow_.
    if (!value.isValid())
        return;
    const QDate d = value.date();
    const QTime t = value.time();
    if (d.year() < 1900) {
        // Midnight shows as a date only; any other time adds hh:mm:ss.
        writeText(row, col,
                  value.toString(t == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yyyy hh:mm:ss")));
        return;
    }
    lxw_worksheet *ws = target(row, col);
    // Milliseconds join the seconds as a fraction: 12:30:15.250 gives 15.25 seconds.
    lxw_datetime dt{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
    check(worksheet_write_datetime(ws, lxw_row_t(row), lxw_col_t(col), &dt, book_.numberFormat(numberFormat)), row,
          col);
}

void Worksheet::setColumnWidth(int col, double width)
{
    if (col < 0 || col >= kMaxColumns)
        throw std::logic_error("a column outside the worksheet");
    // The width is only stored here until save(). Values out of range are clamped, e.g. 300 to 255
    // and -2 to 0.
    widths_[col] = std::clamp(width, 0.0, kMaxWidth);
}

double Worksheet::columnWidth(int col) const
{
    const auto it = widths_.find(col);
    return it == widths_.end() ? kDefaultWidth : it->second;
}

}  // namespace xls
