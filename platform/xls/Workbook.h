// The spreadsheet writer: a workbook of named worksheets saved as an
// Excel 2007 (XLSX) file, on libxlsxwriter.
//
// Like the spreadsheet component it stands in for, it lives as long as its
// owner and is used again and again: clear() makes it new (one empty sheet,
// "Sheet1"), the owner names its file and its sheets, writes cells and
// saves.  The file is written as the cells are (see Worksheet), into a
// temporary file beside the target; save() finishes it, reads it back (see
// PackageCheck) and only then puts it in the target's place.  A workbook
// that fails or is cleared or destroyed before save() leaves no file
// behind, and the target keeps what it had.
//
// Sheets and their names are fixed once the first cell is written; adding
// or renaming a sheet after that throws std::logic_error.  Errors of the
// file (no folder, no permission, disk full) throw xls::Error with a
// sentence that names the cause.
#pragma once

#include "platform/xls/Worksheet.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

struct lxw_workbook;
struct lxw_format;

namespace xls {

class Workbook {
public:
    Workbook();
    ~Workbook();
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    QString fileName() const { return fileName_; }
    // Only before the first cell is written.
    void setFileName(const QString &fileName);

    int sheetCount() const { return int(sheets_.size()); }
    Worksheet &sheet(int index);
    // A new empty sheet at the end, named "Sheet<n>" with the first n that
    // no sheet has.
    Worksheet &addSheet();

    // Back to a new workbook: one empty sheet "Sheet1", no cells; anything
    // written and not saved is dropped.  The file name stays.
    void clear();

    // Finishes the file and puts it in place of fileName().  The workbook is
    // new again afterwards (as after clear()), whether or not it succeeded.
    void save();

private:
    friend class Worksheet;
    // Opens the temporary file and the sheets in it at the first cell.
    void begin();
    void discard();
    lxw_format *numberFormat(const QString &code);

    QString fileName_;
    std::vector<std::unique_ptr<Worksheet>> sheets_;
    lxw_workbook *book_ = nullptr;
    QString tempPath_;
    std::string tempDir_;  // libxlsxwriter keeps a pointer to it
    std::map<QString, lxw_format *> formats_;
};

}  // namespace xls
