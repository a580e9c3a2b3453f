// A small state machine over the characters of one record; a quoted field
// that spans lines pulls the next line in, with the line break exactly as
// the file has it (a note written with CR LF comes back with CR LF).
#include "hostdb/CsvReader.h"

#include <QStringDecoder>

namespace hostdb {

CsvSyntaxError::CsvSyntaxError(int line, const QString &message)
    : std::runtime_error(message.toStdString()), line_(line), message_(message)
{
}

bool CsvReader::readLine(QString &line, QString &lineBreak)
{
    if (in_.atEnd())
        return false;
    QByteArray bytes = in_.readLine();
    ++line_;
    lineBreak.clear();
    if (bytes.endsWith('\n')) {
        bytes.chop(1);
        lineBreak = QStringLiteral("\n");
        if (bytes.endsWith('\r')) {
            bytes.chop(1);
            lineBreak = QStringLiteral("\r\n");
        }
    }
    // Bytes that are not UTF-8 would turn into replacement characters, and
    // a name like "JOÃO" saved as Latin-1 would be stored as "JO\uFFFDO" for
    // good: the file is refused instead, naming the line.
    // A byte-order mark opening the file (as spreadsheets write it) is not
    // part of the first column's name; anywhere else the character is kept.
    const auto flags = line_ == 1 ? QStringDecoder::Flag::Stateless
                                  : QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;
    QStringDecoder decoder(QStringDecoder::Utf8, flags);
    line = decoder.decode(bytes);
    if (decoder.hasError())
        throw CsvSyntaxError(line_, QStringLiteral("bytes that are not UTF-8 text (save the file as UTF-8)"));
    // PostgreSQL cannot store a NUL character in a text and SQLite would
    // cut the text there when it is read back; neither belongs in the file.
    if (bytes.contains('\0'))
        throw CsvSyntaxError(line_, QStringLiteral("a NUL character"));
    return true;
}

bool CsvReader::next(CsvRecord &record)
{
    QString line;
    QString lineBreak;
    if (!readLine(line, lineBreak))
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
                if (lineBreak.isEmpty())
                    throw CsvSyntaxError(record.line, QStringLiteral("unterminated quoted field"));
                field += lineBreak;
                if (!readLine(line, lineBreak))
                    throw CsvSyntaxError(record.line, QStringLiteral("unterminated quoted field"));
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
