// drv-hostdb: creates, fills, exports, imports and summarises the host
// database (SQLite file or PostgreSQL database) that the demo host and the
// tests run the report on.
#include "HostDbCommand.h"

#include "hostdb/ConnectionSetup.h"
#include "hostdb/CsvExporter.h"
#include "hostdb/CsvImporter.h"
#include "hostdb/DemoGenerator.h"
#include "hostdb/Schema.h"

#include "platform/db/Error.h"
#include "platform/db/IsoDateTime.h"
#include "platform/db/Session.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace {

void print(const QString &text)
{
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputs("\n", stdout);
}

void fail(const QString &text)
{
    std::fputs(("drv-hostdb: " + text + "\n").toUtf8().constData(), stderr);
}

const QStringList kSqliteSidecars = {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};

// The file and the engine's sidecar files of a SQLite database.
void removeSqliteFile(const QString &path)
{
    QFile::remove(path);
    for (const QString &suffix : kSqliteSidecars)
        QFile::remove(path + suffix);
}

// A SQLite database made anew (demo, or an import into a file that does
// not exist yet) is written under a temporary name beside its target and
// put in place only when complete: an interrupted or refused run leaves no
// empty or half-filled file behind, and an existing file stays as it was.
class NewSqliteFile {
public:
    explicit NewSqliteFile(QString target)
        : target_(std::move(target)),
          temporary_(QFileInfo(target_).dir().filePath(QStringLiteral(".%1.%2.tmp")
                                                           .arg(QFileInfo(target_).fileName())
                                                           .arg(QCoreApplication::applicationPid())))
    {
        removeSqliteFile(temporary_);
    }
    ~NewSqliteFile()
    {
        if (!done_)
            removeSqliteFile(temporary_);
    }
    NewSqliteFile(const NewSqliteFile &) = delete;
    NewSqliteFile &operator=(const NewSqliteFile &) = delete;

    QString path() const { return temporary_; }

    // After the database is closed.  A journal left by the file it
    // replaces would be played back into the new one on its first open.
    void putInPlace()
    {
        for (const QString &suffix : kSqliteSidecars)
            QFile::remove(target_ + suffix);
        if (std::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(target_).constData()) != 0)
            throw std::runtime_error(QStringLiteral("%1: cannot put the new database in place: %2")
                                         .arg(target_, QString::fromLocal8Bit(std::strerror(errno)))
                                         .toStdString());
        done_ = true;
    }

private:
    QString target_;
    QString temporary_;
    bool done_ = false;
};

std::vector<db::Variant> firstRow(db::Driver &driver, const QString &sql, const QStringList &dateColumns = {})
{
    auto st = driver.prepare(sql);
    st->setDateColumns(dateColumns);
    st->execute();
    std::vector<db::Variant> row;
    st->fetch(row);
    return row;
}

void summary(db::Driver &driver)
{
    std::vector<db::Variant> row;
    auto companies = driver.prepare(QStringLiteral("SELECT codigo_empresa, razao_social FROM empresa ORDER BY 1"));
    companies->execute();
    QStringList names;
    while (companies->fetch(row))
        names << QStringLiteral("%1 %2").arg(row[0].toText(), row[1].toText());
    print(QStringLiteral("Companies: %1 (%2)").arg(names.size()).arg(names.join(QStringLiteral(", "))));

    const auto period = firstRow(
        driver,
        QStringLiteral("SELECT min(data_faturamento) AS primeiro, max(data_faturamento) AS ultimo, count(*) "
                       "FROM v_relacao_faturamento"),
        {QStringLiteral("primeiro"), QStringLiteral("ultimo")});
    const int64_t items = period[2].toInt64();
    if (items == 0)
        print(QStringLiteral("Period: none"));
    else
        print(QStringLiteral("Period: %1 to %2")
                  .arg(db::isoDateTimeText(period[0].toDays()).left(10), db::isoDateTimeText(period[1].toDays()).left(10)));

    // Operation kinds: V sale, R transfer, D return, B bonus.
    QStringList kinds;
    auto perKind = driver.prepare(QStringLiteral(
        "SELECT operacao_categoria, count(*) FROM v_relacao_faturamento GROUP BY operacao_categoria ORDER BY 1"));
    perKind->execute();
    while (perKind->fetch(row))
        kinds << QStringLiteral("%1 %2").arg(row[0].toText(), row[1].toText());
    print(QStringLiteral("Invoice items: %1 (%2)").arg(items).arg(kinds.join(QStringLiteral(", "))));
}

