// The spreadsheet writer read back by a real reader: typed cells with their
// number formats, sheet names and column widths; and the file rules: the
// target is replaced only by a whole workbook, nothing is left behind by a
// failed or abandoned one, and the error names the cause.
#include "platform/xls/Error.h"
#include "platform/xls/Workbook.h"
#include "tests/support/XlsxDump.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using testsupport::readXlsx;

namespace {

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Files of a folder, to show that nothing is left beside the target.
QStringList entries(const QString &folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

TEST(Workbook, CellsReadBackWithTheirTypesFormatsAndWidths)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cells.xlsx"));
    xls::Workbook book;
    book.setFileName(path);
    book.addSheet();
    book.sheet(0).setName(QStringLiteral("Relatório"));
    xls::Worksheet &s = book.sheet(0);
    s.writeText(0, 0, QStringLiteral("Código"));
    s.writeText(0, 2, QStringLiteral("Valor"));
    s.writeText(1, 0, QStringLiteral("007"));  // text that looks like a number stays text
    s.writeNumber(1, 1, 42, QStringLiteral("0"));
    s.writeNumber(1, 2, 1234.5);
    s.writeDateTime(2, 0, QDateTime(QDate(2024, 1, 10), QTime(0, 0)), QStringLiteral("dd/mm/yyyy"));
    s.writeDateTime(2, 1, QDateTime(QDate(2024, 1, 10), QTime(13, 45, 30)), QStringLiteral("dd/mm/yyyy hh:mm:ss"));
    s.writeText(2, 2, QStringLiteral("a\x01z"));  // a control character would make Excel repair the file
    s.setColumnWidth(2, 17.5);
    book.save();

    const testsupport::XlsxDump dump = readXlsx(path);
    ASSERT_TRUE(dump.ok) << qPrintable(dump.error);
    ASSERT_EQ(dump.sheets.size(), 2u);
    EXPECT_EQ(dump.sheets[0].name, QStringLiteral("Relatório"));
    EXPECT_EQ(dump.sheets[1].name, QStringLiteral("Sheet2"));
    EXPECT_TRUE(dump.sheets[1].cells.empty());
    const testsupport::XlsxSheet &r = dump.sheets[0];
    struct Expected {
        int row, col;
        const char *type;
        QVariant value;
        const char *format;
    };
    const Expected expected[] = {
        {0, 0, "s", QStringLiteral("Código"), "General"},
        {0, 2, "s", QStringLiteral("Valor"), "General"},
        {1, 0, "s", QStringLiteral("007"), "General"},
        {1, 1, "n", 42, "0"},
        {1, 2, "n", 1234.5, "General"},
        {2, 0, "d", QStringLiteral("2024-01-10 00:00:00"), "dd/mm/yyyy"},
        {2, 1, "d", QStringLiteral("2024-01-10 13:45:30"), "dd/mm/yyyy hh:mm:ss"},
        {2, 2, "s", QStringLiteral("az"), "General"},
    };
    for (const Expected &e : expected) {
        const auto c = r.cell(e.row, e.col);
        ASSERT_TRUE(c) << e.row << "," << e.col;
        EXPECT_EQ(c->type, QLatin1String(e.type)) << e.row << "," << e.col;
        EXPECT_EQ(c->value.toString(), e.value.toString()) << e.row << "," << e.col;
        EXPECT_EQ(c->format, QLatin1String(e.format)) << e.row << "," << e.col;
    }
    EXPECT_FALSE(r.cell(1, 3));
    EXPECT_EQ(r.cells.size(), std::size(expected));
    EXPECT_NEAR(r.widths.at(2), 17.5, 1.0);  // the file holds the width with the cell padding
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("cells.xlsx")});

    // The workbook is new again: one empty sheet.
    EXPECT_EQ(book.sheetCount(), 1);
    EXPECT_EQ(book.sheet(0).name(), QStringLiteral("Sheet1"));
}

