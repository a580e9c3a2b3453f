// Streaming RFC 4180 reader: comma-separated, fields with commas, quotes or
// line breaks enclosed in double quotes, a quote inside doubled.  Reads the
// device line by line, so a large table never sits in memory whole.  The
// text must be UTF-8 without NUL characters; anything else is refused with
// the line named rather than stored altered.
#pragma once

#include "hostdb/CsvRecord.h"

#include <QIODevice>

#include <stdexcept>

namespace hostdb {

class CsvSyntaxError : public std::runtime_error {
public:
    CsvSyntaxError(int line, const QString &message);
    int line() const { return line_; }
    QString message() const { return message_; }

private:
    int line_;
    QString message_;
};

class CsvReader {
public:
    explicit CsvReader(QIODevice &in) : in_(in) {}
    // Reads the next record into `record`; false at the end of the input.
    // Throws CsvSyntaxError for an unterminated quote, text after a closing
    // quote, bytes that are not UTF-8 or a NUL character.
    bool next(CsvRecord &record);

private:
    bool readLine(QString &line, QString &lineBreak);
    QIODevice &in_;
    int line_ = 0;
};

}  // namespace hostdb
