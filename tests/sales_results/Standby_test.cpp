// Reports from a hot standby of the PostgreSQL test server, as a database
// administrator sets them up to keep reports off the primary: the report
// with every list filter prints there as on the primary (with the data's
// time in its header), a run on the primary writes no WAL at all, and a
// statement the standby cancels (or a session it ends) to replay the
// primary's changes is told as such and can be repeated on the same
// connection.  The kept CSV files are compared on the standby by
// DataSetCsvFiles_test.
//
// Runs alone (the WAL of the whole server is measured); needs
// DRV_TEST_PG_CONNINFO and DRV_TEST_PG_STANDBY_CONNINFO, which ./test.sh
// sets; outside CI the tests skip without them.
#include "errors/StandbyConflict.h"
#include "hostdb/ConnectionSetup.h"
#include "hostdb/DemoGenerator.h"
#include "hostdb/Schema.h"
#include "platform/db/Error.h"
#include "tests/sales_results/BatchProcess.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <optional>
#include <thread>

using namespace salestest;
using testsupport::Engine;

namespace {

// The standby cancels what holds up its replay after this long (./test.sh
// starts it with max_standby_streaming_delay = 3s).
constexpr int kStandbyDelayMs = 3000;

class StandbyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (testsupport::standbyConninfo().isEmpty()) {
            if (testsupport::standbyRequired())
                FAIL() << "CI=true but DRV_TEST_PG_STANDBY_CONNINFO is not set: the standby tests cannot run";
            GTEST_SKIP() << "no standby: DRV_TEST_PG_STANDBY_CONNINFO is not set";
        }
        hostdb::registerConnectionSetup();
        database_ = std::make_unique<testsupport::TestDatabase>(Engine::Postgres);
        primary_ = database_->open();
        hostdb::createSchema(primary_->driver());
        hostdb::DemoOptions options;
        options.items = 800;
        options.days = 10;
        options.seed = 16;
        options.firstDay = QDate(2024, 3, 1);
        hostdb::DemoGenerator(primary_->driver(), options).generate();
        standby_ = database_->standbySettings();
    }

    void TearDown() override
    {
        primary_.reset();
        database_.reset();
    }

    QStringList on(const QStringList &settings) const { return batchDatabaseOptions(settings, Engine::Postgres); }

    // A plain libpq connection to the primary's test database, for what an
    // administrator does there while the standby serves a report.
    static PGconn *connect(const QStringList &settings)
    {
        const QString conninfo = db::settingValue(settings, QStringLiteral("CONNINFO")) + QStringLiteral(" dbname=")
                                 + db::settingValue(settings, QStringLiteral("DATABASE NAME"));
        return PQconnectdb(conninfo.toUtf8().constData());
    }

    // An exclusive lock on the invoiced items, taken and released on the
    // primary `afterMs` from now: replaying it on the standby must wait for
    // every reader of the table there.
    std::thread lockOnPrimaryLater(int afterMs) const
    {
        const QStringList primary = database_->settings();
        return std::thread([primary, afterMs] {
            QThread::msleep(afterMs);
            PGconn *conn = connect(primary);
            PQclear(PQexec(conn, "BEGIN; LOCK TABLE vorda_ven.relacao_faturamento IN ACCESS EXCLUSIVE MODE; COMMIT"));
            PQfinish(conn);
        });
    }

    std::unique_ptr<testsupport::TestDatabase> database_;
    std::unique_ptr<db::Handle> primary_;
    QStringList standby_;
};

// The report's text as a reader extracts it, without the lines that differ
// from one printing to the next (the printing time) or between a primary
// and a standby (the data's time).
QStringList reportText(const QString &pdf, QStringList *dadosAte)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    QStringList lines;
    for (QString line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        static const QRegularExpression dataHora(QStringLiteral("Dados até \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d"));
        if (const auto m = dataHora.match(line); m.hasMatch()) {
            *dadosAte << m.captured();
            line.remove(m.capturedStart(), m.capturedLength());
        }
        static const QRegularExpression emissao(QStringLiteral("Emissão:\\s*\\S+ \\S+"));
        line.remove(emissao);
        // pdftotext spaces its columns after everything on the page, the
        // data's time included.
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    }
    return lines;
}

TEST_F(StandbyTest, AReportWithEveryListFilterPrintsAsOnThePrimary)
{
    QTemporaryDir dir;
    const QStringList filters{"--report", "analitico", "--de", "2024-03-01", "--ate", "2024-03-10",
                              "--almoxarifado", "1", "--moeda", "1", "--empresas", "1,2", "--linhas", "101,105",
                              "--tabelas", "10,30"};
    const QString onPrimary = dir.filePath(QStringLiteral("primario.pdf"));
    const QString onStandby = dir.filePath(QStringLiteral("replica.pdf"));
    const BatchRun p = runBatch(on(database_->settings()) + filters + QStringList{"--saida", onPrimary});
    ASSERT_EQ(p.exitCode, 0) << qPrintable(p.err);
    const BatchRun s = runBatch(on(standby_) + filters + QStringList{"--saida", onStandby});
    ASSERT_EQ(s.exitCode, 0) << qPrintable(s.err);

    QStringList primaryTime, standbyTime;
    const QStringList primaryText = reportText(onPrimary, &primaryTime);
    const QStringList standbyText = reportText(onStandby, &standbyTime);
    EXPECT_GT(primaryText.size(), 40);
    EXPECT_EQ(standbyText.join(QLatin1Char('\n')).toStdString(), primaryText.join(QLatin1Char('\n')).toStdString());
    // Only the standby's pages say how fresh their data is, each page alike.
    EXPECT_TRUE(primaryTime.isEmpty()) << qPrintable(primaryTime.join(QLatin1Char('\n')));
    ASSERT_FALSE(standbyTime.isEmpty());
    EXPECT_EQ(standbyTime.count(standbyTime.first()), standbyTime.size());
    // A standby keeping up raises no warning.
    EXPECT_FALSE(s.err.contains(QStringLiteral("réplica"))) << qPrintable(s.err);
}

