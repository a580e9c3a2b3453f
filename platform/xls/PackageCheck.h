// Reads a written XLSX package (a zip archive) back and confirms that every
// part is whole: each member inflates to the size and checksum its entry
// records, and each XML part ends with the closing tag of its root element.
//
// libxlsxwriter assembles every part in a temporary file before it adds it
// to the archive, and it neither checks those writes nor their flush: on a
// full disk a part can be cut short while the archive itself is written
// without error.  A workbook is therefore checked before it replaces the
// file the user named.  Reading costs one pass over the archive with a
// fixed buffer, however large the sheets.
#pragma once

#include <QString>

namespace xls {

class PackageCheck {
public:
    // Throws xls::Error naming `displayName` (the file the user named) when
    // the package at `path` is not whole.
    static void verify(const QString &path, const QString &displayName);
};

}  // namespace xls
