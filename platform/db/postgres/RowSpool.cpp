// The spool's file: for each value a 32-bit length (-1 for a null) and the
// bytes.  tmpfile() gives a file that is already unlinked.
#include "platform/db/postgres/RowSpool.h"

#include "platform/db/Error.h"

#include <cerrno>
#include <cstring>

namespace db::postgres {

namespace {

// Large writes and reads: the spool is read and written in one sweep.
constexpr size_t kBuffer = 1 << 16;

// what names the step that failed; error is an errno value, shown as the system's message.
Error spoolError(const char *what, int error)
{
    return Error(QStringLiteral("%1 the rows of a result in a temporary file failed: %2")
                     .arg(QString::fromLatin1(what), QString::fromLocal8Bit(std::strerror(error))),
                 ErrorCategory::Other);
}

}  // namespace

// setvbuf must come before any other operation on the stream, hence right after tmpfile().
RowSpool::RowSpool()
{
    file_ = std::tmpfile();
    if (!file_)
        throw spoolError("Keeping", errno);
    std::setvbuf(file_, nullptr, _IOFBF, kBuffer);
}

RowSpool::~RowSpool()
{
    if (file_)
        std::fclose(file_);
}

// A failed write only marks failed_ and the row goes on; finishWriting() reports it once. A zero
// length writes the mark alone, so an empty value differs from a null only by 0 against -1.
void RowSpool::writeValue(const char *data, int length)
{
    const int32_t mark = data ? int32_t(length) : -1;
    if (std::fwrite(&mark, sizeof mark, 1, file_) != 1)
        failed_ = true;
    if (data && length > 0 && std::fwrite(data, size_t(length), 1, file_) != 1)
        failed_ = true;
}

void RowSpool::finishWriting()
{
    if (std::fflush(file_) != 0)
        failed_ = true;
    // errno is captured straight after fflush, before another call can change it.
    const int error = errno;
    if (failed_)
        throw spoolError("Keeping", error);
    // Rewinding puts the next read at the first row and lets the stream switch from writing to
    // reading.
    std::rewind(file_);
}

// A clean end of file before a row's first value is the normal end; end of file inside a row, or a
// read error, throws, with EIO when the stream shows no error.
bool RowSpool::readRow(size_t columns, std::vector<QByteArray> &values, std::vector<bool> &isNull)
{
    values.resize(columns);
    isNull.resize(columns);
    for (size_t i = 0; i < columns; ++i) {
        int32_t mark = 0;
        if (std::fread(&mark, sizeof mark, 1, file_) != 1) {
            if (i == 0 && std::feof(file_))
                return false;
            throw spoolError("Reading back", std::ferror(file_) ? errno : EIO);
        }
        // Null and empty both leave values[i] empty, so only isNull tells them apart.
        isNull[i] = mark < 0;
        if (mark <= 0) {
            values[i].clear();
            continue;
        }
        values[i].resize(mark);
        if (std::fread(values[i].data(), size_t(mark), 1, file_) != 1)
            throw spoolError("Reading back", std::ferror(file_) ? errno : EIO);
    }
    return true;
}

}  // namespace db::postgres
