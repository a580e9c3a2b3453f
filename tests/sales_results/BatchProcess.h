// The batch command drv-batch run as a separate program, as a user runs it,
// over a test's host database.
#pragma once

#include "platform/db/Session.h"
#include "tests/support/EngineName.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace salestest {

struct BatchRun {
    int exitCode = -1;
    QString out;
    QString err;
};

inline BatchRun runBatch(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(DRV_BATCH_PATH), args);
    p.waitForFinished(300000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// --db FILE or --pg CONNINFO for the database of these connection settings.
inline QStringList batchDatabaseOptions(const QStringList &settings, testsupport::Engine engine)
{
    if (engine == testsupport::Engine::Sqlite)
        return {QStringLiteral("--db"), db::settingValue(settings, QStringLiteral("DATABASE"))};
    return {QStringLiteral("--pg"), db::settingValue(settings, QStringLiteral("CONNINFO")) + QStringLiteral(" dbname=")
                                        + db::settingValue(settings, QStringLiteral("DATABASE NAME"))};
}

}  // namespace salestest
