// The batch command's workbooks (--format xlsx) read back by a real reader
// on every engine: the same rows, columns and figures as its CSV of the same
// data set and filters, numbers as numbers and dates as dates; and the
// options that go with it.
#include "tests/sales_results/BatchProcess.h"
#include "tests/sales_results/SalesFixture.h"
#include "tests/support/XlsxDump.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

using namespace salestest;

namespace {

class BatchXlsxTest : public SalesFixture {
protected:
    QStringList databaseOptions() const { return batchDatabaseOptions(host_->database().settings(), GetParam()); }
};

TEST_P(BatchXlsxTest, TheWorkbookHoldsTheFiguresOfTheCsv)
{
    // PARAFUSO qty 4 at 25.00 with freight 1.00 and ICMS 3.00 (gross 101,
    // net 97), and FARINHA 10 kg for 30.00 on the 11th, a null discount.
    item({{"numero_nota_fiscal", I(1)}, {"quantidade_unitaria", N(4)}, {"valor_produto_item", N(100)},
          {"valor_frete", N(1)}, {"valor_icms", N(3)}});
    item(with(farinhaParaBeto(), {{"numero_nota_fiscal", I(2)}, {"data_faturamento", D("2024-01-11 09:30:00")},
                                  {"quantidade_unitaria", N(1)}, {"quantidade_peso", N(10)},
                                  {"valor_produto_item", N(30)}}));
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("q.xlsx"));
    for (const char *dataSet : {"Q_Relatorio", "Q_RelatorioSintetico"}) {
        SCOPED_TRACE(dataSet);
        const QStringList common = databaseOptions() + QStringList{"--dataset", dataSet, "--de", "2024-01-10", "--ate",
                                                                   "2024-01-11", "--almoxarifado", "1", "--moeda", "1"};
        const BatchRun csv = runBatch(common);
        ASSERT_EQ(csv.exitCode, 0) << qPrintable(csv.err);
        const BatchRun book = runBatch(common + QStringList{"--format", "xlsx", "--saida", xlsx});
        ASSERT_EQ(book.exitCode, 0) << qPrintable(book.err);
        EXPECT_TRUE(book.out.isEmpty());

        const testsupport::XlsxDump dump = testsupport::readXlsx(xlsx);
        ASSERT_TRUE(dump.ok) << qPrintable(dump.error);
        ASSERT_EQ(dump.sheets.size(), 1u);
        EXPECT_EQ(dump.sheets[0].name, QLatin1String(dataSet));
        const testsupport::XlsxSheet &s = dump.sheets[0];
        const QStringList lines = csv.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 3);  // the header and two rows
        ASSERT_EQ(s.rowCount(), 3);
        const QStringList header = lines[0].split(QLatin1Char(','));
        for (int r = 0; r < lines.size(); ++r) {
            // No field of this fixture holds a comma.
            const QStringList fields = lines[r].split(QLatin1Char(','));
            ASSERT_EQ(fields.size(), header.size());
            for (int c = 0; c < fields.size(); ++c) {
                SCOPED_TRACE(header[c].toStdString() + " row " + std::to_string(r));
                // An empty text is written quoted ("") and gives an empty
                // cell, as a null does.
                const QString want = fields[c] == QLatin1String("\"\"") ? QString() : fields[c];
                const auto cell = s.cell(r, c);
                if (r == 0) {
                    ASSERT_TRUE(cell);
                    EXPECT_EQ(cell->value.toString().toUpper(), want);
                    continue;
                }
                if (want.isEmpty()) {
                    EXPECT_FALSE(cell);
                    continue;
                }
                ASSERT_TRUE(cell);
                if (cell->type == QLatin1String("n")) {
                    // The CSV keeps every digit; the workbook holds a double.
                    EXPECT_NEAR(cell->value.toDouble(), want.toDouble(), 1e-9 * std::max(1.0, std::fabs(want.toDouble())));
                } else {
                    EXPECT_EQ(cell->value.toString(), want);  // a date's ISO text, or the text itself
                }
                const std::map<QString, const char *> kinds = {
                    {"VENDA_BRUTA", "n"}, {"QUANTIDADE", "n"}, {"VENDA_LIQUIDA", "n"}, {"DATA_FATURAMENTO", "d"},
                    {"P_DATA_INICIAL", "d"}, {"SERIE_NOTA_FISCAL", "s"}, {"DESCRICAO_PRODUTO", "s"}};
                if (const auto k = kinds.find(header[c]); k != kinds.end()) {
                    EXPECT_EQ(cell->type, QLatin1String(k->second));
                }
            }
        }
    }
    // The last workbook is the synthetic one: PARAFUSO's gross sale, by hand.
    const testsupport::XlsxSheet s = testsupport::readXlsx(xlsx).sheets.at(0);
    int gross = -1;
    for (int c = 0; s.cell(0, c); ++c)
        if (s.cell(0, c)->value.toString().toUpper() == QLatin1String("VENDA_BRUTA"))
            gross = c;
    ASSERT_GE(gross, 0);
    std::vector<double> grossSales = {s.cell(1, gross)->value.toDouble(), s.cell(2, gross)->value.toDouble()};
    std::sort(grossSales.begin(), grossSales.end());
    EXPECT_EQ(grossSales, (std::vector<double>{30, 101}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"q.xlsx"});
}

TEST_P(BatchXlsxTest, AFolderThatDoesNotExistIsNamed)
{
    item({{"numero_nota_fiscal", I(1)}, {"quantidade_unitaria", N(1)}, {"valor_produto_item", N(10)}});
    QTemporaryDir dir;
    const BatchRun r = runBatch(databaseOptions() + QStringList{"--dataset", "Q_Relatorio", "--de", "2024-01-10", "--ate",
                                                             "2024-01-10", "--almoxarifado", "1", "--moeda", "1",
                                                             "--format", "xlsx", "--saida",
                                                             dir.filePath(QStringLiteral("nada/q.xlsx"))});
    EXPECT_EQ(r.exitCode, 1);  // a file that fails, not a bad option
    EXPECT_TRUE(r.err.contains(QStringLiteral("--saida: A pasta \"%1\" não existe.").arg(dir.filePath("nada"))))
        << qPrintable(r.err);
}

INSTANTIATE_TEST_SUITE_P(Engines, BatchXlsxTest, ::testing::ValuesIn(testsupport::engines()), testsupport::EngineName{});

TEST(BatchXlsxOptions, TheFormatGoesWithADataSetAndAFile)
{
    const QStringList ok = {"--db", QStringLiteral(DRV_BATCH_PATH), "--de", "2024-01-01", "--ate", "2024-01-31",
                            "--almoxarifado", "1", "--moeda", "1"};
    struct Case {
        QStringList args;
        const char *message;
    } cases[] = {
        {ok + QStringList{"--dataset", "Q_Relatorio", "--format", "xlsx"}, "--format xlsx needs --saida FILE"},
        {ok + QStringList{"--dataset", "Q_Relatorio", "--format", "ods", "--saida", "/tmp/x.ods"},
         "--format: 'ods' is neither csv nor xlsx"},
        {ok + QStringList{"--report", "analitico", "--format", "xlsx", "--saida", "/tmp/x.pdf"},
         "--format goes with --dataset"},
    };
    for (const Case &c : cases) {
        const BatchRun r = runBatch(c.args);
        EXPECT_EQ(r.exitCode, 2) << qPrintable(c.args.join(' '));
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << qPrintable(r.err);
    }
}

}  // namespace