int run(HostDbCommand cmd)
{
    using Kind = HostDbCommand::Kind;
    if ((cmd.kind == Kind::Export || cmd.kind == Kind::Summary || cmd.kind == Kind::Upgrade) && !cmd.sqliteFile.isEmpty()
        && !QFileInfo(cmd.sqliteFile).isFile())
        throw db::Error(QStringLiteral("%1: database file not found").arg(cmd.sqliteFile));
    std::optional<NewSqliteFile> newFile;
    if (!cmd.sqliteFile.isEmpty()
        && (cmd.kind == Kind::Demo || (cmd.kind == Kind::Import && !QFileInfo::exists(cmd.sqliteFile)))) {
        newFile.emplace(cmd.sqliteFile);
        cmd.sqliteFile = newFile->path();
    }

    hostdb::registerConnectionSetup();
    auto handle = db::Handle::open(cmd.settings());
    db::Driver &driver = handle->driver();
    QElapsedTimer timer;
    timer.start();

    switch (cmd.kind) {
    case Kind::Demo: {
        hostdb::createSchema(driver);
        hostdb::DemoGenerator generator(driver, cmd.demo);
        generator.generate();
        print(QStringLiteral("Demo data for %1 to %2 written in %3 s.")
                  .arg(generator.firstDay().toString(Qt::ISODate), generator.lastDay().toString(Qt::ISODate))
                  .arg(timer.elapsed() / 1000.0, 0, 'f', 1));
        summary(driver);
        break;
    }
    case Kind::Export:
        hostdb::CsvExporter(driver).exportTo(cmd.directory);
        print(QStringLiteral("Tables written to %1.").arg(cmd.directory));
        break;
    case Kind::Import: {
        hostdb::CsvImporter importer(driver);
        importer.setAllowMissing(cmd.allowMissing);
        const int64_t rows = importer.importFrom(cmd.directory);
        print(QStringLiteral("%1 rows loaded from %2.").arg(rows).arg(cmd.directory));
        break;
    }
    case Kind::Summary:
        summary(driver);
        break;
    case Kind::Upgrade:
        // A database made by an earlier version gets the tables, indexes,
        // views and host functions added since (every statement of the
        // schema keeps what is there); no row is touched.  A new index is
        // planned for only once the planner has statistics of it.
        hostdb::createSchema(driver);
        hostdb::refreshPlannerStatistics(driver);
        print(QStringLiteral("Tables, indexes, views and functions brought up to date; no row was changed."));
        break;
    }
    handle.reset();
    if (newFile)
        newFile->putInPlace();
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    HostDbCommand cmd;
    try {
        cmd = HostDbCommand::parse(app.arguments().mid(1));
    } catch (const UsageError &e) {
        fail(QString::fromUtf8(e.what()));
        std::fputs(HostDbCommand::usage().toUtf8().constData(), stderr);
        return 2;
    }
    try {
        return run(cmd);
    } catch (const hostdb::CsvImportError &e) {
        fail(e.message());
        if (e.kind() == hostdb::CsvImportError::Kind::Missing)
            fail(QStringLiteral("nothing was loaded; --allow-missing loads the files as they are, "
                                "leaving missing tables empty and missing columns null"));
        else
            fail(QStringLiteral("nothing was loaded"));
        return 1;
    } catch (const std::exception &e) {
        fail(QString::fromUtf8(e.what()));
        return 1;
    }
}
