// The plans PostgreSQL makes of the data sets' statements, as the driver
// sends them (the same text and the same bound parameters), with the
// planner's parallel costs lowered so that the small fixture qualifies:
// every data set reads the period's items in parallel workers, and the
// item figures are worked out there too.  Nothing in the statements (a
// cursor, a parallel-unsafe host function, a one-value sub-select in the
// factors, a WITH, which PostgreSQL never fills in parallel) may keep a
// plan in one process.
#include "hostdb/DemoGenerator.h"
#include "platform/db/Query.h"
#include "sales_results/data/DataSets.h"
#include "sales_results/data/ReportParameters.h"
#include "tests/support/HostConnection.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

using testsupport::Engine;

class ParallelPlansTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::find(testsupport::engines().begin(), testsupport::engines().end(), Engine::Postgres) ==
            testsupport::engines().end())
            GTEST_SKIP() << "parallel plans are PostgreSQL's";
        host_ = std::make_unique<testsupport::HostConnection>(Engine::Postgres);
        hostdb::DemoOptions options;
        options.items = 3000;
        options.days = 10;
        options.seed = 16;
        options.firstDay = QDate(2024, 3, 1);
        hostdb::DemoGenerator(host_->driver(), options).generate();
        host_->driver().executeScript(QStringLiteral(
            "ANALYZE; SET parallel_setup_cost = 0; SET min_parallel_table_scan_size = 0;"
            " SET min_parallel_index_scan_size = 0; SET max_parallel_workers_per_gather = 2"));
    }

    // EXPLAIN of the data set's statement with the parameters of a run.
    QString plan(const QString &dataSet, const sales_results::ReportFilter &filter) const
    {
        db::Query statement;
        sales_results::loadDataSet(statement, dataSet);
        db::Query explain;
        explain.setSql(QStringList{QStringLiteral("EXPLAIN")} + statement.sql());
        sales_results::setReportParameters(explain, filter, QDate(2024, 3, 1), QDate(2024, 3, 10));
        // Q_Total's period sales totals.
        for (int i = 0; i < explain.paramCount(); ++i)
            if (!sales_results::sharedParameterNames().contains(explain.param(i).name(), Qt::CaseInsensitive))
                explain.param(i).setFloat(1000);
        explain.open();
        QStringList lines;
        for (; !explain.eof(); explain.next())
            lines << explain.field(0).asString();
        return lines.join(QLatin1Char('\n'));
    }

    std::unique_ptr<testsupport::HostConnection> host_;
};

TEST_F(ParallelPlansTest, EveryDataSetReadsTheItemsInParallelWorkers)
{
    const char *const dataSets[] = {
        "Q_Relatorio",  "Q_RelatorioSintetico", "Q_RelatorioSinteticoCliente", "Q_RelatorioSomenteResumo",
        "Q_ResumoFaturamento", "Q_Devolucoes", "Q_DevolucaoSintetico", "Q_DevolucaoSinteticoCliente", "Q_Total",
    };
    // The invoiced items scanned by a worker: a parallel scan of their table
    // (or of an index on it).
    static const QRegularExpression parallelItems(
        QStringLiteral("Parallel (Seq|Index|Index Only|Bitmap Heap) Scan (using \\S+ )?on relacao_faturamento"));
    sales_results::ReportFilter filtro;
    filtro.codigoAlmoxarifado = 1;
    filtro.codigoMoeda = 1;
    sales_results::ReportFilter conversao = filtro;
    conversao.filtraMoeda = false;
    conversao.codigoMoeda = 2;
    conversao.fonteCotacao = sales_results::FonteCotacao::ValorCotacao;
    conversao.valorCotacao = 5.25;
    for (const auto &[mode, filter] : {std::pair{"filter", filtro}, std::pair{"conversion", conversao}}) {
        for (const char *name : dataSets) {
            const QString text = plan(QLatin1String(name), filter);
            EXPECT_TRUE(text.contains(QStringLiteral("Workers Planned")) && parallelItems.match(text).hasMatch())
                << name << " (" << mode << ") reads its items in one process:\n" << text.toStdString();
        }
    }
}

}  // namespace
