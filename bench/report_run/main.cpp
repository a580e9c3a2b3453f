// Benchmark of the whole report: the report run writing one option's report
// of a month as PDF (PPR_ResultadoVenda by default), beside the data sets
// that report reads over the whole period alone (opened and streamed to
// their last row, as the layouts read them), on a database the data-set
// benchmark or drv-hostdb made.  Prints the times, the pages, the time from
// the first data set's first row to the first page laid out (what a user
// waits for in the preview) and the peak resident memory.
//
//   bench_report_run (--db FILE | --pg CONNINFO) [--de YYYY-MM-DD --ate YYYY-MM-DD]
//                    [--option analitico|sintetico|cliente|resumo]
//                    [--mode dataset|pdf|both] [--saida FILE.pdf]
//
// Run each mode as its own process to see each one's peak memory, e.g. with
// farm-bench --vs; "both" prints the ratio of one run.
#include "hostdb/ConnectionSetup.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/report/ProductionObserver.h"
#include "platform/report/Report.h"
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
#include <vector>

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
    return f;
}

struct Option {
    const char *name;
    OpcaoRelatorio opcao;
};
const Option kOptions[] = {
    {"analitico", OpcaoRelatorio::Analitico},
    {"sintetico", OpcaoRelatorio::Sintetico},
    {"cliente", OpcaoRelatorio::SinteticoCliente},
    {"resumo", OpcaoRelatorio::SomenteResumo},
};

// The statements the option's report runs over the whole period: its sales
// data set, the one the run opens beside it, and for the synthetic options
// the period's returns that their summary band opens.  The analytic report
// reopens its returns for each day inside the layout: that is the layout's
// own cost, measured by the PDF.
std::vector<DataSetId> periodDataSets(OpcaoRelatorio opcao)
{
    const ReportOption &o = reportOption(opcao);
    std::vector<DataSetId> ids{o.dataSetVendas};
    if (o.alemDisso)
        ids.push_back(*o.alemDisso);
    if ((opcao == OpcaoRelatorio::Sintetico || opcao == OpcaoRelatorio::SinteticoCliente) && o.dataSetDevolucoes)
        ids.push_back(*o.dataSetDevolucoes);
    return ids;
}

double dataSetsAlone(const ReportFilter &filter)
{
    ReportDataSets dataSets;
    StderrMessages messages;
    ReportLayouts layouts(dataSets);
    ReportRun run(dataSets, layouts, messages);
    const ReportFilter &f = run.prepareFilters(filter, {});
    double total = 0;
    for (DataSetId id : periodDataSets(f.opcao)) {
        QElapsedTimer t;
        t.start();
        db::Query &q = dataSets.abreConsulta(id, f, f.dataInicial, f.dataFinal);
        const qint64 firstRow = t.elapsed();
        long rows = 0;
        for (; !q.eof(); q.next())
            ++rows;
        const double s = t.elapsed() / 1000.0;
        std::printf("%-40s %8ld rows  %8.2f s  (first row after %.2f s)  peak %ld MB\n",
                    qPrintable(dataSetEntry(id).displayName() + QStringLiteral(" alone:")), rows, s, firstRow / 1000.0,
                    peakMb());
        total += s;
    }
    return total;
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
    // prepare() returns once the option's data sets have their first row.
    const qint64 firstRow = t.elapsed();
    FirstPage first(t);
    PdfFileOutput pdf(file, &first);
    pdf.produce(chosen);
    const double s = t.elapsed() / 1000.0;
    std::printf("%-40s %8d pages %8.2f s  (first row after %.2f s, first page %.3f s after it)  peak %ld MB\n",
                qPrintable(chosen.name() + QStringLiteral(" PDF:")), pdf.pages(), s, firstRow / 1000.0,
                (first.firstPageMs - firstRow) / 1000.0, peakMb());
    return s;
}

}  // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString db, pg, de = QStringLiteral("2024-01-01"), ate = QStringLiteral("2024-01-31"), mode = QStringLiteral("both"),
                    saida, opcao = QStringLiteral("analitico");
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString &k = args[i], &v = args[i + 1];
        if (k == QLatin1String("--db")) db = v;
        else if (k == QLatin1String("--pg")) pg = v;
        else if (k == QLatin1String("--de")) de = v;
        else if (k == QLatin1String("--ate")) ate = v;
        else if (k == QLatin1String("--mode")) mode = v;
        else if (k == QLatin1String("--saida")) saida = v;
        else if (k == QLatin1String("--option")) opcao = v;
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
        ReportFilter f = filtro(de, ate);
        const Option *option = nullptr;
        for (const Option &o : kOptions)
            if (opcao == QLatin1String(o.name))
                option = &o;
        if (!option) {
            std::fprintf(stderr, "bench_report_run: --option takes analitico, sintetico, cliente or resumo\n");
            return 2;
        }
        f.opcao = option->opcao;
        QTemporaryDir folder;
        if (saida.isEmpty())
            saida = folder.filePath(opcao + QStringLiteral(".pdf"));
        double alone = 0, whole = 0;
        if (mode != QLatin1String("pdf"))
            alone = dataSetsAlone(f);
        if (mode != QLatin1String("dataset"))
            whole = wholePdf(f, saida);
        if (alone > 0 && whole > 0)
            std::printf("Ratio PDF / data sets: %.2f\n", whole / alone);
    } catch (const RunRefused &) {
        return 3;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_report_run: %s\n", e.what());
        return 1;
    }
    return 0;
}
