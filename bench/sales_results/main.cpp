// Benchmark of the sales-results data sets: generates a demo database of N
// invoice items over one month (default 1,000,000) on SQLite and, when a
// PostgreSQL connection is given, on PostgreSQL; then opens every data set
// that reads the period's items for the whole month, streaming every row as
// the batch command does, and beside each its floor statement: the same
// filtered items grouped by the data set's grouping keys with a single sum,
// in the data set's order, and nothing more.  Each runs in three currency
// modes: filtering currency 1, converting into currency 2 by the quotations
// of the period's last day, and converting by a typed value (the floor reads
// the items the mode reads).  Prints time and peak resident memory of each
// run, the ratio to the floor and, for a conversion, the ratio to the same
// data set filtering a currency.
//
//   bench_sales_results [--items N] [--sqlite FILE | --no-sqlite] [--pg CONNINFO]
//                       [--generate-pg] [--only NAME [--sql FILE]]
//                       [--modes filtro,data,valor] [--side both|data|floor]
//
// --side data (or floor) runs only the data sets (or only their floors), so
// that a timer from outside, such as farm-bench with --vs, can set one
// process against the other.
// --sqlite reuses (or creates, when missing) that database file; --pg runs on
// that database, generating the data only when --generate-pg is given or
// the view is empty.  --only runs one data set; --sql times a candidate
// statement for it instead of the built-in one ("--@include NAME" lines are
// read from the fragments folder beside the file), to try a rewrite
// without rebuilding.
#include "hostdb/ConnectionSetup.h"
#include "hostdb/DemoGenerator.h"
#include "hostdb/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "sales_results/data/DataSets.h"
#include "sales_results/data/ReportParameters.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <fstream>
#include <string>

namespace {

// The filters every floor shares with the data sets (all off but the
// mandatory warehouse and the currency, as in the benchmarked runs).
const char *const kItems = R"sql(
FROM v_relacao_faturamento v
JOIN almoxarifado a ON a.codigo_almoxarifado = :codigo_almoxarifado
JOIN (SELECT DISTINCT ind.codigo_indice, alvo.cifra
      FROM indice ind
      CROSS JOIN (SELECT MAX(cifra) AS cifra FROM indice WHERE codigo_indice = :CODIGO_MOEDA) alvo
      WHERE ind.codigo_indice = :CODIGO_MOEDA OR :FILTRA_MOEDA = 0) m ON m.codigo_indice = v.codigo_indice
CROSS JOIN config_vorda c
)sql";
const char *const kPeriod = R"sql(
WHERE v.data_faturamento >= trunc_dia(:p_data_inicial)
  AND v.data_faturamento <= soma_dias(trunc_dia(:p_data_final), 0.99999)
)sql";
const QString kItemFilter = QLatin1String(kItems) + QLatin1String(kPeriod);

// The kinds of item the sales and the returns data sets read.
const char *const kSales =
    "  AND v.operacao_categoria IN (:VENDAS, :TRANSFERENCIA) AND COALESCE(v.situacao_nota, ' ') NOT IN ('C', 'R') ";
const char *const kReturns =
    "  AND (v.operacao_categoria = 'D' AND (COALESCE(v.quantidade_devolvida, 0) <> 0 OR COALESCE(v.peso_devolvido, 0) <> 0)"
    "       OR v.operacao_categoria = 'B' AND v.codigo_cliente IS NOT NULL AND v.sequencial_pedido IS NOT NULL) ";

QString floorRelatorio()
{
    return QStringLiteral(
               "SELECT formata_09(v.codigo_empresa) || ' - ' || v.razao_social_empresa AS EMPRESA, "
               "trunc_dia(v.data_faturamento) AS DATA_FATURAMENTO, v.codigo_representante, "
               "v.razao_social_representante AS NOME_REPRESENTANTE, v.codigo_produto, v.descricao_produto, m.cifra, "
               "v.codigo_unidade_medida, CAST(v.codigo_cliente AS VARCHAR(20)) || ' - ' || v.nome_fantasia_cliente AS CLI, "
               "v.numero_nota_fiscal, v.serie_nota_fiscal, c.codigo_pais_empresa, c.moeda_nacional, v.codigo_indice, "
               "CASE WHEN :LISTA_TABELA_PRECO = 1 THEN v.numero_tabela END AS NUMERO_TABELA, "
               "SUM(v.valor_produto_item) AS VALOR")
        + kItemFilter + QLatin1String(kSales)
        + QStringLiteral(
               "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 "
               "ORDER BY 2, 4, 3, 15 NULLS LAST, 6");
}

