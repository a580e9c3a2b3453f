// RFC 4180 writer: records end with CRLF; a field is quoted when it holds a
// comma, a quote or a line break, or when it is an empty text (an empty
// unquoted field means null).
#pragma once

#include "hostdb/CsvRecord.h"

#include <QIODevice>

namespace hostdb {

class CsvWriter {
public:
    explicit CsvWriter(QIODevice &out) : out_(out) {}
    void writeRecord(const std::vector<CsvField> &fields);

private:
    QIODevice &out_;
    QByteArray buffer_;
};

}  // namespace hostdb