TEST(Workbook, RowsAreWrittenFromTheTopDownAndSheetsAreFixedOnceCellsAre)
{
    QTemporaryDir dir;
    xls::Workbook book;
    book.setFileName(dir.filePath(QStringLiteral("order.xlsx")));
    book.sheet(0).writeText(3, 0, QStringLiteral("x"));
    book.sheet(0).writeText(3, 5, QStringLiteral("same row, any column"));
    EXPECT_THROW(book.sheet(0).writeText(2, 0, QStringLiteral("above")), std::logic_error);
    EXPECT_THROW(book.addSheet(), std::logic_error);
    EXPECT_THROW(book.sheet(0).setName(QStringLiteral("late")), std::logic_error);
    EXPECT_THROW(book.sheet(0).writeText(xls::Worksheet::kMaxRows, 0, QStringLiteral("too far")), xls::Error);
}

TEST(Workbook, AMissingFolderIsNamedAndNothingIsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nao-existe/x.xlsx"));
    xls::Workbook book;
    book.setFileName(path);
    try {
        book.sheet(0).writeText(0, 0, QStringLiteral("x"));
        FAIL() << "wrote into a missing folder";
    } catch (const xls::Error &e) {
        EXPECT_EQ(e.cause(), QStringLiteral("A pasta \"%1\" não existe.").arg(dir.filePath(QStringLiteral("nao-existe"))));
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST(Workbook, AFolderRemovedBeforeTheSaveFailsAndLeavesNothing)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("saida"));
    ASSERT_TRUE(QDir().mkpath(folder));
    xls::Workbook book;
    book.setFileName(folder + QStringLiteral("/x.xlsx"));
    book.sheet(0).writeNumber(0, 0, 1);
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_THROW(book.save(), xls::Error);
    EXPECT_FALSE(QFile::exists(folder));
}

TEST(Workbook, AWorkbookClearedOrDestroyedBeforeItsSaveLeavesNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.xlsx"));
    writeFile(path, "old");
    {
        xls::Workbook book;
        book.setFileName(path);
        book.sheet(0).writeText(0, 0, QStringLiteral("abandoned"));
        book.clear();
        EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("kept.xlsx")});
        book.sheet(0).writeText(0, 0, QStringLiteral("abandoned again"));
    }
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("kept.xlsx")});
    EXPECT_EQ(contents(path), QByteArray("old"));
}

// Files of this process cannot grow past `bytes` while it lives: writes
// beyond fail as on a full disk (EFBIG instead of ENOSPC).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

TEST(Workbook, AWriteThatFailsHalfWayKeepsTheExistingFileAndLeavesNothing)
{
    // About 60000 number cells: several megabytes of sheet XML that zip to
    // some hundred kilobytes.  The sheet's own temporary file is cut short
    // at the limit, without an error from libxlsxwriter, and the archive
    // of what is left fits: only reading the package back shows it.
    for (const rlim_t limit : {rlim_t(200 * 1024), rlim_t(20 * 1024)}) {
        SCOPED_TRACE(limit);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("full.xlsx"));
        writeFile(path, "previous workbook");
        xls::Workbook book;
        book.setFileName(path);
        {
            FileSizeLimit full(limit);
            for (int row = 0; row < 6000; ++row)
                for (int col = 0; col < 10; ++col)
                    book.sheet(0).writeNumber(row, col, row * 10 + col, QStringLiteral("0"));
            EXPECT_THROW(book.save(), xls::Error);
        }
        EXPECT_EQ(contents(path), QByteArray("previous workbook"));
        EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("full.xlsx")});
    }
}

TEST(WorkbookError, CausesByErrorNumber)
{
    const QString path = QStringLiteral("/dados/vendas.xlsx");
    EXPECT_EQ(xls::Error::fromErrno(ENOENT, path).cause(), QStringLiteral("A pasta \"/dados\" não existe."));
    EXPECT_EQ(xls::Error::fromErrno(EACCES, path).cause(),
              QStringLiteral("Sem permissão para gravar o arquivo \"/dados/vendas.xlsx\"."));
    EXPECT_EQ(xls::Error::fromErrno(ENOSPC, path).cause(),
              QStringLiteral("Não há espaço livre no disco para gravar o arquivo \"/dados/vendas.xlsx\"."));
}

}  // namespace
