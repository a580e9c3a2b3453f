// CSV export and import between databases of both engines, and the
// refusal of broken files with nothing loaded.
#include "tests/hostdb/HostDbTest.h"

#include "hostdb/Catalog.h"
#include "hostdb/CsvExporter.h"
#include "hostdb/CsvImporter.h"
#include "hostdb/CsvReader.h"
#include "hostdb/DemoGenerator.h"

#include "platform/db/Error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace {

using testsupport::Engine;

// Every table's records, sorted, so that engines may return rows in
// different orders.
std::map<QString, std::vector<std::vector<hostdb::CsvField>>> readFolder(const QString &dir)
{
    std::map<QString, std::vector<std::vector<hostdb::CsvField>>> tables;
    for (const auto &t : hostdb::tables()) {
        QFile file(QDir(dir).filePath(t.name + QStringLiteral(".csv")));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        hostdb::CsvReader reader(file);
        hostdb::CsvRecord r;
        auto &records = tables[t.name];
        while (reader.next(r))
            records.push_back(r.fields);
        std::sort(records.begin() + 1, records.end());
    }
    return tables;
}

void writeFile(const QString &dir, const QString &name, const QByteArray &text)
{
    QFile f(QDir(dir).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

class CsvTransferTest : public HostDbTest {};

TEST_P(CsvTransferTest, RoundTripThroughEveryEngineKeepsEveryRow)
{
    hostdb::DemoOptions options;
    options.items = 400;
    options.days = 4;
    options.companies = 2;
    options.seed = 7;
    options.firstDay = QDate(2024, 3, 4);
    hostdb::DemoGenerator(driver(), options).generate();
    // A text with every character the format must quote, and an empty one.
    exec(QStringLiteral("INSERT INTO host_config (nome, valor) VALUES "
                        "('QUOTED', 'a,b \"c\"'), ('EMPTY', '')"));

    QTemporaryDir original, copy;
    hostdb::CsvExporter(driver()).exportTo(original.path());
    const auto expected = readFolder(original.path());
    ASSERT_EQ(expected.size(), hostdb::tables().size());
    EXPECT_EQ(expected.at(QStringLiteral("relacao_faturamento")).size(), 401u);
    int64_t rowsInFiles = 0;
    for (const auto &[table, records] : expected)
        rowsInFiles += static_cast<int64_t>(records.size()) - 1;  // without the header

    for (Engine target : testsupport::engines()) {
        SCOPED_TRACE(testsupport::engineName(target).toStdString());
        testsupport::TestDatabase other(target);
        auto handle = other.open();
        hostdb::createSchema(handle->driver());
        EXPECT_EQ(hostdb::CsvImporter(handle->driver()).importFrom(original.path()), rowsInFiles);
        EXPECT_EQ(plannerRows(handle->driver(), target, QStringLiteral("relacao_faturamento")), 400)
            << "statistics of what was loaded";
        hostdb::CsvExporter(handle->driver()).exportTo(copy.path());
        const auto got = readFolder(copy.path());
        for (const auto &[table, records] : expected)
            EXPECT_TRUE(got.at(table) == records) << table.toStdString();
        EXPECT_EQ(value(handle->driver(), QStringLiteral("SELECT valor FROM host_config WHERE nome = 'QUOTED'")).toText(),
                  QStringLiteral("a,b \"c\""));
        EXPECT_FALSE(value(handle->driver(), QStringLiteral("SELECT valor FROM host_config WHERE nome = 'EMPTY'")).isNull())
            << "an empty text stays an empty text, not null";
    }
}

TEST_P(CsvTransferTest, ColumnsInAnyOrderAndMissingColumnsAreNull)
{
    exec(QStringLiteral("INSERT INTO linha (sequencial_linha, codigo_linha, descricao) VALUES (9, 9, 'ANTES')"));
    QTemporaryDir dir;
    writeFile(dir.path(), QStringLiteral("almoxarifado.csv"),
              "nome,CODIGO_ALMOXARIFADO\r\n\"CÂMARA FRIA, SETOR 2\",4\r\n,5\r\n");
    EXPECT_EQ(hostdb::CsvImporter(driver()).importFrom(dir.path()), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT nome FROM almoxarifado WHERE codigo_almoxarifado = 4")).toText(),
              QStringLiteral("CÂMARA FRIA, SETOR 2"));
    EXPECT_TRUE(value(QStringLiteral("SELECT nome FROM almoxarifado WHERE codigo_almoxarifado = 5")).isNull());
    EXPECT_TRUE(value(QStringLiteral("SELECT ativo FROM almoxarifado WHERE codigo_almoxarifado = 4")).isNull());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM linha")), 0) << "a table without a file ends empty";
}

struct BadCsvCase {
    const char *name;
    const char *file;
    QByteArray text;
    const char *message;
};

TEST_P(CsvTransferTest, BrokenFilesAreRefusedWithFileLineAndColumnAndNothingLoaded)
{
    const BadCsvCase cases[] = {
        {"unknown column", "representante.csv", "codigo_representante,apelido\r\n1,ZE\r\n",
         "representante.csv: line 1: unknown column 'apelido'"},
        {"bad number", "cotacao.csv", "codigo_indice,data,valor\r\n2,2024-03-01 00:00:00,5.1\r\n2,2024-03-04 00:00:00,\"5,10\"\r\n",
         "cotacao.csv: line 3, column 'valor': '5,10' is not a number"},
        {"bad whole number", "representante.csv", "codigo_representante,razao_social\r\n1.5,ZE\r\n",
         "representante.csv: line 2, column 'codigo_representante': '1.5' is not a whole number"},
        {"bad date", "cotacao.csv", "codigo_indice,data,valor\r\n2,2024-02-30 00:00:00,5.1\r\n",
         "cotacao.csv: line 2, column 'data': '2024-02-30 00:00:00' is not a date (YYYY-MM-DD HH:MM:SS)"},
        {"wrong field count", "representante.csv", "codigo_representante,razao_social,uf\r\n1,ZE,SC\r\n2,ANA\r\n",
         "representante.csv: line 3: 2 fields where the header has 3"},
        {"not a table", "clientes.csv", "codigo_cliente\r\n1\r\n", "clientes.csv: no table named 'clientes'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM almoxarifado; "
                            "INSERT INTO almoxarifado (codigo_almoxarifado, nome, ativo) VALUES (9, 'ANTES', 1)"));
        QTemporaryDir dir;
        // A good file that sorts before the broken one: it must not stay loaded.
        writeFile(dir.path(), QStringLiteral("almoxarifado.csv"), "codigo_almoxarifado,nome,ativo\r\n1,NOVO,1\r\n");
        writeFile(dir.path(), QString::fromLatin1(c.file), c.text);
        try {
            hostdb::CsvImporter(driver()).importFrom(dir.path());
            ADD_FAILURE() << "accepted";
        } catch (const hostdb::CsvImportError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM almoxarifado")), 1);
        EXPECT_EQ(value(QStringLiteral("SELECT nome FROM almoxarifado")).toText(), QStringLiteral("ANTES"));
    }
}

TEST_P(CsvTransferTest, ARowTheDatabaseRefusesRollsBackEverything)
{
    exec(QStringLiteral("INSERT INTO almoxarifado (codigo_almoxarifado, nome, ativo) VALUES (9, 'ANTES', 1)"));
    QTemporaryDir dir;
    writeFile(dir.path(), QStringLiteral("almoxarifado.csv"), "codigo_almoxarifado,nome\r\n1,A\r\n1,B\r\n");
    try {
        hostdb::CsvImporter(driver()).importFrom(dir.path());
        ADD_FAILURE() << "duplicate key accepted";
    } catch (const db::Error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("almoxarifado.csv: "))) << e.what();
    }
    EXPECT_EQ(value(QStringLiteral("SELECT nome FROM almoxarifado")).toText(), QStringLiteral("ANTES"));
}

INSTANTIATE_TEST_SUITE_P(Engines, CsvTransferTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::EngineName{});

}  // namespace
