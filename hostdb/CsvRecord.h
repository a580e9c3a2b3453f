// One record of a CSV file: its fields and the line it starts on.  A field
// that was empty and unquoted is null; a quoted empty field ("") is an
// empty text.  This is how the host database tells a missing value from an
// empty one in its CSV files.
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace hostdb {

using CsvField = std::optional<QString>;

struct CsvRecord {
    int line = 0;  // 1-based line where the record starts
    std::vector<CsvField> fields;
};

}  // namespace hostdb
