// One worksheet of a Workbook: a name and typed cells (text, numbers with a
// number format, dates), and the widths of its columns.
//
// Cells go straight to the workbook's file as they are written, so a sheet
// of a million rows costs the memory of one row: rows are written from the
// top down (any order of columns within a row; a cell above the last row
// written is a programmer's error and throws std::logic_error).  Rows and
// columns count from 0.  A cell never written is empty.  The sheet belongs
// to its workbook.
#pragma once

#include <QDateTime>
#include <QString>

#include <map>

struct lxw_worksheet;

namespace xls {

class Workbook;

class Worksheet {
public:
    // The widths Excel gives a column by default and at most, in characters.
    static constexpr double kDefaultWidth = 8.43;
    static constexpr double kMaxWidth = 255;
    // The rows a worksheet holds; a row beyond them throws xls::Error.
    static constexpr int kMaxRows = 1048576;
    static constexpr int kMaxColumns = 16384;

    Worksheet(const Worksheet &) = delete;
    Worksheet &operator=(const Worksheet &) = delete;

    QString name() const { return name_; }
    // Only before the workbook's first cell is written (the names are fixed
    // then); throws std::logic_error after.
    void setName(const QString &name);

    // A text cell; Excel keeps at most 32767 characters of a cell, and a
    // longer text is cut there.
    void writeText(int row, int col, const QString &text);
    // A number cell shown with `numberFormat` (Excel's codes, e.g. "0" or
    // "#,##0.00"); General when empty.
    void writeNumber(int row, int col, double value, const QString &numberFormat = QString());
    // A date cell: the value as Excel's date serial, shown with
    // `numberFormat` (e.g. "dd/mm/yyyy").  Excel has no date before 1900;
    // such a date is written as text in the same format.
    void writeDateTime(int row, int col, const QDateTime &value, const QString &numberFormat);

    // Column widths in characters, as Excel counts them; kDefaultWidth for
    // a column never set.  Applied when the workbook is saved.
    void setColumnWidth(int col, double width);
    double columnWidth(int col) const;

private:
    friend class Workbook;
    Worksheet(Workbook &book, QString name) : book_(book), name_(std::move(name)) {}
    lxw_worksheet *target(int row, int col);
    void check(int result, int row, int col);

    Workbook &book_;
    QString name_;
    lxw_worksheet *sheet_ = nullptr;  // while the workbook's file is open
    int lastRow_ = -1;
    std::map<int, double> widths_;
};

}  // namespace xls
