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
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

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

// A new SQLite file replaces an old one of the same name, leftovers of an
// interrupted run included.
void removeSqliteFile(const QString &path)
{
    for (const QString &suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}

std::vector<db::Variant> firstRow(db::Driver &driver, const QString &sql)
{
    auto st = driver.prepare(sql);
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
        driver, QStringLiteral("SELECT min(data_faturamento), max(data_faturamento), count(*) FROM v_relacao_faturamento"));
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

int run(const HostDbCommand &cmd)
{
    using Kind = HostDbCommand::Kind;
    if (cmd.kind == Kind::Demo && !cmd.sqliteFile.isEmpty())
        removeSqliteFile(cmd.sqliteFile);
    if ((cmd.kind == Kind::Export || cmd.kind == Kind::Summary) && !cmd.sqliteFile.isEmpty()
        && !QFileInfo::exists(cmd.sqliteFile))
        throw db::Error(QStringLiteral("%1: database file not found").arg(cmd.sqliteFile));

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
        hostdb::createSchema(driver);
        const int64_t rows = hostdb::CsvImporter(driver).importFrom(cmd.directory);
        print(QStringLiteral("%1 rows loaded from %2.").arg(rows).arg(cmd.directory));
        break;
    }
    case Kind::Summary:
        summary(driver);
        break;
    }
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
    } catch (const std::exception &e) {
        fail(QString::fromUtf8(e.what()));
        return 1;
    }
}