TEST_F(StandbyTest, ARunOnThePrimaryWritesNoWal)
{
    QTemporaryDir dir;
    const QStringList run = on(database_->settings()) +
        QStringList{"--report", "analitico", "--de", "2024-03-01", "--ate", "2024-03-10", "--almoxarifado", "1",
                    "--moeda", "1", "--empresas", "1,2", "--linhas", "101,105", "--tabelas", "10,30",
                    "--saida", dir.filePath(QStringLiteral("r.pdf"))};
    PGconn *conn = connect(database_->settings());
    auto walPosition = [conn] {
        PGresult *r = PQexec(conn, "SELECT pg_current_wal_insert_lsn() - '0/0'::pg_lsn");
        const qint64 at = QByteArray(PQgetvalue(r, 0, 0)).toLongLong();
        PQclear(r);
        return at;
    };
    // The server writes housekeeping records of its own now and then (a
    // snapshot of running transactions every 15 seconds after activity): a
    // run writes nothing when one of three runs sees no WAL at all.
    qint64 written = -1;
    for (int attempt = 0; attempt < 3 && written != 0; ++attempt) {
        const qint64 before = walPosition();
        const BatchRun r = runBatch(run);
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        written = walPosition() - before;
    }
    PQfinish(conn);
    EXPECT_EQ(written, 0) << "bytes of WAL written during the last of three report runs";
}

// The host functions the run asks how fresh the data is: current on the
// primary; on the standby the time of the last transaction replayed, and a
// lag once replay stops while the primary goes on.
TEST_F(StandbyTest, TheStandbyTellsHowFarItsReplayIsBehind)
{
    const QString freshness = QStringLiteral(
        "SELECT CASE WHEN replica_dados_ate() IS NULL THEN 'atual' ELSE 'replicado' END, replica_recebendo(),"
        "       CASE WHEN replica_atraso_segundos() > 0 THEN 'atrasado' ELSE 'em dia' END FROM dual");
    auto read = [&](db::Driver &driver) {
        auto st = driver.prepare(freshness);
        st->execute();
        std::vector<db::Variant> row;
        EXPECT_TRUE(st->fetch(row));
        return QStringLiteral("%1 %2 %3").arg(row[0].toText(), row[1].toText(), row[2].toText());
    };
    EXPECT_EQ(read(primary_->driver()), QStringLiteral("atual 1 em dia"));
    const std::unique_ptr<db::Handle> standby = db::Handle::open(standby_);
    EXPECT_EQ(read(standby->driver()), QStringLiteral("replicado 1 em dia"));

    standby->driver().executeScript(QStringLiteral("SELECT pg_wal_replay_pause()"));
    primary_->driver().executeScript(QStringLiteral("INSERT INTO host_config (nome, valor) VALUES ('REPLAY', 'x')"));
    QThread::msleep(1500);
    const QString behind = read(standby->driver());
    standby->driver().executeScript(QStringLiteral("SELECT pg_wal_replay_resume()"));
    EXPECT_EQ(behind, QStringLiteral("replicado 1 atrasado"));
}

TEST_F(StandbyTest, AConflictWithReplayIsToldAndTheReportCanBeRepeated)
{
    struct Case {
        const char *name;
        bool idleInTransaction;  // the standby ends the session instead of cancelling a statement
    };
    for (const Case c : {Case{"a running statement is cancelled", false}, Case{"an idle session is ended", true}}) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<db::Handle> handle = db::Handle::open(standby_);
        db::Driver &driver = handle->driver();
        std::optional<db::Error> failure;
        std::thread lock;
        try {
            if (c.idleInTransaction) {
                driver.begin();
                driver.executeScript(QStringLiteral("SELECT count(*) FROM relacao_faturamento"));
                lock = lockOnPrimaryLater(0);
                QThread::msleep(kStandbyDelayMs + 3000);
                driver.executeScript(QStringLiteral("SELECT 1"));
            } else {
                lock = lockOnPrimaryLater(1000);
                driver.executeScript(QStringLiteral("SELECT count(*) FROM relacao_faturamento, (SELECT pg_sleep(20)) s"));
            }
        } catch (const db::Error &e) {
            failure = e;
        }
        lock.join();
        ASSERT_TRUE(failure) << "the standby let the statement run";
        EXPECT_EQ(db::categoryName(failure->category()), std::string("standby conflict")) << failure->what();
        EXPECT_TRUE(canceladoPelaReplica(*failure));
        EXPECT_EQ(failure->nativeCode(), QStringLiteral("40001"));
        // Repeated on the same connection, it runs.
        auto st = driver.prepare(QStringLiteral("SELECT count(*) FROM relacao_faturamento"));
        st->execute();
        std::vector<db::Variant> row;
        ASSERT_TRUE(st->fetch(row));
        EXPECT_EQ(row[0].toInt64(), 800);
    }
}

}  // namespace