QString floorSintetico()
{
    return QStringLiteral(
               "SELECT v.codigo_produto, v.descricao_produto, m.cifra, v.codigo_unidade_medida, c.codigo_pais_empresa, "
               "c.moeda_nacional, v.codigo_indice, CASE WHEN :LISTA_TABELA_PRECO = 1 THEN v.numero_tabela END AS NUMERO_TABELA, "
               "SUM(v.valor_produto_item) AS VALOR")
        + kItemFilter + QLatin1String(kSales)
        + QStringLiteral(
               "  AND v.codigo_cliente IS NOT NULL "
               "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8 ORDER BY 1, 8 NULLS LAST, 2, 4, 7");
}

QString floorSinteticoCliente()
{
    return QStringLiteral(
               "SELECT CAST(v.codigo_cliente AS VARCHAR(20)) || ' - ' || v.nome_fantasia_cliente AS CLI, v.codigo_produto, "
               "v.descricao_produto, m.cifra, v.codigo_unidade_medida, c.codigo_pais_empresa, c.moeda_nacional, "
               "v.codigo_indice, CASE WHEN :LISTA_TABELA_PRECO = 1 THEN v.numero_tabela END AS NUMERO_TABELA, "
               "SUM(v.valor_produto_item) AS VALOR")
        + kItemFilter + QLatin1String(kSales)
        + QStringLiteral("  AND v.codigo_cliente IS NOT NULL "
                         "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9 ORDER BY 1, 2, 9 NULLS LAST, 3, 5, 8");
}

// Both billing summaries: sales with a customer, returns and bonus items,
// per product line.
QString floorResumo()
{
    return QStringLiteral(
               "SELECT ln.sequencial_linha, ln.descricao, m.cifra, "
               "CASE WHEN :LISTA_TABELA_PRECO = 1 THEN v.numero_tabela END AS NUMERO_TABELA, "
               "SUM(CASE WHEN v.operacao_categoria IN ('D', 'B') THEN -v.valor_produto_item ELSE v.valor_produto_item END) AS VALOR")
        + QLatin1String(kItems) + QStringLiteral("JOIN linha ln ON ln.sequencial_linha = v.sequencial_linha")
        + QLatin1String(kPeriod)
        + QStringLiteral("  AND (v.operacao_categoria IN (:VENDAS, :TRANSFERENCIA) AND COALESCE(v.situacao_nota, ' ') NOT IN ('C', 'R') "
                         "       AND v.codigo_cliente IS NOT NULL")
        + QString::fromLatin1(kReturns).replace(QStringLiteral("  AND ("), QStringLiteral("       OR ("))
        + QStringLiteral(") GROUP BY 1, 2, 3, 4 ORDER BY 2, 1, 4 NULLS LAST");
}

QString floorDevolucaoSinteticoCliente()
{
    return QStringLiteral(
               "SELECT CAST(v.codigo_cliente AS VARCHAR(20)) || ' - ' || v.nome_fantasia_cliente AS CLI, "
               "v.codigo_produto, v.descricao_produto, v.codigo_unidade_medida, v.operacao_categoria, "
               "CASE WHEN v.operacao_categoria = 'D' THEN 'DEVOLUÇÃO' ELSE v.descricao_categoria END AS DESCRICAO_TIPO, "
               "m.cifra, c.codigo_pais_empresa, c.moeda_nacional, v.codigo_indice, "
               "CASE WHEN :LISTA_TABELA_PRECO = 1 THEN v.numero_tabela END AS NUMERO_TABELA, "
               "SUM(v.valor_produto_item) AS VALOR")
        + kItemFilter + QLatin1String(kReturns)
        + QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 ORDER BY 6, 1, 2, 11 NULLS LAST");
}

