// The batch command: the report run as the form does it, with the same
// checks and messages, to a PDF, the preview window, or one data set's rows.
#include "tools/batch/BatchCommand.h"

#include "tools/batch/BatchOptions.h"
#include "tools/batch/DataSetCsvWriter.h"
#include "tools/batch/DataSetXlsxWriter.h"

#include "hostdb/ConnectionSetup.h"
#include "hostdb/CsvWriter.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "errors/StandbyConflict.h"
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

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

#include <csignal>
#include <exception>

namespace batch {

namespace {

using namespace sales_results;

// One line of the command's own on the error device.
void say(QIODevice &err, const QString &text)
{
    err.write(QStringLiteral("drv-batch: %1\n").arg(text).toLocal8Bit());
}

// Whether the error device is the process's standard error on a terminal:
// only then is a progress line drawn, since a file or a pipe must read the
// same every time.
bool errorOnTerminal(QIODevice &err)
{
    const auto *file = qobject_cast<QFile *>(&err);
    return file && file->handle() == STDERR_FILENO && isatty(STDERR_FILENO) != 0;
}

// Ctrl+C (or a termination request) while a report is produced stops it at
// the next page, so the temporary file beside the PDF is removed and the
// previous PDF stays as it was.
volatile std::sig_atomic_t interrupted = 0;
extern "C" void onInterrupt(int) { interrupted = 1; }

// The pages laid out so far, on one line of a terminal.
class TerminalProgress : public report::ProductionObserver {
public:
    explicit TerminalProgress(QIODevice &err) : err_(err), shown_(errorOnTerminal(err)) { clock_.start(); }
    ~TerminalProgress() override
    {
        if (shown_ && drawn_)
            err_.write("\r\033[K");
    }
    void pageFinished(int pagesDone) override
    {
        if (!shown_ || clock_.elapsed() < 200)
            return;
        clock_.restart();
        drawn_ = true;
        err_.write(QStringLiteral("\rdrv-batch: %1 pages laid out...").arg(pagesDone).toLocal8Bit());
    }
    bool cancelRequested() const override { return interrupted != 0; }

private:
    QIODevice &err_;
    bool shown_;
    bool drawn_ = false;
    QElapsedTimer clock_;
};

// The run's messages on the error device, one line each.
class DeviceMessages : public RunMessages {
public:
    explicit DeviceMessages(QIODevice &err) : err_(err) {}
    void show(const RunMessage &m) override { say(err_, m.text); }

private:
    QIODevice &err_;
};

// What the panel's head-office field does when it is left: the code must be
// a head office's, whose registration number then filters the report; any
// other code is refused with the panel's message.
void checkMatriz(ReportFilter &f, RunMessages &messages)
{
    if (f.codigoMatriz == 0)
        return;
    const std::optional<Matriz> matriz = matrizDoCliente(static_cast<double>(f.codigoMatriz));
    if (!matriz)
        refuse(messages, {MessageKind::Warning, naoPertenceAMatriz(nomenclaturaRegistroExterior())});
    f.clienteMatriz = matriz->cnpj;
}

int writeCsv(db::Query &query, const QString &output, QIODevice &standardOutput)
{
    if (output.isEmpty()) {
        // Standard output may be a full disk or a closed pipe: every write
        // and the final flush are checked, so a CSV cut short is a failure
        // and never reported as rows written.
        if (!standardOutput.isWritable())
            throw std::runtime_error("cannot write to standard output");
        int rows = 0;
        try {
            rows = int(DataSetCsvWriter(standardOutput).write(query));
        } catch (const hostdb::CsvWriteError &e) {
            throw std::runtime_error(QStringLiteral("standard output: %1").arg(QString::fromUtf8(e.what())).toStdString());
        }
        if (auto *file = qobject_cast<QFileDevice *>(&standardOutput);
            file && (!file->flush() || file->error() != QFileDevice::NoError))
            throw std::runtime_error(QStringLiteral("standard output: %1").arg(file->errorString()).toStdString());
        return rows;
    }
    QSaveFile out(output);
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error(QStringLiteral("--saida: cannot write '%1': %2").arg(output, out.errorString()).toStdString());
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
        throw std::runtime_error(QStringLiteral("--saida: cannot write '%1': %2").arg(output, out.errorString()).toStdString());
    return rows;
}

// The data set in the format asked for: CSV, or a workbook whose one sheet
// is named after the data set.
int writeDataSet(db::Query &query, const BatchOptions &o, QIODevice &standardOutput)
{
    if (!o.xlsx)
        return writeCsv(query, o.output, standardOutput);
    try {
        return int(DataSetXlsxWriter(o.output, o.dataSet).write(query));
    } catch (const xls::Error &e) {
        throw std::runtime_error(QStringLiteral("--saida: %1").arg(e.cause()).toStdString());
    }
}

int run(const BatchOptions &o, QIODevice &out, QIODevice &err, KeptConnection *kept)
{
    // SQLite would make an empty database of a name that does not exist.
    if (!o.sqliteFile.isEmpty() && !QFileInfo(o.sqliteFile).isFile())
        throw std::runtime_error(QStringLiteral("--db: no database file '%1'").arg(o.sqliteFile).toStdString());
    hostdb::registerConnectionSetup();
    // Declared before the data sets, so that it closes after them.
    KeptConnection ownConnection;
    (kept ? *kept : ownConnection)
        .open(!o.sqliteFile.isEmpty()
                  ? QStringList{QStringLiteral("DRIVER=SQLITE"), QStringLiteral("DATABASE=") + o.sqliteFile}
                  : QStringList{QStringLiteral("DRIVER=POSTGRES"), QStringLiteral("CONNINFO=") + o.pgConninfo});

    ReportDataSets dataSets;
    const DataSetEntry *entry = o.report ? nullptr : findDataSet(o.dataSet);
    if (entry && entry->parameters == DataSetParameters::Code) {
        db::Query &q = dataSets.abreCodigo(entry->id, db::Variant::fromInt64(o.codigo.trimmed().toLongLong()));
        const int rows = writeDataSet(q, o, out);
        say(err, QStringLiteral("%1: %2 rows").arg(o.dataSet).arg(rows));
        return 0;
    }

    ReportLayouts layouts(dataSets);
    DeviceMessages messages(err);
    ReportRun reportRun(dataSets, layouts, messages);
    ReportFilter filter = o.filter;
    try {
        checkMatriz(filter, messages);
        if (o.preview) {
            PreviewOutput preview;
            reportRun.execute(filter, o.lists, preview);
            return 0;
        }
        if (o.report) {
            TerminalProgress progress(err);
            PdfFileOutput pdf(o.output, &progress);
            std::signal(SIGINT, onInterrupt);
            std::signal(SIGTERM, onInterrupt);
            try {
                reportRun.execute(filter, o.lists, pdf);
            } catch (const report::ProductionCancelled &) {
                say(err, QStringLiteral("interrupted; %1 was not written").arg(o.output));
                return 130;
            }
            say(err, QStringLiteral("%1: %2 pages").arg(o.output).arg(pdf.pages()));
            return 0;
        }
        const ReportFilter &f = reportRun.prepareFilters(filter, o.lists);
        if (entry->id == DataSetId::Total)
            dataSets.abreTotalDoPeriodo(f);
        else
            dataSets.abreConsulta(entry->id, f, f.dataInicial, f.dataFinal);
        const int rows = writeDataSet(dataSets.query(entry->id), o, out);
        say(err, QStringLiteral("%1: %2 rows").arg(o.dataSet).arg(rows));
        return 0;
    } catch (const RunRefused &) {
        return 3;
    }
}

}  // namespace

KeptConnection::KeptConnection() = default;
KeptConnection::~KeptConnection() = default;

db::Connection &KeptConnection::open(const QStringList &params)
{
    if (!connection_ || connection_->params() != params || !connection_->connected()) {
        connection_.reset();
        connection_ = std::make_unique<db::Connection>(QStringLiteral("Data_Base"));
        connection_->setParams(params);
    }
    connection_->open();
    return *connection_;
}

int runCommand(const QStringList &arguments, QIODevice &standardOutput, QIODevice &standardError,
               KeptConnection *kept)
{
    BatchOptions options;
    try {
        options = BatchOptions::parse(arguments);
    } catch (const BatchOptionError &e) {
        say(standardError, QStringLiteral("%1\n(drv-batch --help lists the options)").arg(QString::fromUtf8(e.what())));
        return 2;
    }
    if (options.help) {
        standardOutput.write(BatchOptions::usage().toLocal8Bit());
        return 0;
    }
    try {
        return run(options, standardOutput, standardError, kept);
    } catch (const std::exception &e) {
        // A database or file that fails: the options were fine.
        if (canceladoPelaReplica(e))
            say(standardError, mensagemCanceladoPelaReplica());
        say(standardError, QString::fromUtf8(e.what()));
        return 1;
    }
}

}  // namespace batch
