// The batch command's CSV of every data set over two small generated
// databases and a dozen filter sets, compared byte for byte with the files
// kept beside this test (data_set_csv/<engine>/<filter set>.csv).  Between
// them the filter sets use every filter class of the report, both currency
// modes (by the quotations of a day and by a typed value), both warehouses
// and a country-5860 company; any change to the data sets' SQL that moves a
// figure, a digit of its text, a row or the row order shows up here.
//
// The command runs in this process (batch::runCommand, what drv-batch's
// main() calls) with the command line a user would type, once per data set
// and filter set: the text is the command's own, without a process start
// under the sanitizers for each of the three hundred runs.  The runs over
// one database share its connection, as two runs of the form do.
//
// The engines write their digits differently (PostgreSQL's exact decimals as
// they are, SQLite's doubles as the shortest text that reads back), so each
// engine has its own files.  PostgreSQL's USUARIO column is the session user:
// the files hold @USUARIO@ there and the test puts the connection's user in.
//
// When figures are meant to change, write the files again and read the diff
// before committing it:
//   DRV_WRITE_DATA_SET_CSV=1 ctest -R DataSetCsvFiles   (with the PostgreSQL conninfo set)
#include "hostdb/ConnectionSetup.h"
#include "hostdb/DemoGenerator.h"
#include "hostdb/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "tests/support/EngineName.h"
#include "tests/support/TestDatabase.h"
#include "tools/batch/BatchCommand.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <memory>
#include <vector>

namespace {

using testsupport::Engine;

// The data sets run over each filter set; the two code checks (Q_Empresa,
// Q_TabelaPreco) read no filter and run with the first set only.
const char *const kFilteredDataSets[] = {
    "Q_Relatorio",        "Q_RelatorioSintetico", "Q_RelatorioSinteticoCliente",
    "Q_RelatorioSomenteResumo", "Q_ResumoFaturamento", "Q_Devolucoes",
    "Q_DevolucaoSintetico", "Q_DevolucaoSinteticoCliente", "Q_Total",
};

struct FilterSet {
    const char *name;
    QStringList options;
    bool codeChecks = false;
};

// Over 800 items of three companies, 2024-03-01 to 2024-03-10, seed 16:
// agent 106, customer 17 and head office 15 (92.410.345/0001-31: customers 15,
// 17 and 18), companies 1 and 2, lines 101 and 105, product 1037, order 165,
// region 5, customer type 2, category 1 (sales), price tables 10 and 30;
// currencies 2, 3 and 4 are invoiced as well as the national currency 1.
// The periods are short where the filter keeps many items, so that the
// files stay small.
const std::vector<FilterSet> &nationalSets()
{
    static const std::vector<FilterSet> sets = {
        {"01-moeda-nacional", {"--de", "2024-03-02", "--ate", "2024-03-03", "--moeda", "1", "--codigo", "1"}, true},
        {"02-conversao-por-data",
         {"--de", "2024-03-05", "--ate", "2024-03-05", "--converter-para", "2", "--data-cotacao", "2024-03-08"}},
        {"03-conversao-por-valor-ambas",
         {"--de", "2024-03-07", "--ate", "2024-03-07", "--converter-para", "3", "--valor-cotacao", "5.25",
          "--operacoes", "ambas"}},
        {"04-agente-tabela-preco",
         {"--de", "2024-03-01", "--ate", "2024-03-04", "--agente", "106", "--moeda", "1", "--tabela-preco"}},
        {"05-cliente-quebra-motivo",
         {"--de", "2024-03-01", "--ate", "2024-03-10", "--cliente", "17", "--converter-para", "1", "--data-cotacao",
          "2024-03-05", "--quebra-motivo"}},
        {"06-matriz-moeda-estrangeira",
         {"--de", "2024-03-01", "--ate", "2024-03-10", "--matriz", "15", "--moeda", "2"}},
        {"07-empresas-linhas-almoxarifado-2",
         {"--de", "2024-03-03", "--ate", "2024-03-05", "--empresas", "1,2", "--linhas", "101,105", "--moeda", "1",
          "--almoxarifado", "2"}},
        {"08-produto-transferencias",
         {"--de", "2024-03-01", "--ate", "2024-03-10", "--produto", "1037", "--operacoes", "transferencias",
          "--moeda", "1"}},
        {"09-regiao-tipo-categoria",
         {"--de", "2024-03-01", "--ate", "2024-03-10", "--regiao", "5", "--tipo-cliente", "2", "--categoria", "1",
          "--converter-para", "2", "--data-cotacao", "2024-03-02"}},
        {"10-tabelas",
         {"--de", "2024-03-06", "--ate", "2024-03-07", "--tabelas", "10,30", "--moeda", "1", "--tabela-preco"}},
        {"11-pedido", {"--de", "2024-03-01", "--ate", "2024-03-10", "--pedido", "165", "--moeda", "1"}},
    };
    return sets;
}

// Over 500 items (seed 17) with the company configuration of country 5860,
// whose national currency (1) has no cents; agent 103 is among them.
const std::vector<FilterSet> &country5860Sets()
{
    static const std::vector<FilterSet> sets = {
        {"21-pais-5860-moeda-nacional",
         {"--de", "2024-03-02", "--ate", "2024-03-03", "--moeda", "1", "--operacoes", "ambas", "--codigo", "1"},
         true},
        {"22-pais-5860-conversao-para-nacional",
         {"--de", "2024-03-04", "--ate", "2024-03-05", "--converter-para", "1", "--data-cotacao", "2024-03-09",
          "--quebra-motivo"}},
        {"23-pais-5860-conversao-por-valor",
         {"--de", "2024-03-01", "--ate", "2024-03-10", "--converter-para", "2", "--valor-cotacao", "4.9",
          "--tabela-preco", "--agente", "103"}},
    };
    return sets;
}

class DataSetCsvFilesTest : public ::testing::TestWithParam<Engine> {
protected:
    void generate(int items, uint64_t seed, bool country5860)
    {
        // The layouts the command builds measure text with the fonts.
        ui::Application::instance();
        hostdb::registerConnectionSetup();
        database_ = std::make_unique<testsupport::TestDatabase>(GetParam());
        const std::unique_ptr<db::Handle> handle = database_->open();
        hostdb::createSchema(handle->driver());
        hostdb::DemoOptions options;
        options.items = items;
        options.days = 10;
        options.seed = seed;
        options.country5860 = country5860;
        options.firstDay = QDate(2024, 3, 1);
        hostdb::DemoGenerator(handle->driver(), options).generate();
        // Closed again before the runs, which open "Data_Base" themselves.
        db::Connection connection(QStringLiteral("Data_Base"));
        connection.setHandle(handle.get());
        db::Query q;
        q.setSqlText(QStringLiteral("SELECT usuario()"));
        q.open();
        user_ = q.field(0).asString().trimmed();
    }