// Q_Total: one row of sums over the period's returns and bonus items.
QString floorTotal()
{
    return QStringLiteral("SELECT SUM(v.valor_produto_item) AS VALOR") + kItemFilter + QLatin1String(kReturns);
}

QString floorDevolucoes()
{
    return QStringLiteral(
               "SELECT v.codigo_produto, v.descricao_produto, v.codigo_unidade_medida, v.operacao_categoria, "
               "CASE WHEN v.operacao_categoria = 'D' THEN 'DEVOLUÇÃO' ELSE v.descricao_categoria END AS DESCRICAO_TIPO, "
               "m.cifra, c.codigo_pais_empresa, c.moeda_nacional, v.codigo_indice, "
               "CASE WHEN :LISTA_TABELA_PRECO = 1 THEN v.numero_tabela END AS NUMERO_TABELA, "
               "SUM(v.valor_produto_item) AS VALOR")
        + kItemFilter + QLatin1String(kReturns)
        + QStringLiteral(
               "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 ORDER BY 5, 1, 10 NULLS LAST");
}

long statusKb(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::string(field).size()));
    return -1;
}

// Resets the peak resident size so that each run reports its own peak.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Measure {
    double seconds = 0;
    long peakMb = 0;
    long rows = 0;
};

// The most parallel workers any node of the statement's plan asks for, as
// PostgreSQL plans it with these parameters; -1 where there is no EXPLAIN
// (SQLite).
int workersPlanned(db::Driver &driver, const db::Query &q, const sales_results::ReportFilter &f, const QDate &first,
                   const QDate &last)
{
    if (!driver.hasCapability(db::Capability::Schemas))
        return -1;
    db::Query explain;
    explain.setSql(QStringList{QStringLiteral("EXPLAIN")} + q.sql());
    sales_results::setReportParameters(explain, f, first, last);
    explain.open();
    int most = 0;
    static const QRegularExpression workers(QStringLiteral("Workers Planned: (\\d+)"));
    for (; !explain.eof(); explain.next())
        if (const auto m = workers.match(explain.field(0).asString()); m.hasMatch())
            most = std::max(most, m.captured(1).toInt());
    return most;
}

Measure measure(db::Query &q, const sales_results::ReportFilter &f, const QDate &first, const QDate &last)
{
    resetPeak();
    QElapsedTimer timer;
    timer.start();
    q.setUnidirectional(true);
    sales_results::openDataSet(q, f, first, last);
    Measure m;
    double sink = 0;
    for (; !q.eof(); q.next()) {
        // Touch every value, as a CSV writer would.
        for (int i = 0; i < q.fieldCount(); ++i)
            sink += q.field(i).isNull() ? 0 : 1;
        ++m.rows;
    }
    q.close();
    m.seconds = timer.elapsed() / 1000.0;
    m.peakMb = statusKb("VmHWM:") / 1024;
    if (sink < 0)
        std::puts("");
    return m;
}

// What to run: every benchmarked data set, or one, possibly with a
// candidate statement.
struct Selection {
    QString only;
    QStringList modes{QStringLiteral("filtro"), QStringLiteral("data"), QStringLiteral("valor")};
    bool runDataSet = true;
    bool runFloor = true;
    QString sqlText;
};

