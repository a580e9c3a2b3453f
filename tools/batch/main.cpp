// drv-batch: the sales-results report without a window.  With --report it
// runs the report as the form does (the same checks, list table, layouts)
// and writes the chosen option's report as PDF; with --dataset it writes one
// data set's rows as CSV (or, with --format xlsx, as a workbook), after the
// same checks and list filters.  The report run's messages go to standard
// error; a refusal ends the command with exit code 3.
#include "tools/batch/BatchOptions.h"
#include "tools/batch/DataSetCsvWriter.h"
#include "tools/batch/DataSetXlsxWriter.h"

#include "hostdb/ConnectionSetup.h"
#include "hostdb/CsvWriter.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/Display.h"
#include "platform/xls/Error.h"
#include "sales_results/data/ReportDataSets.h"
#include "sales_results/layouts/ReportLayouts.h"
#include "sales_results/run/FilterChecks.h"
#include "sales_results/run/PanelLookups.h"
#include "sales_results/run/ReportOutput.h"
#include "sales_results/run/ReportRun.h"
#include "sales_results/run/RunMessages.h"

#include "platform/report/ProductionCancelled.h"
#include "platform/report/ProductionObserver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>

namespace {

using namespace sales_results;

// Ctrl+C (or a termination request) while a report is produced stops it at
// the next page, so the temporary file beside the PDF is removed and the
// previous PDF stays as it was.
volatile std::sig_atomic_t interrupted = 0;
extern "C" void onInterrupt(int) { interrupted = 1; }

// The pages laid out so far, on one line of a terminal; nothing when
// standard error goes to a file or a pipe, which must read the same every
// time.
class TerminalProgress : public report::ProductionObserver {
public:
    TerminalProgress() : shown_(isatty(fileno(stderr)) != 0) { clock_.start(); }
    ~TerminalProgress() override
    {
        if (shown_ && drawn_)
            std::fputs("\r\033[K", stderr);
    }
    void pageFinished(int pagesDone) override
    {
        if (!shown_ || clock_.elapsed() < 200)
            return;
        clock_.restart();
        drawn_ = true;
        std::fprintf(stderr, "\rdrv-batch: %d pages laid out...", pagesDone);
        std::fflush(stderr);
    }
    bool cancelRequested() const override { return interrupted != 0; }

private:
    bool shown_;
    bool drawn_ = false;
    QElapsedTimer clock_;
};

// The run's messages on standard error, one line each.
class StderrMessages : public RunMessages {
public:
    void show(const RunMessage &m) override { std::fprintf(stderr, "drv-batch: %s\n", qPrintable(m.text)); }
};

// What the panel would show beside its fields, for the report header.
void fillCaptions(ReportFilter &f)
{
    f.moedaDescricao = descricaoMoeda(f.codigoMoeda).value_or(QString());
    if (f.clienteMatriz.isEmpty()) {
        f.matrizDescricao = QStringLiteral("<Todos>");
    } else {
        f.matrizTexto = f.clienteMatriz;
        f.matrizDescricao = nomeDaMatriz(f.clienteMatriz).value_or(QString());
    }
    // Converting at a day's quotation, the form shows (and the header prints)
    // that day's rate; the batch command prints the same. A day without a
    // rate, or no valid day, is left to the run's checks.
    if (!f.filtraMoeda && f.fonteCotacao == FonteCotacao::CotacaoDoDia && !f.valorCotacao) {
        if (const std::optional<QDate> dia = dataDigitada(f.dataCotacaoTexto))
            f.valorCotacao = valorIndice(f.codigoMoeda, *dia);
    }
}

int writeCsv(db::Query &query, const QString &output)
{
    if (output.isEmpty()) {
        // Standard output may be a full disk or a closed pipe: every write
        // and the final flush are checked, so a CSV cut short is a failure
        // and never reported as rows written.
        QFile out;
        if (!out.open(STDOUT_FILENO, QIODevice::WriteOnly))
            throw std::runtime_error("cannot write to standard output");
        int rows = 0;
        try {
            rows = int(DataSetCsvWriter(out).write(query));
        } catch (const hostdb::CsvWriteError &e) {
            throw std::runtime_error(QStringLiteral("standard output: %1").arg(QString::fromUtf8(e.what())).toStdString());
        }
        if (!out.flush() || out.error() != QFileDevice::NoError)
            throw std::runtime_error(QStringLiteral("standard output: %1").arg(out.errorString()).toStdString());
        return rows;
    }
    QSaveFile out(output);
    if (!out.open(QIODevice::WriteOnly))
        throw BatchOptionError(QStringLiteral("--saida: cannot write '%1': %2").arg(output, out.errorString()).toStdString());
    int rows = 0;
    try {
        rows = int(DataSetCsvWriter(out).write(query));
    } catch (const hostdb::CsvWriteError &e) {
        throw std::runtime_error(
            QStringLiteral("--saida: cannot write '%1': %2").arg(output, QString::fromUtf8(e.what())).toStdString());
    }
    // A write that fails as the buffer is flushed does not make commit() fail.
    if (!out.flush() || out.error() != QFileDevice::NoError)
        throw std::runtime_error(QStringLiteral("--saida: cannot write '%1': %2").arg(output, out.errorString()).toStdString());
    if (!out.commit())
        throw BatchOptionError(QStringLiteral("--saida: cannot write '%1': %2").arg(output, out.errorString()).toStdString());
    return rows;
}

// The data set in the format asked for: CSV, or a workbook whose one sheet
// is named after the data set.
int writeDataSet(db::Query &query, const BatchOptions &o)
{
    if (!o.xlsx)
        return writeCsv(query, o.output);
    try {
        return int(DataSetXlsxWriter(o.output, o.dataSet).write(query));
    } catch (const xls::Error &e) {
        throw BatchOptionError(QStringLiteral("--saida: %1").arg(e.cause()).toStdString());
    }
}

int run(const BatchOptions &o)
{
    hostdb::registerConnectionSetup();
    db::Connection connection(QStringLiteral("Data_Base"));
    if (!o.sqliteFile.isEmpty())
        connection.setParams({QStringLiteral("DRIVER=SQLITE"), QStringLiteral("DATABASE=") + o.sqliteFile});
    else
        connection.setParams({QStringLiteral("DRIVER=POSTGRES"), QStringLiteral("CONNINFO=") + o.pgConninfo});
    connection.open();

    ReportDataSets dataSets;
    const DataSetEntry *entry = o.report ? nullptr : findDataSet(o.dataSet);
    if (entry && entry->parameters == DataSetParameters::Code) {
        db::Query &q = dataSets.abreCodigo(entry->id, db::Variant::fromInt64(o.codigo.trimmed().toLongLong()));
        const int rows = writeDataSet(q, o);
        std::fprintf(stderr, "drv-batch: %s: %d rows\n", qPrintable(o.dataSet), rows);
        return 0;
    }

    ReportLayouts layouts(dataSets);
    StderrMessages messages;
    ReportRun reportRun(dataSets, layouts, messages);
    ReportFilter filter = o.filter;
    fillCaptions(filter);
    try {
        if (o.preview) {
            PreviewOutput preview;
            reportRun.execute(filter, o.lists, preview);
            return 0;
        }
        if (o.report) {
            TerminalProgress progress;
            PdfFileOutput pdf(o.output, &progress);
            std::signal(SIGINT, onInterrupt);
            std::signal(SIGTERM, onInterrupt);
            try {
                reportRun.execute(filter, o.lists, pdf);
            } catch (const report::ProductionCancelled &) {
                std::fprintf(stderr, "drv-batch: interrupted; %s was not written\n", qPrintable(o.output));
                return 130;
            }
            std::fprintf(stderr, "drv-batch: %s: %d pages\n", qPrintable(o.output), pdf.pages());
            return 0;
        }
        const ReportFilter &f = reportRun.prepareFilters(filter, o.lists);
        if (entry->id == DataSetId::Total)
            dataSets.abreTotalDoPeriodo(f);
        else
            dataSets.abreConsulta(entry->id, f, f.dataInicial, f.dataFinal);
        const int rows = writeDataSet(dataSets.query(entry->id), o);
        std::fprintf(stderr, "drv-batch: %s: %d rows\n", qPrintable(o.dataSet), rows);
        return 0;
    } catch (const RunRefused &) {
        return 3;
    }
}

}  // namespace

int main(int argc, char *argv[])
{
    // The layouts measure text with the platform's fonts, which need a GUI
    // application; without --preview no window is ever shown, so no display
    // is needed either.
    bool preview = false;
    for (int i = 1; i < argc; ++i)
        preview = preview || QByteArray(argv[i]) == "--preview";
    if (!preview && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (preview && !ui::displayAvailable()) {
        std::fprintf(stderr, "drv-batch: --preview needs a display (none is set, or Qt draws offscreen); "
                             "write a PDF with --saida instead\n");
        return 2;
    }
    QApplication app(argc, argv);
    BatchOptions options;
    try {
        options = BatchOptions::parse(QCoreApplication::arguments());
    } catch (const BatchOptionError &e) {
        std::fprintf(stderr, "drv-batch: %s\n(drv-batch --help lists the options)\n", e.what());
        return 2;
    }
    if (options.help) {
        std::fputs(qPrintable(BatchOptions::usage()), stdout);
        return 0;
    }
    try {
        return run(options);
    } catch (const BatchOptionError &e) {
        std::fprintf(stderr, "drv-batch: %s\n", e.what());
        return 2;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "drv-batch: %s\n", e.what());
        return 1;
    }
}
