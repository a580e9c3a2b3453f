// A small state machine over the characters of one record; a quoted field
// that spans lines pulls the next line in.
#include "hostdb/CsvReader.h"

namespace hostdb {

CsvSyntaxError::CsvSyntaxError(int line, const QString &message)
    : std::runtime_error(message.toStdString()), line_(line), message_(message)
{
}

bool CsvReader::readLine(QString &line)
{
    if (in_.atEnd())
        return false;
    QByteArray bytes = in_.readLine();
    ++line_;
    // The line break belongs to the record structure, not to the field,
    // except inside quotes where the caller puts "\n" back.
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    line = QString::fromUtf8(bytes);
    return true;
}

bool CsvReader::next(CsvRecord &record)
{
    QString line;
    if (!readLine(line))
        return false;
    record.line = line_;
    record.fields.clear();

    QString field;
    bool quoted = false;     // the current field started with a quote
    bool inQuotes = false;   // inside the quoted part
    bool afterQuote = false; // the closing quote has been read
    qsizetype i = 0;
    while (true) {
        if (i == line.size()) {
            if (inQuotes) {
                QString more;
                if (!readLine(more))
                    throw CsvSyntaxError(record.line, QStringLiteral("unterminated quoted field"));
                field += QLatin1Char('\n');
                line = more;
                i = 0;
                continue;
            }
            record.fields.push_back(quoted || !field.isEmpty() ? CsvField(field) : CsvField());
            return true;
        }
        const QChar c = line.at(i++);
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                if (i < line.size() && line.at(i) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    inQuotes = false;
                    afterQuote = true;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char(',')) {
            record.fields.push_back(quoted || !field.isEmpty() ? CsvField(field) : CsvField());
            field.clear();
            quoted = afterQuote = false;
        } else if (afterQuote) {
            throw CsvSyntaxError(line_, QStringLiteral("text after a closing quote"));
        } else if (c == QLatin1Char('"') && field.isEmpty() && !quoted) {
            quoted = inQuotes = true;
        } else {
            field += c;
        }
    }
}

}  // namespace hostdb