// A candidate statement with its "--@include NAME" lines replaced by the
// fragments they name, as the build does for the built-in ones.
QString readCandidate(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    QString text = QString::fromUtf8(file.readAll());
    const QDir fragments(QFileInfo(path).dir().filePath(QStringLiteral("fragments")));
    static const QRegularExpression directive(QStringLiteral("^([ ]*)--@include ([A-Za-z0-9_.]+)$"),
                                              QRegularExpression::MultilineOption);
    for (auto m = directive.match(text); m.hasMatch(); m = directive.match(text)) {
        QFile fragment(fragments.filePath(m.captured(2)));
        if (!fragment.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read fragment " + m.captured(2).toStdString());
        QString body = QString::fromUtf8(fragment.readAll()).trimmed();
        body.replace(QLatin1Char('\n'), QLatin1Char('\n') + m.captured(1));
        text.replace(m.capturedStart(), m.capturedLength(), m.captured(1) + body);
    }
    return text;
}

// The filter of one currency mode: keep currency 1, or convert every item
// into currency 2 by the quotations of the period's last day or by a value.
sales_results::ReportFilter currencyMode(const QString &mode, const QDate &last)
{
    sales_results::ReportFilter f;
    f.codigoAlmoxarifado = 1;
    if (mode == QLatin1String("filtro")) {
        f.codigoMoeda = 1;
        return f;
    }
    f.filtraMoeda = false;
    f.codigoMoeda = 2;
    if (mode == QLatin1String("data")) {
        f.fonteCotacao = sales_results::FonteCotacao::CotacaoDoDia;
        f.dataCotacao = last;
    } else {
        f.fonteCotacao = sales_results::FonteCotacao::ValorCotacao;
        f.valorCotacao = 5.25;
    }
    return f;
}

void runEngine(const QString &engine, db::Handle &handle, const QDate &first, const QDate &last,
               const Selection &selection)
{
    db::Connection connection(QStringLiteral("Data_Base"));
    connection.setHandle(&handle);
    const std::pair<const char *, QString> pairs[] = {{"Q_Relatorio", floorRelatorio()},
                                                      {"Q_RelatorioSintetico", floorSintetico()},
                                                      {"Q_RelatorioSinteticoCliente", floorSinteticoCliente()},
                                                      {"Q_ResumoFaturamento", floorResumo()},
                                                      {"Q_RelatorioSomenteResumo", floorResumo()},
                                                      {"Q_Devolucoes", floorDevolucoes()},
                                                      {"Q_DevolucaoSintetico", floorDevolucoes()},
                                                      {"Q_DevolucaoSinteticoCliente", floorDevolucaoSinteticoCliente()},
                                                      {"Q_Total", floorTotal()}};
    for (const auto &[name, floorSql] : pairs) {
        if (!selection.only.isEmpty() && selection.only.compare(QLatin1String(name), Qt::CaseInsensitive) != 0)
            continue;
        double filterSeconds = 0;
        for (const QString &mode : selection.modes) {
            const sales_results::ReportFilter f = currencyMode(mode, last);
            Measure mf, md;
            int workers = -1;
            if (selection.runFloor) {
                db::Query floor;
                floor.setSqlText(floorSql);
                mf = measure(floor, f, first, last);
            }
            if (selection.runDataSet) {
                db::Query dataSet;
                if (selection.sqlText.isEmpty())
                    sales_results::loadDataSet(dataSet, QLatin1String(name));
                else
                    dataSet.setSqlText(selection.sqlText);
                workers = workersPlanned(handle.driver(), dataSet, f, first, last);
                md = measure(dataSet, f, first, last);
            }
            if (mode == QLatin1String("filtro"))
                filterSeconds = md.seconds;
            std::printf("%-10s %-28s %-6s rows %8ld  %8.2f s  peak %5ld MB | floor rows %8ld  %8.2f s  peak %5ld MB"
                        " | ratio %5.2f",
                        qPrintable(engine), name, qPrintable(mode), md.rows, md.seconds, md.peakMb, mf.rows,
                        mf.seconds, mf.peakMb, mf.seconds > 0 ? md.seconds / mf.seconds : 0.0);
            if (mode != QLatin1String("filtro") && filterSeconds > 0)
                std::printf(" | vs filtro %5.2f", md.seconds / filterSeconds);
            if (workers >= 0)
                std::printf(" | workers %d", workers);
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    connection.close();
}

bool hasItems(db::Driver &driver)
{
    try {
        auto st = driver.prepare(QStringLiteral("SELECT COUNT(*) FROM relacao_faturamento"));
        st->execute();
        std::vector<db::Variant> row;
        return st->fetch(row) && row[0].toInt64() > 0;
    } catch (const std::exception &) {
        return false;
    }
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int items = 1000000;
    QString sqliteFile, pgConninfo = qEnvironmentVariable("DRV_BENCH_PG_CONNINFO");
    bool generatePg = false, useSqlite = true;
    Selection selection;
    QString candidate;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--items") && i + 1 < args.size())
            items = args[++i].toInt();
        else if (args[i] == QLatin1String("--sqlite") && i + 1 < args.size())
            sqliteFile = args[++i];
        else if (args[i] == QLatin1String("--pg") && i + 1 < args.size())
            pgConninfo = args[++i];
        else if (args[i] == QLatin1String("--generate-pg"))
            generatePg = true;
        else if (args[i] == QLatin1String("--no-sqlite"))
            useSqlite = false;
        else if (args[i] == QLatin1String("--only") && i + 1 < args.size())
            selection.only = args[++i];
        else if (args[i] == QLatin1String("--sql") && i + 1 < args.size())
            candidate = args[++i];
        else if (args[i] == QLatin1String("--side") && i + 1 < args.size()) {
            const QString side = args[++i];
            selection.runDataSet = side != QLatin1String("floor");
            selection.runFloor = side != QLatin1String("data");
            if (side != QLatin1String("both") && side != QLatin1String("data") && side != QLatin1String("floor")) {
                std::fprintf(stderr, "bench_sales_results: --side takes both, data or floor\n");
                return 2;
            }
        } else if (args[i] == QLatin1String("--modes") && i + 1 < args.size())
            selection.modes = args[++i].split(QLatin1Char(','), Qt::SkipEmptyParts);
        else {
            std::fprintf(stderr, "bench_sales_results: unknown argument '%s'\n", qPrintable(args[i]));
            return 2;
        }
    }
    for (const QString &mode : selection.modes) {
        if (mode != QLatin1String("filtro") && mode != QLatin1String("data") && mode != QLatin1String("valor")) {
            std::fprintf(stderr, "bench_sales_results: --modes takes filtro, data and valor\n");
            return 2;
        }
    }
    if (!candidate.isEmpty() && selection.only.isEmpty()) {
        std::fprintf(stderr, "bench_sales_results: --sql needs --only NAME\n");
        return 2;
    }
    try {
        if (!candidate.isEmpty())
            selection.sqlText = readCandidate(candidate);
        hostdb::registerConnectionSetup();
        hostdb::DemoOptions options;
        options.items = items;
        options.days = 31;
        options.firstDay = QDate(2024, 1, 1);
        const QDate first(2024, 1, 1), last(2024, 1, 31);

        QTemporaryDir folder;
        if (sqliteFile.isEmpty())
            sqliteFile = folder.filePath(QStringLiteral("bench.sqlite"));
        if (useSqlite) {
            auto sqlite = db::Handle::open({QStringLiteral("DRIVER=SQLITE"), QStringLiteral("DATABASE=") + sqliteFile});
            if (!hasItems(sqlite->driver())) {
                QElapsedTimer t;
                t.start();
                hostdb::createSchema(sqlite->driver());
                hostdb::DemoGenerator(sqlite->driver(), options).generate();
                std::printf("SQLite: generated %d items in %.1f s (%s)\n", items, t.elapsed() / 1000.0,
                            qPrintable(sqliteFile));
            }
            runEngine(QStringLiteral("SQLite"), *sqlite, first, last, selection);
        }

        if (!pgConninfo.isEmpty()) {
            auto pg = db::Handle::open({QStringLiteral("DRIVER=POSTGRES"), QStringLiteral("CONNINFO=") + pgConninfo});
            if (generatePg || !hasItems(pg->driver())) {
                QElapsedTimer t;
                t.start();
                hostdb::createSchema(pg->driver());
                hostdb::DemoGenerator(pg->driver(), options).generate();
                std::printf("PostgreSQL: generated %d items in %.1f s\n", items, t.elapsed() / 1000.0);
            }
            runEngine(QStringLiteral("PostgreSQL"), *pg, first, last, selection);
        } else {
            std::printf("PostgreSQL: skipped (give --pg CONNINFO or DRV_BENCH_PG_CONNINFO)\n");
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_sales_results: %s\n", e.what());
        return 1;
    }
    return 0;
}