    void TearDown() override
    {
        connection_.reset();
        database_.reset();
    }

    QStringList databaseOptions() const
    {
        const QStringList s = standby_.isEmpty() ? database_->settings() : standby_;
        if (GetParam() == Engine::Sqlite)
            return {QStringLiteral("--db"), db::settingValue(s, QStringLiteral("DATABASE"))};
        return {QStringLiteral("--pg"), db::settingValue(s, QStringLiteral("CONNINFO")) + QStringLiteral(" dbname=")
                                            + db::settingValue(s, QStringLiteral("DATABASE NAME"))};
    }

    // Every data set of one filter set, one run of the command each; one
    // section per data set with its exit code and what it wrote to standard
    // output.
    QByteArray runSet(const FilterSet &set) const
    {
        QStringList names;
        for (const char *n : kFilteredDataSets)
            names << QLatin1String(n);
        if (set.codeChecks)
            names << QStringLiteral("Q_Empresa") << QStringLiteral("Q_TabelaPreco");
        QStringList common = QStringList{QStringLiteral("drv-batch")} + databaseOptions() + set.options;
        if (!common.contains(QStringLiteral("--almoxarifado")))
            common << QStringLiteral("--almoxarifado") << QStringLiteral("1");

        QByteArray text;
        for (const QString &name : names) {
            QBuffer out, err;
            EXPECT_TRUE(out.open(QIODevice::WriteOnly) && err.open(QIODevice::WriteOnly));
            const int code =
                batch::runCommand(common + QStringList{QStringLiteral("--dataset"), name}, out, err, connection_.get());
            EXPECT_EQ(code, 0) << set.name << " " << qPrintable(name) << ": " << err.data().toStdString();
            text += "## " + name.toUtf8() + " exit " + QByteArray::number(code) + "\n";
            text += out.data();
        }
        return text;
    }

    static QString expectedPath(Engine engine, const FilterSet &set)
    {
        return QStringLiteral(DRV_DATA_SET_CSV_DIR "/%1/%2.csv")
            .arg(engine == Engine::Sqlite ? QStringLiteral("sqlite") : QStringLiteral("postgres"),
                 QLatin1String(set.name));
    }

    // The session user stands as @USUARIO@ in the files, so that they do not
    // depend on the account the tests connect with.
    QByteArray withUser(QByteArray text) const
    {
        if (user_.isEmpty())
            return text;
        return text.replace("," + user_.toUtf8() + ",", ",@USUARIO@,");
    }

