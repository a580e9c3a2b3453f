// The CSV files' syntax: what needs quotes, null against empty text, fields
// across lines, and the errors a broken file gives.
#include "hostdb/CsvReader.h"
#include "hostdb/CsvWriter.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace {

using hostdb::CsvField;
using hostdb::CsvReader;
using hostdb::CsvRecord;

// Reads every record from an in-memory copy. QBuffer needs a non-const QByteArray, hence the copy.
// next refills the same record each time and returns false at the end, so each record is copied
// into the vector. Reader exceptions reach the caller.
std::vector<CsvRecord> readAll(const QByteArray &text)
{
    QByteArray data = text;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(buffer);
    std::vector<CsvRecord> records;
    CsvRecord r;
    while (reader.next(r))
        records.push_back(r);
    return records;
}

TEST(CsvFormatTest, WritesQuotesOnlyWhereNeeded)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    hostdb::CsvWriter writer(buffer);
    // The expected bytes show the rules. Plain text is written bare. Null is written as nothing
    // between the commas, while empty text is written as "" so it reads back distinct from null. A
    // comma, a quote or a line break forces quotes, with inner quotes doubled. Non-ASCII text is
    // written in UTF-8 without quotes. Each record ends in CR LF.
    writer.writeRecord({QStringLiteral("plain"), std::nullopt, QString(), QStringLiteral("a,b"),
                        QStringLiteral("say \"hi\""), QStringLiteral("two\nlines"), QStringLiteral("São João")});
    EXPECT_EQ(data, QByteArray("plain,,\"\",\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",S\xc3\xa3o Jo\xc3\xa3o\r\n"));
}

TEST(CsvFormatTest, ReadsBackWhatWasWrittenWithLineNumbers)
{
    const auto records =
        readAll("h1,h2,h3\r\nplain,,\"\"\r\n\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\"\r\nlast,x,y");
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].line, 1);
    EXPECT_EQ(records[1].line, 2);
    EXPECT_EQ(records[1].fields[0], CsvField(QStringLiteral("plain")));
    EXPECT_EQ(records[1].fields[1], CsvField()) << "empty unquoted field is null";
    EXPECT_EQ(records[1].fields[2], CsvField(QString())) << "quoted empty field is an empty text";
    EXPECT_EQ(records[2].line, 3);
    EXPECT_EQ(records[2].fields[0], CsvField(QStringLiteral("a,b")));
    EXPECT_EQ(records[2].fields[1], CsvField(QStringLiteral("say \"hi\"")));
    EXPECT_EQ(records[2].fields[2], CsvField(QStringLiteral("two\r\nlines"))) << "the line break as written";
    EXPECT_EQ(records[3].line, 5) << "the record after a two-line field starts on line 5";
    EXPECT_EQ(records[3].fields.size(), 3u);
}

TEST(CsvFormatTest, LineBreaksInsideQuotesAreKeptAsWritten)
{
    // Outside quotes, both LF and CR LF end a record. Inside quotes, LF, CR LF and a lone CR are
    // kept as written.
    const auto records = readAll("h\n\"unix\nline\"\r\n\"windows\r\nline\"\n\"bare\rcr\"\r\n");
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[1].fields[0], CsvField(QStringLiteral("unix\nline")));
    EXPECT_EQ(records[2].fields[0], CsvField(QStringLiteral("windows\r\nline")));
    EXPECT_EQ(records[3].fields[0], CsvField(QStringLiteral("bare\rcr")));
}

TEST(CsvFormatTest, AByteOrderMarkOpeningTheFileIsNoPartOfTheHeader)
{
    // Only the mark at the very start of the file is dropped. The same bytes inside a field read
    // as U+FEFF.
    const auto records = readAll("\xef\xbb\xbf" "codigo,nome\r\n1,\xef\xbb\xbfX\r\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].fields[0], CsvField(QStringLiteral("codigo")));
    EXPECT_EQ(records[1].fields[1], CsvField(QString(QChar(0xFEFF)) + QStringLiteral("X"))) << "kept inside the data";
}

TEST(CsvFormatTest, BrokenQuotingNamesTheLine)
{
    try {
        readAll("a,b\r\n1,\"open\r\n2,3\r\n");
        FAIL() << "no error";
    } catch (const hostdb::CsvSyntaxError &e) {
        EXPECT_EQ(e.line(), 2);
        EXPECT_EQ(e.message(), QStringLiteral("unterminated quoted field"));
    }
    try {
        readAll("a,b\r\n1,2\r\n\"x\"y,3\r\n");
        FAIL() << "no error";
    } catch (const hostdb::CsvSyntaxError &e) {
        EXPECT_EQ(e.line(), 3);
        EXPECT_EQ(e.message(), QStringLiteral("text after a closing quote"));
    }
}

TEST(CsvFormatTest, TextThatIsNotUtf8OrHoldsNulIsRefusedNamingTheLine)
{
    const struct {
        const char *name;
        QByteArray text;
        int line;
        const char *message;
    } cases[] = {
        // "JOÃO" saved as Latin-1: the Ã is the lone byte 0xC3.
        {"latin-1", QByteArray("nome\r\nMARIA\r\nJO\xc3O\r\n"), 3, "bytes that are not UTF-8 text (save the file as UTF-8)"},
        {"latin-1 in a quoted field's second line", QByteArray("nome\r\n\"A\r\n\xe9\"\r\n"), 3,
         "bytes that are not UTF-8 text (save the file as UTF-8)"},
        {"NUL", QByteArray("nome\r\nA\0B\r\n", 11), 2, "a NUL character"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            readAll(c.text);
            ADD_FAILURE() << "no error";
        } catch (const hostdb::CsvSyntaxError &e) {
            EXPECT_EQ(e.line(), c.line);
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
}

}  // namespace
