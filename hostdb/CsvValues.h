// Text form of column values in the host database's CSV files: whole
// numbers in decimal, amounts as the shortest decimal that reads back as
// the same double ('.' separator, whatever the region), dates
// "YYYY-MM-DD HH:MM:SS", pictures in hexadecimal, text as it is.
#pragma once

#include "hostdb/Catalog.h"
#include "hostdb/CsvRecord.h"

#include "platform/db/Variant.h"

#include <optional>

namespace hostdb {

// Shortest round-trip decimal text of a double ("12.5", "0.1", "-3").
QString shortestDecimal(double v);

// The CSV field of a value read from a column of that type; null gives null.
CsvField formatCsvValue(ColumnType type, const db::Variant &value);

// The value to bind for a non-null CSV field, or nothing when the text is
// not a value the column can hold: then `why` (when given) says so, as in
// "is not a number" (the caller names file, line and column).  Whole
// numbers must fit 32 bits and numbers must be finite on every engine.
std::optional<db::Variant> parseCsvValue(ColumnType type, const QString &text, QString *why = nullptr);

// What the type expects, for error messages ("number", "date", ...).
QString csvTypeDescription(ColumnType type);

}  // namespace hostdb
