// RFC 4180 writer: records end with CRLF; a field is quoted when it holds a
// comma, a quote or a line break, or when it is an empty text (an empty
// unquoted field means null).  A write the device refuses (a full disk, a
// closed pipe) throws CsvWriteError at once, so no caller reports a file as
// written when it was cut short.
#pragma once

#include "hostdb/CsvRecord.h"

#include <QIODevice>

#include <stdexcept>

namespace hostdb {

class CsvWriteError : public std::runtime_error {
public:
    explicit CsvWriteError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

class CsvWriter {
public:
    explicit CsvWriter(QIODevice &out) : out_(out) {}
    // Throws CsvWriteError with the device's error text.
    void writeRecord(const std::vector<CsvField> &fields);

private:
    QIODevice &out_;
    QByteArray buffer_;
};

}  // namespace hostdb
