// Quoting rules of the host database's CSV files.
#include "hostdb/CsvWriter.h"

namespace hostdb {

void CsvWriter::writeRecord(const std::vector<CsvField> &fields)
{
    // The whole record is built in one reused buffer and written with a single call, so a short
    // write count shows at once.
    buffer_.clear();
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            buffer_ += ',';
        // A null field writes nothing between the commas. An empty text is quoted as "" so the
        // reader can tell the two apart.
        if (!fields[i])
            continue;
        const QByteArray text = fields[i]->toUtf8();
        const bool quote = text.isEmpty() || text.contains(',') || text.contains('"') || text.contains('\n')
                           || text.contains('\r');
        if (quote) {
            QByteArray escaped = text;
            escaped.replace("\"", "\"\"");
            buffer_ += '"' + escaped + '"';
        } else {
            buffer_ += text;
        }
    }
    buffer_ += "\r\n";
    if (out_.write(buffer_) != buffer_.size())
        throw CsvWriteError(out_.errorString());
}

}  // namespace hostdb
