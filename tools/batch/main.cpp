// drv-batch: runs one sales-results data set without a window, with the
// report's filters as options, and writes its rows as CSV.  The list
// filters go through the list table exactly as the report run writes them.
// For Q_Total the sales totals are first read from Q_Relatorio, as the
// analytic report's summary does.
#include "tools/batch/BatchOptions.h"
#include "tools/batch/DataSetCsvWriter.h"

#include "hostdb/ConnectionSetup.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "sales_results/DataSets.h"
#include "sales_results/ReportParameters.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <exception>

namespace {

// The eleven sales totals Q_Total sets against the returns.
void setSalesTotals(db::Query &total, const BatchOptions &o)
{
    db::Query vendas;
    sales_results::loadDataSet(vendas, QStringLiteral("Q_Relatorio"));
    vendas.setUnidirectional(true);
    sales_results::openDataSet(vendas, o.filter, o.primeiroDia, o.ultimoDia);
    static const char *const stems[] = {"CUSTO_TOTAL_GERAL", "QUANTIDADE_GERAL", "PESO_GERAL", "VENDA_BRUTA_GERAL",
                                        "COMISSAO_GERAL", "ICMS_GERAL", "STIPI_GERAL", "PIS_COFINS_GERAL",
                                        "DESCONTO_GERAL", "DESPESAS_ACESSORIAS_GERAL", "TOTAL_VENDA_LIQUIDA_GERAL"};
    for (const char *stem : stems) {
        db::Param &p = total.paramByName(QLatin1String(stem) + QStringLiteral("_V"));
        if (vendas.eof() || vendas.fieldByName(QLatin1String(stem)).isNull())
            p.setNull();
        else
            p.setFloat(vendas.fieldByName(QLatin1String(stem)).asFloat());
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

    sales_results::ReportFilter filter = o.filter;
    db::Query query;
    sales_results::loadDataSet(query, o.dataSet);
    query.setUnidirectional(true);
    if (o.dataSet == QLatin1String("Q_Empresa") || o.dataSet == QLatin1String("Q_TabelaPreco")) {
        query.param(0).setText(o.codigo);
        query.open();
    } else {
        for (const QString &warning : sales_results::writeListFilters(o.lists, filter))
            std::fprintf(stderr, "drv-batch: %s\n", qPrintable(warning));
        if (o.dataSet == QLatin1String("Q_Total")) {
            BatchOptions withLists = o;
            withLists.filter = filter;
            setSalesTotals(query, withLists);
        }
        sales_results::setReportParameters(query, filter, o.primeiroDia, o.ultimoDia);
        query.open();
    }

    int64_t rows = 0;
    if (o.output.isEmpty()) {
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly))
            throw std::runtime_error("cannot write to standard output");
        rows = DataSetCsvWriter(out).write(query);
    } else {
        QSaveFile out(o.output);
        if (!out.open(QIODevice::WriteOnly))
            throw BatchOptionError(QStringLiteral("--saida: cannot write '%1': %2").arg(o.output, out.errorString()).toStdString());
        rows = DataSetCsvWriter(out).write(query);
        if (!out.commit())
            throw BatchOptionError(QStringLiteral("--saida: cannot write '%1': %2").arg(o.output, out.errorString()).toStdString());
    }
    std::fprintf(stderr, "drv-batch: %s: %lld rows\n", qPrintable(o.dataSet), static_cast<long long>(rows));
    return 0;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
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
