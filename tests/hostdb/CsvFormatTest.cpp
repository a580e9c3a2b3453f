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
    EXPECT_EQ(records[2].fields[2], CsvField(QStringLiteral("two\nlines")));
    EXPECT_EQ(records[3].line, 5) << "the record after a two-line field starts on line 5";
    EXPECT_EQ(records[3].fields.size(), 3u);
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

}  // namespace
