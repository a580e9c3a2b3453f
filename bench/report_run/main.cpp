// Benchmark of the whole analytic report: the report run writing
// PPR_ResultadoVenda of a month as PDF, beside Q_Relatorio alone (opened
// and streamed to its last row, as the layout reads it), on a database the
// data-set benchmark or drv-hostdb made.  Prints the times, the pages, the
// time from the data set's first row to the first page laid out (what a
// user waits for in the preview) and the peak resident memory.
//
//   bench_report_run (--db FILE | --pg CONNINFO) [--de YYYY-MM-DD --ate YYYY-MM-DD]
//                    [--mode dataset|pdf|both] [--saida FILE.pdf]
//
// Run each mode as its own process to see each one's peak memory, e.g. with
// farm-bench --vs; "both" prints the ratio of one run.
#include "hostdb/ConnectionSetup.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/report/ProductionObserver.h"
#include "sales_results/data/ReportDataSets.h"
#include "sales_results/layouts/ReportLayouts.h"
#include "sales_results/run/ReportOutput.h"
#include "sales_results/run/ReportRun.h"
#include "sales_results/run/RunMessages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace {

using namespace sales_results;

long peakMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

class StderrMessages : public RunMessages {
public:
    void show(const RunMessage &m) override { std::fprintf(stderr, "bench_report_run: %s\n", qPrintable(m.text)); }
};

// The time of the first page after the clock started.
class FirstPage : public report::ProductionObserver {
public:
    explicit FirstPage(const QElapsedTimer &clock) : clock_(clock) {}
    void pageFinished(int pagesDone) override
    {
        if (pagesDone == 1)
            firstPageMs = clock_.elapsed();
    }
    qint64 firstPageMs = -1;

private:
    const QElapsedTimer &clock_;
};

ReportFilter filtro(const QString &de, const QString &ate)
{
    ReportFilter f;
    f.codigoAlmoxarifado = 1;
    f.codigoMoeda = 1;
    f.dataInicialTexto = QDate::fromString(de, Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"));
    f.dataFinalTexto = QDate::fromString(ate, Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"));
    f.matrizDescricao = QStringLiteral("<Todos>");
    return f;
}

double dataSetAlone(const ReportFilter &filter)
{
    ReportDataSets dataSets;
    StderrMessages messages;
    ReportLayouts layouts(dataSets);
    ReportRun run(dataSets, layouts, messages);
    const ReportFilter &f = run.prepareFilters(filter, {});
    QElapsedTimer t;
    t.start();
    db::Query &q = dataSets.abreConsulta(DataSetId::Relatorio, f, f.dataInicial, f.dataFinal);
    const qint64 firstRow = t.elapsed();
    long rows = 0;
    for (; !q.eof(); q.next())
        ++rows;
    const double s = t.elapsed() / 1000.0;
    std::printf("Q_Relatorio alone:  %8ld rows  %8.2f s  (first row after %.2f s)  peak %ld MB\n", rows, s,
                firstRow / 1000.0, peakMb());
    return s;
}

double wholePdf(const ReportFilter &filter, const QString &file)
{
    ReportDataSets dataSets;
    StderrMessages messages;
    ReportLayouts layouts(dataSets);
    ReportRun run(dataSets, layouts, messages);
    QElapsedTimer t;
    t.start();
    report::Report &chosen = run.prepare(filter, {});
    // prepare() returns once Q_Relatorio has its first row.
    const qint64 firstRow = t.elapsed();
    FirstPage first(t);
    PdfFileOutput pdf(file, &first);
    pdf.produce(chosen);
    const double s = t.elapsed() / 1000.0;
    std::printf("Analytic PDF:       %8d pages %8.2f s  (first row after %.2f s, first page %.3f s after it)  peak %ld MB\n",
                pdf.pages(), s, firstRow / 1000.0, (first.firstPageMs - firstRow) / 1000.0, peakMb());
    return s;
}

}  // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString db, pg, de = QStringLiteral("2024-01-01"), ate = QStringLiteral("2024-01-31"), mode = QStringLiteral("both"),
                    saida;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString &k = args[i], &v = args[i + 1];
        if (k == QLatin1String("--db")) db = v;
        else if (k == QLatin1String("--pg")) pg = v;
        else if (k == QLatin1String("--de")) de = v;
        else if (k == QLatin1String("--ate")) ate = v;
        else if (k == QLatin1String("--mode")) mode = v;
        else if (k == QLatin1String("--saida")) saida = v;
        else {
            std::fprintf(stderr, "bench_report_run: unknown argument '%s'\n", qPrintable(k));
            return 2;
        }
    }
    if (db.isEmpty() == pg.isEmpty()) {
        std::fprintf(stderr, "bench_report_run: give --db FILE or --pg CONNINFO\n");
        return 2;
    }
    try {
        hostdb::registerConnectionSetup();
        db::Connection connection(QStringLiteral("Data_Base"));
        if (!db.isEmpty())
            connection.setParams({QStringLiteral("DRIVER=SQLITE"), QStringLiteral("DATABASE=") + db});
        else
            connection.setParams({QStringLiteral("DRIVER=POSTGRES"), QStringLiteral("CONNINFO=") + pg});
        connection.open();
        const ReportFilter f = filtro(de, ate);
        QTemporaryDir folder;
        if (saida.isEmpty())
            saida = folder.filePath(QStringLiteral("analitico.pdf"));
        double alone = 0, whole = 0;
        if (mode != QLatin1String("pdf"))
            alone = dataSetAlone(f);
        if (mode != QLatin1String("dataset"))
            whole = wholePdf(f, saida);
        if (alone > 0 && whole > 0)
            std::printf("Ratio PDF / Q_Relatorio: %.2f\n", whole / alone);
    } catch (const RunRefused &) {
        return 3;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_report_run: %s\n", e.what());
        return 1;
    }
    return 0;
}
