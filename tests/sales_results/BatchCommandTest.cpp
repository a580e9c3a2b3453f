// The batch command drv-batch run as a user runs it: its CSV over a small
// hand-made fixture on every engine, and its refusals of bad options.
#include "tests/sales_results/BatchProcess.h"
#include "tests/sales_results/SalesFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

using namespace salestest;

namespace {

class BatchCommandTest : public SalesFixture {
protected:
    QStringList databaseOptions() const { return batchDatabaseOptions(host_->database().settings(), GetParam()); }
};

// The lines of a CSV text (no field of these tests holds a line break).
QStringList csvLines(const QString &text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    return lines;
}

TEST_P(BatchCommandTest, WritesTheDataSetAsCsvWithTheListFilters)
{
    // Two sales of 10 January: PARAFUSO qty 4 at 25.00 with freight 1.00 and
    // ICMS 3.00 (gross 101, net 101 - 1 - 3 = 97), and FARINHA (line 22)
    // 10 kg for 30.00 (gross 30, net 30).
    item({{"numero_nota_fiscal", I(1)}, {"quantidade_unitaria", N(4)}, {"valor_produto_item", N(100)},
          {"valor_frete", N(1)}, {"valor_icms", N(3)}});
    item(with(farinhaParaBeto(), {{"numero_nota_fiscal", I(2)}, {"quantidade_unitaria", N(1)},
                                  {"quantidade_peso", N(10)}, {"valor_produto_item", N(30)}}));
    const QStringList common = databaseOptions() + QStringList{"--de", "2024-01-10", "--ate", "10/01/2024",
                                                               "--almoxarifado", "1", "--moeda", "1"};
    BatchRun r = runBatch(common + QStringList{"--dataset", "q_relatoriosintetico"});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    QStringList lines = csvLines(r.out);
    ASSERT_EQ(lines.size(), 3) << qPrintable(r.out);
    const QStringList header = lines[0].split(QLatin1Char(','));
    ASSERT_TRUE(header.contains(QStringLiteral("VENDA_BRUTA")));
    auto cell = [&](int line, const char *column) {
        return lines[line].split(QLatin1Char(','))[header.indexOf(QLatin1String(column))];
    };
    EXPECT_EQ(cell(1, "CODIGO_PRODUTO"), "10");
    EXPECT_EQ(cell(1, "VENDA_BRUTA"), "101");
    EXPECT_EQ(cell(1, "VENDA_LIQUIDA"), "97");
    EXPECT_EQ(cell(1, "PRECO"), "25.25");  // 101 / 4
    EXPECT_EQ(cell(2, "PRECO"), "3");      // 30 / 10 kg
    EXPECT_EQ(cell(2, "VENDA_BRUTA_GERAL"), "131");
    EXPECT_EQ(cell(1, "P_DATA_INICIAL"), "2024-01-10 00:00:00");

    // The line list (code 22) goes through the list table; an unknown code
    // is reported and skipped.
    r = runBatch(common + QStringList{"--dataset", "Q_RelatorioSintetico", "--linhas", "22,77"});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    lines = csvLines(r.out);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(cell(1, "CODIGO_PRODUTO"), "20");
    EXPECT_TRUE(r.err.contains(QStringLiteral("Campo Inválido: 77"))) << qPrintable(r.err);

    // Q_Total reads the sales totals from Q_Relatorio itself.
    r = runBatch(common + QStringList{"--dataset", "Q_Total"});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    lines = csvLines(r.out);
    ASSERT_EQ(lines.size(), 2);
    const QStringList totalHeader = lines[0].split(QLatin1Char(','));
    const QStringList total = lines[1].split(QLatin1Char(','));
    EXPECT_EQ(total[totalHeader.indexOf(QStringLiteral("VENDA_BRUTA_GERAL_L"))], "131");
    EXPECT_EQ(total[totalHeader.indexOf(QStringLiteral("VENDA_BRUTA_GERAL_D"))], "");  // no returns: null

    r = runBatch(common + QStringList{"--dataset", "Q_Relatorio", "--empresas", "1,9"});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Empresa (9) não cadastrada!"))) << qPrintable(r.err);
}

// Every figure with all its digits: a cost of 64081401508.8358 is written
// so, not as 64081401508.84.  And Q_Total sets the returns against the
// totals of Q_Relatorio's last row: a country-5860 company converting into
// its national currency rounds a row in dollars to 2 decimals and one in
// its own currency to none, 100.13 dollars x 5 + 1000 = 1500.65 on ANA's
// row (the first) and 1501 on BETO's (the last).
TEST_P(BatchCommandTest, WritesEveryDigitAndTotalsFromTheLastRow)
{
    insert("custo_medio", {{"sequencial_produto", I(300)}, {"codigo_empresa", I(1)}, {"codigo_almoxarifado", I(1)},
                           {"data", D("2024-01-01 00:00:00")}, {"custo_unitario", N(64081401508.8358)}});
    item({{"numero_nota_fiscal", I(1)}, {"sequencial_produto", I(300)}, {"quantidade_unitaria", N(1)},
          {"valor_produto_item", N(10)}});
    const QStringList period = databaseOptions() + QStringList{"--de", "2024-01-10", "--ate", "2024-01-10",
                                                               "--almoxarifado", "1"};
    BatchRun r = runBatch(period + QStringList{"--moeda", "1", "--dataset", "Q_Relatorio"});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    QStringList lines = csvLines(r.out);
    ASSERT_EQ(lines.size(), 2) << qPrintable(r.out);
    QStringList header = lines[0].split(QLatin1Char(','));
    EXPECT_EQ(lines[1].split(QLatin1Char(','))[header.indexOf(QStringLiteral("CUSTO_TOTAL"))], "64081401508.8358");

    configuracao(5860, 1);
    {
        db::Query q;
        q.setSqlText(QStringLiteral("DELETE FROM relacao_faturamento"));
        q.execSQL();
    }
    item({{"numero_nota_fiscal", I(1)}, {"codigo_indice", I(2)}, {"valor_produto_item", N(100.13)},
          {"quantidade_unitaria", N(1)}});
    item(with(farinhaParaBeto(), {{"numero_nota_fiscal", I(2)}, {"valor_produto_item", N(1000)},
                                  {"quantidade_peso", N(10)}}));
    r = runBatch(period + QStringList{"--converter-para", "1", "--data-cotacao", "2024-01-10", "--dataset", "Q_Total"});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    lines = csvLines(r.out);
    ASSERT_EQ(lines.size(), 2) << qPrintable(r.out);
    header = lines[0].split(QLatin1Char(','));
    EXPECT_EQ(lines[1].split(QLatin1Char(','))[header.indexOf(QStringLiteral("VENDA_BRUTA_GERAL_L"))], "1501");
}

// The report run's checks, in the order the form makes them: each input
// below passes every check before the one it fails.
TEST_P(BatchCommandTest, RefusesAsTheFormRefusesInTheSameOrder)
{
    item({{"numero_nota_fiscal", I(1)}, {"quantidade_unitaria", N(4)}, {"valor_produto_item", N(100)}});
    const QStringList db = databaseOptions();
    const QStringList periodo = {"--de", "10/01/2024", "--ate", "10/01/2024"};
    struct Case {
        QStringList args;
        const char *message;
    } cases[] = {
        {periodo + QStringList{"--moeda", "1"}, "Almoxarifado de Custo Inválido!"},
        {periodo + QStringList{"--almoxarifado", "99", "--moeda", "1"}, "Almoxarifado de Custo Inválido!"},
        {QStringList{"--ate", "10/01/2024", "--almoxarifado", "1"}, "É necessário informar um período válido!"},
        // An invalid date is reported as such, before the order of the two.
        {QStringList{"--de", "31/02/2024", "--ate", "01/01/2024", "--almoxarifado", "1"},
         "Período não informado corretamente!"},
        {QStringList{"--de", "11/01/2024", "--ate", "10/01/2024", "--almoxarifado", "1"},
         "Data Inicial não pode ser maior que Data Final!"},
        {periodo + QStringList{"--almoxarifado", "1"}, "ATENÇÃO! Moeda não informado corretamente!"},
        // A currency that is not registered, filtered on or converted into.
        {periodo + QStringList{"--almoxarifado", "1", "--moeda", "77"}, "ATENÇÃO! Moeda não informado corretamente!"},
        {periodo + QStringList{"--almoxarifado", "1", "--converter-para", "77", "--valor-cotacao", "2"},
         "ATENÇÃO! Moeda não informado corretamente!"},
        {periodo + QStringList{"--almoxarifado", "1", "--converter-para", "2"},
         "Data da Cotação não informada corretamente!"},
        {periodo + QStringList{"--almoxarifado", "1", "--converter-para", "2", "--valor-cotacao", "0"},
         "Valor da Cotação não informado corretamente!"},
        {periodo + QStringList{"--almoxarifado", "1", "--converter-para", "2", "--valor-cotacao", "nan"},
         "Valor da Cotação não informado corretamente!"},
        {periodo + QStringList{"--almoxarifado", "1", "--converter-para", "2", "--valor-cotacao", "1e-320"},
         "Valor da Cotação não informado corretamente!"},
        {periodo + QStringList{"--almoxarifado", "1", "--moeda", "1", "--empresas", "1,x"},
         "Empresa (x) não cadastrada!"},
        // Beyond the 32-bit codes: no company, on every engine alike.
        {periodo + QStringList{"--almoxarifado", "1", "--moeda", "1", "--empresas", "1,2147483648"},
         "Empresa (2147483648) não cadastrada!"},
        {periodo + QStringList{"--almoxarifado", "1", "--moeda", "1", "--tabelas", "1,3"},
         "Tabela de Preço ( 3 ) não cadastrada!"},
        {QStringList{"--de", "01/02/2024", "--ate", "02/02/2024", "--almoxarifado", "1", "--moeda", "1"},
         "Não há dados para a Impressão do Relatório!"},
    };
    const QString pdf = QDir::temp().filePath(QStringLiteral("drv-batch-refused-%1.pdf").arg(QCoreApplication::applicationPid()));
    for (const Case &c : cases) {
        const BatchRun r = runBatch(db + c.args + QStringList{"--report", "analitico", "--saida", pdf});
        EXPECT_EQ(r.exitCode, 3) << qPrintable(c.args.join(' ')) << qPrintable(r.err);
        // The message alone, once: the last line of standard error.
        const QStringList lines = r.err.trimmed().split(QLatin1Char('\n'));
        EXPECT_EQ(lines.last().toStdString(), "drv-batch: " + std::string(c.message)) << qPrintable(c.args.join(' '));
        EXPECT_EQ(r.err.count(QString::fromUtf8(c.message)), 1);
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

// A CSV on standard output that the disk cannot hold is a failure: the
// command says so and reports no rows.
TEST_P(BatchCommandTest, AFullDiskOnStandardOutputIsAFailure)
{
    item({{"numero_nota_fiscal", I(1)}, {"quantidade_unitaria", N(4)}, {"valor_produto_item", N(100)}});
    QProcess p;
    p.setStandardOutputFile(QStringLiteral("/dev/full"));
    p.start(QStringLiteral(DRV_BATCH_PATH),
            databaseOptions() + QStringList{"--de", "2024-01-10", "--ate", "2024-01-10", "--almoxarifado", "1",
                                            "--moeda", "1", "--dataset", "Q_Relatorio"});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 1) << qPrintable(err);
    EXPECT_TRUE(err.contains(QStringLiteral("drv-batch: standard output: No space left on device"))) << qPrintable(err);
    EXPECT_FALSE(err.contains(QStringLiteral("rows"))) << qPrintable(err);
}

// The exit code tells a script what went wrong: 0 done, 1 the database or a
// file failed, 2 a bad option, 3 the report's checks refused the filter.
TEST_P(BatchCommandTest, TheExitCodeSaysWhatFailed)
{
    item({{"numero_nota_fiscal", I(1)}, {"quantidade_unitaria", N(4)}, {"valor_produto_item", N(100)}});
    QTemporaryDir dir;
    QFile notADatabase(dir.filePath(QStringLiteral("texto.sqlite")));
    ASSERT_TRUE(notADatabase.open(QIODevice::WriteOnly));
    notADatabase.write(QByteArray(4096, 'x'));
    notADatabase.close();
    const QStringList period = {"--de", "2024-01-10", "--ate", "2024-01-10", "--almoxarifado", "1", "--moeda", "1"};
    const QStringList csv = QStringList{"--dataset", "Q_Relatorio"} + period;
    const QString missing = dir.filePath(QStringLiteral("nada/saida"));
    struct Case {
        const char *name;
        QStringList args;
        int exitCode;
        QString message;
    } cases[] = {
        {"done", databaseOptions() + csv + QStringList{"--saida", dir.filePath("q.csv")}, 0, "Q_Relatorio: 1 rows"},
        {"database file missing", QStringList{"--db", dir.filePath("nenhum.sqlite")} + csv, 1,
         "--db: no database file"},
        {"file that is no database", QStringList{"--db", notADatabase.fileName()} + csv, 1, "drv-batch: "},
        {"server that does not answer", QStringList{"--pg", "host=127.0.0.1 port=1 connect_timeout=5"} + csv, 1,
         "drv-batch: "},
        {"CSV into a missing folder", databaseOptions() + csv + QStringList{"--saida", missing + ".csv"}, 1,
         "--saida: cannot write"},
        {"PDF into a missing folder",
         databaseOptions() + QStringList{"--report", "analitico", "--saida", missing + ".pdf"} + period, 1, "drv-batch: "},
        {"bad option", databaseOptions() + csv + QStringList{"--agente", "abc"}, 2, "--agente: 'abc' is not a whole number"},
        {"refused: no warehouse", databaseOptions() + QStringList{"--dataset", "Q_Relatorio", "--de", "2024-01-10", "--ate",
                                                                  "2024-01-10", "--moeda", "1"},
         3, "Almoxarifado de Custo Inválido!"},
        // Customer 600 is no head office in this fixture (it has no CGC of
        // its own to equal its head office's): the panel's message, then a
        // refusal.
        {"refused: no head office", databaseOptions() + csv + QStringList{"--matriz", "600"}, 3,
         "Este \"CNPJ\" não pertence a uma matriz!"},
    };
    for (const Case &c : cases) {
        const BatchRun r = runBatch(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name << "\n" << qPrintable(r.err);
        EXPECT_TRUE(r.err.contains(c.message)) << c.name << "\n" << qPrintable(r.err);
    }
    EXPECT_FALSE(QFileInfo::exists(missing + ".pdf"));
}

INSTANTIATE_TEST_SUITE_P(Engines, BatchCommandTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::EngineName{});

TEST(BatchOptionsTest, BadOptionsAreRefusedNamingTheOption)
{
    const QStringList ok = {"--db", QStringLiteral(DRV_BATCH_PATH), "--dataset", "Q_Relatorio", "--de",
                            "2024-01-01", "--ate", "2024-01-31", "--almoxarifado", "1", "--moeda", "1"};
    struct Case {
        QStringList args;
        const char *message;
    } cases[] = {
        {{"--dataset", "Q_Relatorio"}, "give exactly one of --db FILE and --pg CONNINFO"},
        {ok.mid(0, 2) + QStringList{"--dataset", "Q_Nada"}, "--dataset: unknown data set 'Q_Nada'"},
        {ok + QStringList{"--agente", "abc"}, "--agente: 'abc' is not a whole number"},
        {ok + QStringList{"--agente", "2147483648"}, "--agente: '2147483648' is beyond the largest code, 2147483647"},
        {ok + QStringList{"--almoxarifado", "99999999999"},
         "--almoxarifado: '99999999999' is beyond the largest code, 2147483647"},
        {ok.mid(0, 2) + QStringList{"--report", "detalhado"}, "--report: 'detalhado' is none of"},
        {ok.mid(0, 2) + QStringList{"--report", "analitico"}, "--report needs --saida FILE"},
        {ok + QStringList{"--report", "analitico"}, "give exactly one of --report OPTION and --dataset NAME"},
        {ok + QStringList{"--converter-para", "2"}, "give only one of --moeda INDEX and --converter-para INDEX"},
        {ok.mid(0, 10) + QStringList{"--converter-para", "2", "--valor-cotacao", "abc"},
         "--valor-cotacao: 'abc' is not a number"},
        {ok + QStringList{"--data-cotacao", "2024-01-01"}, "--data-cotacao and --valor-cotacao go with --converter-para"},
        {ok + QStringList{"--operacoes", "todas"}, "--operacoes: 'todas' is none of"},
        {ok + QStringList{"--frobnicate"}, "Unknown option 'frobnicate'"},
    };
    for (const Case &c : cases) {
        const BatchRun r = runBatch(c.args);
        EXPECT_EQ(r.exitCode, 2) << qPrintable(c.args.join(' '));
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << qPrintable(r.err);
    }
}

}  // namespace