    void check(const std::vector<FilterSet> &sets) const
    {
        const bool write = qEnvironmentVariableIsSet("DRV_WRITE_DATA_SET_CSV");
        for (const FilterSet &set : sets) {
            const QByteArray actual = withUser(runSet(set));
            QFile file(expectedPath(GetParam(), set));
            if (write) {
                QDir().mkpath(QFileInfo(file).absolutePath());
                ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(file.fileName());
                ASSERT_EQ(file.write(actual), actual.size());
                ASSERT_TRUE(file.flush());
                continue;
            }
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName()) << " is missing";
            const QByteArray expected = file.readAll();
            if (expected == actual)
                continue;
            // Name the first line that differs; the whole files are too long
            // to print.
            const QList<QByteArray> e = expected.split('\n'), a = actual.split('\n');
            qsizetype line = 0;
            while (line < e.size() && line < a.size() && e[line] == a[line])
                ++line;
            QByteArray section;
            for (qsizetype i = std::min(line, e.size() - 1); i >= 0 && section.isEmpty(); --i)
                if (e[i].startsWith("## "))
                    section = e[i];
            ADD_FAILURE() << set.name << " differs from " << qPrintable(file.fileName()) << " at line " << line + 1
                          << " (" << section.toStdString() << ")\nexpected: "
                          << (line < e.size() ? e[line].toStdString() : "<end>")
                          << "\nactual:   " << (line < a.size() ? a[line].toStdString() : "<end>");
        }
    }

    std::unique_ptr<testsupport::TestDatabase> database_;
    std::unique_ptr<batch::KeptConnection> connection_ = std::make_unique<batch::KeptConnection>();
    QString user_;
    QStringList standby_;  // the runs read the standby's copy when set
};

TEST_P(DataSetCsvFilesTest, NationalCompaniesGiveTheKeptFiles)
{
    generate(800, 16, false);
    check(nationalSets());
}

TEST_P(DataSetCsvFilesTest, Country5860CompanyGivesTheKeptFiles)
{
    generate(500, 17, true);
    check(country5860Sets());
}

// A hot standby of the PostgreSQL server gives the primary's kept files: a
// run writes nothing, so it runs where nothing may be written, list filters
// included.
TEST_P(DataSetCsvFilesTest, AHotStandbyGivesThePrimarysKeptFiles)
{
    if (GetParam() != Engine::Postgres)
        GTEST_SKIP() << "a hot standby is a PostgreSQL server's";
    if (testsupport::standbyConninfo().isEmpty() && !testsupport::standbyRequired())
        GTEST_SKIP() << "no standby: DRV_TEST_PG_STANDBY_CONNINFO is not set";
    generate(800, 16, false);
    standby_ = database_->standbySettings();
    check(nationalSets());
}

// One kept connection follows the database each command line names: runs
// over two databases in turn through it give what runs with a connection of
// their own give.
TEST_P(DataSetCsvFilesTest, AKeptConnectionFollowsTheDatabaseOfEachCommandLine)
{
    generate(150, 16, false);
    const QStringList first = databaseOptions();
    const std::unique_ptr<testsupport::TestDatabase> firstDatabase = std::move(database_);
    generate(150, 17, true);
    const QStringList second = databaseOptions();

    auto run = [](const QStringList &database, batch::KeptConnection *kept) {
        QBuffer out, err;
        EXPECT_TRUE(out.open(QIODevice::WriteOnly) && err.open(QIODevice::WriteOnly));
        const QStringList arguments = QStringList{QStringLiteral("drv-batch")} + database
                                      + QStringList{QStringLiteral("--de"), QStringLiteral("2024-03-01"),
                                                    QStringLiteral("--ate"), QStringLiteral("2024-03-10"),
                                                    QStringLiteral("--moeda"), QStringLiteral("1"),
                                                    QStringLiteral("--almoxarifado"), QStringLiteral("1"),
                                                    QStringLiteral("--dataset"), QStringLiteral("Q_Relatorio")};
        EXPECT_EQ(batch::runCommand(arguments, out, err, kept), 0) << err.data().toStdString();
        return out.data();
    };
    const QByteArray firstAlone = run(first, nullptr);
    const QByteArray secondAlone = run(second, nullptr);
    ASSERT_NE(firstAlone, secondAlone);
    EXPECT_EQ(run(first, connection_.get()), firstAlone);
    EXPECT_EQ(run(second, connection_.get()), secondAlone);
    EXPECT_EQ(run(first, connection_.get()), firstAlone);
    connection_.reset();
}

INSTANTIATE_TEST_SUITE_P(Engines, DataSetCsvFilesTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::EngineName{});

}  // namespace
