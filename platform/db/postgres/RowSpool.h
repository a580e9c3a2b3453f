// Rows of a result set aside in an anonymous temporary file, so that a
// statement still streaming can free its connection for another command
// without holding the rest of its result in memory.  Each value is kept as
// the server's text (or bytes), with a mark for null, and read back in the
// order written.  The file has no name and disappears with the spool, even
// when the process ends without cleaning up.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace db::postgres {

class RowSpool {
public:
    // Throws db::Error when no temporary file can be made.
    RowSpool();
    ~RowSpool();
    RowSpool(const RowSpool &) = delete;
    RowSpool &operator=(const RowSpool &) = delete;

    // One value of the row being written; a null pointer is a null.
    void writeValue(const char *data, int length);
    // Ends the writing; reading starts at the first row.  Throws db::Error
    // when a write failed (a full disk).
    void finishWriting();

    // The next row's `columns` values; false after the last row.  A value
    // is null when `isNull[i]`, else `values[i]` holds its bytes.
    bool readRow(size_t columns, std::vector<QByteArray> &values, std::vector<bool> &isNull);

private:
    std::FILE *file_ = nullptr;
    bool failed_ = false;
};

}  // namespace db::postgres
