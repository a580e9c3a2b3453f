// drv-hostdb and the demo host run as a user runs them: a refused import or
// a missing database leaves every file as it was and no new one behind, and
// an upgrade gives an older database the current indexes, planned for.
#include "platform/db/Driver.h"
#include "platform/db/Session.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <map>

namespace {

// Stays -1 for a process that never reported an exit code.
struct ToolRun {
    int exitCode = -1;
    QString err;
};

// Only the exit code and standard error are kept, since every check reads the tool's messages from
// stderr.
ToolRun run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // Waits at most 300000 ms, which is five minutes, for the tool to finish.
    p.waitForFinished(300000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

// The program path comes from the DRV_HOSTDB_PATH preprocessor macro.
ToolRun hostdb(const QStringList &args) { return run(QStringLiteral(DRV_HOSTDB_PATH), args); }

QByteArray fileDigest(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives an empty array. Any hex SHA-256 digest has 64 characters,
    // so the empty array never equals a real file's digest.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

void writeFile(const QString &path, const QByteArray &text)
{
    QFile f(path);
    // Inside a void helper the ASSERT only returns from the helper. The calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

TEST(HostDbToolTest, ARefusedImportLeavesNoNewFileAndTheOldOneAsItWas)
{
    QTemporaryDir work;
    const QString csv = work.filePath(QStringLiteral("csv"));
    const QString demo = work.filePath(QStringLiteral("demo.sqlite"));
    ToolRun r = hostdb({"demo", "--out", demo, "--items", "40", "--days", "2", "--companies", "1", "--first-day", "2024-03-04"});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    r = hostdb({"export", "--db", demo, "--dir", csv});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    // Replaces the exported company table with one whose second line holds bytes that import must
    // reject as not UTF-8 text.
    writeFile(QDir(csv).filePath(QStringLiteral("empresa.csv")), "codigo_empresa,razao_social,uf,logotipo\r\n1,JO\xc3O,SC,\r\n");

    // Into a file that does not exist yet: nothing is created.
    const QString fresh = work.filePath(QStringLiteral("fresh.sqlite"));
    r = hostdb({"import", "--dir", csv, "--out", fresh});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("empresa.csv: line 2: bytes that are not UTF-8 text"))) << qPrintable(r.err);
    EXPECT_TRUE(r.err.contains(QStringLiteral("nothing was loaded"))) << qPrintable(r.err);
    // Hidden files are listed too, so a leftover temporary or journal file would also make this
    // fail.
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("demo.sqlite")});

    // Into an existing file: the file stays byte for byte as it was.
    const QByteArray before = fileDigest(demo);
    r = hostdb({"import", "--dir", csv, "--out", demo});
    EXPECT_EQ(r.exitCode, 1);
    // Comparing digests taken before and after shows the refused import left the existing file
    // byte for byte as it was.
    EXPECT_EQ(fileDigest(demo), before);

    // An empty folder is no database: refused, with the way to load it anyway.
    const QString empty = work.filePath(QStringLiteral("empty"));
    ASSERT_TRUE(QDir().mkpath(empty));
    r = hostdb({"import", "--dir", empty, "--out", fresh});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("table files missing"))) << qPrintable(r.err);
    EXPECT_TRUE(r.err.contains(QStringLiteral("--allow-missing"))) << qPrintable(r.err);
    EXPECT_FALSE(QFile::exists(fresh));
    // The same empty folder, loaded with --allow-missing, creates the file.
    r = hostdb({"import", "--dir", empty, "--out", fresh, "--allow-missing"});
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_TRUE(QFile::exists(fresh));
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("demo.sqlite"), QStringLiteral("fresh.sqlite")}))
        << "no temporary file left beside them";
}

// Each index of the billing items on a SQLite file, with whether the
// planner has statistics of it.
std::map<QString, bool> itemIndexes(const QString &file)
{
    auto handle = db::Handle::open({QStringLiteral("DRIVER=SQLITE"), QStringLiteral("DATABASE=") + file});
    // The sql IS NOT NULL filter leaves out the indexes SQLite makes by itself for constraints.
    // The subquery counts sqlite_stat1 rows for each index, and any count above 0 means the
    // planner has statistics for it.
    auto st = handle->driver().prepare(QStringLiteral(
        "SELECT m.name, (SELECT COUNT(*) FROM sqlite_stat1 s WHERE s.idx = m.name) FROM sqlite_master m "
        "WHERE m.type = 'index' AND m.tbl_name = 'relacao_faturamento' AND m.sql IS NOT NULL"));
    st->execute();
    std::map<QString, bool> indexes;
    for (std::vector<db::Variant> row; st->fetch(row);)
        indexes[row[0].toText()] = row[1].toInt64() > 0;
    return indexes;
}

TEST(HostDbToolTest, UpgradeGivesAnOlderDatabaseTheCurrentIndexesWithTheirStatistics)
{
    QTemporaryDir work;
    const QString demo = work.filePath(QStringLiteral("demo.sqlite"));
    ToolRun r = hostdb({"demo", "--out", demo, "--items", "40", "--days", "2", "--companies", "1", "--first-day", "2024-03-04"});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    const std::map<QString, bool> current = itemIndexes(demo);
    ASSERT_FALSE(current.empty());

    // As a version without those indexes left the file.
    {
        auto handle = db::Handle::open({QStringLiteral("DRIVER=SQLITE"), QStringLiteral("DATABASE=") + demo});
        for (const auto &[name, withStatistics] : current)
            handle->driver().executeScript(QStringLiteral("DROP INDEX %1; DELETE FROM sqlite_stat1 WHERE idx = '%1'").arg(name));
    }
    // Precondition for the upgrade: no index and no statistics row is left.
    ASSERT_TRUE(itemIndexes(demo).empty());

    r = hostdb({"upgrade", "--db", demo});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    const std::map<QString, bool> upgraded = itemIndexes(demo);
    // The upgrade must restore exactly the same set: same count, each name known before, each one
    // with statistics. The 63-character limit matches PostgreSQL's identifier length.
    EXPECT_EQ(upgraded.size(), current.size());
    for (const auto &[name, withStatistics] : upgraded) {
        EXPECT_TRUE(current.count(name)) << qPrintable(name);
        EXPECT_TRUE(withStatistics) << qPrintable(name) << " has no planner statistics";
        EXPECT_LE(name.size(), 63) << qPrintable(name) << " is longer than PostgreSQL keeps";
    }
}

TEST(HostDbToolTest, TheDemoHostRefusesADatabaseFileThatDoesNotExist)
{
    QTemporaryDir work;
    const QString missing = work.filePath(QStringLiteral("nada.sqlite"));
    const ToolRun r = run(QStringLiteral(DRV_DEMO_HOST_PATH), {"--database", missing});
    // The demo host refuses with exit code 2, while drv-hostdb refusals above exit with 1.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("--database: no database file '%1'").arg(missing))) << qPrintable(r.err);
    // The directory must stay empty, so opening the missing path must not have created an empty
    // database file.
    EXPECT_TRUE(QDir(work.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) << "no empty database left behind";
}

}  // namespace
