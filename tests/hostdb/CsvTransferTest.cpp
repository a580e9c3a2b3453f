// CSV export and import between databases of both engines, and the
// refusal of broken files with nothing loaded.
#include "tests/hostdb/HostDbTest.h"

#include "hostdb/Catalog.h"
#include "hostdb/CsvExporter.h"
#include "hostdb/CsvImporter.h"
#include "hostdb/CsvReader.h"
#include "hostdb/CsvValues.h"
#include "hostdb/DemoGenerator.h"

#include "platform/db/Error.h"

#include <QCryptographicHash>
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
    // Tables without a file are skipped and have no entry in the map. The first record of each
    // file is the header; it stays first, and only the data records after it are sorted.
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
    // Writes the raw bytes, replacing any file of that name in the folder.
    QFile f(QDir(dir).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// A digest of every row of every table, each value in its file form, so
// that any row added, lost or altered in any table shows.
std::map<QString, QByteArray> tableChecksums(db::Driver &driver)
{
    std::map<QString, QByteArray> sums;
    for (const auto &t : hostdb::tables()) {
        const QStringList columns = t.columnNames();
        // Rows are ordered by all their columns so that every engine hashes them in the same
        // order.
        auto st = driver.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1")
                                     .arg(columns.join(QStringLiteral(", ")), hostdb::qualifiedName(driver, t)));
        st->execute();
        QCryptographicHash hash(QCryptographicHash::Sha256);
        std::vector<db::Variant> row;
        int rows = 0;
        while (st->fetch(row)) {
            ++rows;
            for (size_t i = 0; i < row.size(); ++i) {
                const hostdb::CsvField f = hostdb::formatCsvValue(t.columns[i].type, row[i]);
                // Each value is hashed in its CSV text form. A present value adds its UTF-8 text
                // plus one separator byte; a null adds only a different marker byte. So null and
                // empty text hash differently, and neighbouring values cannot merge.
                hash.addData(f ? f->toUtf8() + '\x1f' : QByteArray("\x1e"));
            }
            hash.addData("\n");
        }
        // The row count goes in front of the digest, so a lost or added row also shows plainly as
        // a changed count.
        sums[t.name] = QByteArray::number(rows) + ' ' + hash.result().toHex();
    }
    return sums;
}

void copyFolder(const QString &from, const QString &to)
{
    // Only files are copied, not subfolders. QFile::copy does not overwrite, so the target folder
    // is expected to be empty.
    for (const QString &name : QDir(from).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name))) << name.toStdString();
}

class CsvTransferTest : public HostDbTest {
protected:
    // Builds a parameterized INSERT with the driver's own placeholder for each column index, so
    // one call works on every engine. Values are bound by position and must line up with the
    // columns.
    void insert(const QString &table, const QStringList &columns, const std::vector<db::Variant> &values)
    {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << driver().placeholder(i);
        auto st = driver().prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
        for (size_t i = 0; i < values.size(); ++i)
            st->bind(static_cast<int>(i), values[i]);
        st->execute();
    }

    // A generated database of two companies from 4 March 2024.
    void generate(int items, int days, int seed)
    {
        hostdb::DemoOptions options;
        options.items = items;
        options.days = days;
        options.companies = 2;
        options.seed = seed;
        options.firstDay = QDate(2024, 3, 4);
        // A fixed seed and first day make the generated data the same on every run.
        hostdb::DemoGenerator(driver(), options).generate();
    }
};

TEST_P(CsvTransferTest, RoundTripThroughEveryEngineKeepsEveryRow)
{
    generate(400, 4, 7);
    // A text with every character the format must quote, and an empty one.
    exec(QStringLiteral("INSERT INTO host_config (nome, valor) VALUES "
                        "('QUOTED', 'a,b \"c\"'), ('EMPTY', '')"));

    QTemporaryDir original, copy;
    // The export of the source database, read back, is the reference that every target must match.
    hostdb::CsvExporter(driver()).exportTo(original.path());
    const auto expected = readFolder(original.path());
    // There is one file for each table.
    ASSERT_EQ(expected.size(), hostdb::tables().size());
    // The billing file has 401 records: the header and 400 rows, the same 400 that the planner
    // check below expects.
    EXPECT_EQ(expected.at(QStringLiteral("relacao_faturamento")).size(), 401u);
    int64_t rowsInFiles = 0;
    for (const auto &[table, records] : expected)
        rowsInFiles += static_cast<int64_t>(records.size()) - 1;  // without the header

    for (Engine target : testsupport::engines()) {
        SCOPED_TRACE(testsupport::engineName(target).toStdString());
        // Each target gets a fresh database, with the schema created before the import loads into
        // it.
        testsupport::TestDatabase other(target);
        auto handle = other.open();
        hostdb::createSchema(handle->driver());
        EXPECT_EQ(hostdb::CsvImporter(handle->driver()).importFrom(original.path()), rowsInFiles);
        // The importer must leave the engine's row estimate for the loaded table at 400.
        EXPECT_EQ(plannerRows(handle->driver(), target, QStringLiteral("relacao_faturamento")), 400)
            << "statistics of what was loaded";
        // The same copy folder is reused for every target, and each export writes over it.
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

// Values that a careless format would change on the way: line breaks of
// either kind, quotes, text that looks like a number or a date, leading
// zeros and blanks, the largest and smallest codes, decimals that are not
// exact in binary, and bytes of every kind.
TEST_P(CsvTransferTest, EveryValueComesBackExactly)
{
    using db::Variant;
    const QStringList texts = {
        QStringLiteral("linha 1\r\nlinha 2"), QStringLiteral("só\nLF"), QStringLiteral("aspas \"duplas\", vírgula"),
        QStringLiteral("2024-01-05"), QStringLiteral("2024-01-05 00:00:00"), QStringLiteral("007"),
        QStringLiteral("1e5"), QStringLiteral("  espaços  "), QString(), QStringLiteral("São João ☃ \t fim"),
    };
    // The first three clients get the largest and smallest 32-bit codes and zero; the rest get
    // their index, which cannot clash from 3 on. The empty QString is at index 8, hence the query
    // for codigo_cliente = 8 below.
    const int32_t codes[] = {2147483647, -2147483648, 0};
    for (int i = 0; i < texts.size(); ++i)
        insert(QStringLiteral("cliente"), {QStringLiteral("codigo_cliente"), QStringLiteral("razao_social"), QStringLiteral("cgc")},
               {Variant::fromInteger(i < 3 ? codes[i] : i), Variant::fromUString(texts[i]), Variant::fromUString(texts[i])});
    const char *amounts[] = {"0.1", "123456789.125", "-0.000001", "1e-7", "98765.4321"};
    for (int i = 0; i < 5; ++i)
        insert(QStringLiteral("cotacao"), {QStringLiteral("codigo_indice"), QStringLiteral("data"), QStringLiteral("valor")},
               {Variant::fromInteger(i), Variant::fromDate(45351.0 + 49510.0 / 86400.0 + i),
                Variant::fromUString(QString::fromLatin1(amounts[i]))});
    // Five bytes including a zero byte, CR LF, a quote and a comma, all of which a text-based
    // format could alter.
    const QByteArray picture("\x00\xff\r\n\",", 5);
    insert(QStringLiteral("empresa"), {QStringLiteral("codigo_empresa"), QStringLiteral("logotipo")},
           {Variant::fromInteger(1), Variant::fromBlob(picture)});

    QTemporaryDir first, second;
    hostdb::CsvExporter(driver()).exportTo(first.path());
    const auto expected = readFolder(first.path());
    for (Engine target : testsupport::engines()) {
        SCOPED_TRACE(testsupport::engineName(target).toStdString());
        testsupport::TestDatabase other(target);
        auto handle = other.open();
        hostdb::CsvImporter(handle->driver()).importFrom(first.path());
        for (int i = 0; i < texts.size(); ++i) {
            const Variant got = value(handle->driver(), QStringLiteral("SELECT razao_social FROM cliente WHERE codigo_cliente = :1"),
                                      {Variant::fromInteger(i < 3 ? codes[i] : i)});
            // The type is checked as well, so that texts such as "007" or "1e5" do not come back
            // as numbers.
            EXPECT_EQ(got.type(), db::VarType::UString) << texts[i].toStdString();
            EXPECT_EQ(got.toText(), texts[i]);
        }
        EXPECT_FALSE(value(handle->driver(), QStringLiteral("SELECT cgc FROM cliente WHERE codigo_cliente = 8")).isNull())
            << "an empty text stays an empty text";
        EXPECT_EQ(value(handle->driver(), QStringLiteral("SELECT logotipo FROM empresa")).toBlob(), picture);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(value(handle->driver(), QStringLiteral("SELECT valor FROM cotacao WHERE codigo_indice = :1"),
                            {Variant::fromInteger(i)})
                          .toDouble(),
                      QString::fromLatin1(amounts[i]).toDouble())
                << amounts[i];
        // The date is compared in days with the source database's own value, so any fraction of a
        // day must survive the transfer too.
        EXPECT_EQ(value(handle->driver(), QStringLiteral("SELECT data FROM cotacao WHERE codigo_indice = 0")).toDays(),
                  value(QStringLiteral("SELECT data FROM cotacao WHERE codigo_indice = 0")).toDays());
        // The same engine writes the same files again (another engine may
        // spell a number differently: 1e-07 against 0.0000001).
        if (target != GetParam())
            continue;
        // For the source engine, the re-export must give the same records as the first export.
        hostdb::CsvExporter(handle->driver()).exportTo(second.path());
        const auto got = readFolder(second.path());
        for (const auto &[table, records] : expected)
            EXPECT_TRUE(got.at(table) == records) << table.toStdString();
        QFile cliente(QDir(second.path()).filePath(QStringLiteral("cliente.csv")));
        ASSERT_TRUE(cliente.open(QIODevice::ReadOnly));
        // The raw file must hold the CR LF inside the quotes unchanged.
        EXPECT_TRUE(cliente.readAll().contains("\"linha 1\r\nlinha 2\"")) << "CR LF inside the quotes, as stored";
    }
}

TEST_P(CsvTransferTest, ColumnsInAnyOrderAndMissingColumnsAreNullWhenAllowed)
{
    // This row is in a table with no file, so the import is expected to empty that table.
    exec(QStringLiteral("INSERT INTO linha (sequencial_linha, codigo_linha, descricao) VALUES (9, 9, 'ANTES')"));
    QTemporaryDir dir;
    writeFile(dir.path(), QStringLiteral("almoxarifado.csv"),
              "nome,CODIGO_ALMOXARIFADO\r\n\"CÂMARA FRIA, SETOR 2\",4\r\n,5\r\n");
    hostdb::CsvImporter importer(driver());
    importer.setAllowMissing(true);
    // Only the two rows of the single file are counted.
    EXPECT_EQ(importer.importFrom(dir.path()), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT nome FROM almoxarifado WHERE codigo_almoxarifado = 4")).toText(),
              QStringLiteral("CÂMARA FRIA, SETOR 2"));
    EXPECT_TRUE(value(QStringLiteral("SELECT nome FROM almoxarifado WHERE codigo_almoxarifado = 5")).isNull());
    EXPECT_TRUE(value(QStringLiteral("SELECT ativo FROM almoxarifado WHERE codigo_almoxarifado = 4")).isNull());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM linha")), 0) << "a table without a file ends empty";
}

struct BadCsvCase {
    const char *name;
    // A null file means the folder is left empty. Empty text means the good file of that name is
    // removed.
    const char *file;     // written over the good file of that name; none: the folder is emptied
    QByteArray text;      // empty: the file is removed
    const char *message;  // the start of the error
};

// A complete, good export of a small database, with one file spoiled per
// case: every case is refused naming the file, line and column, and leaves
// every table exactly as it was, the good files that load before the bad
// one included.
TEST_P(CsvTransferTest, BadFilesAreRefusedAndTheDatabaseStaysAsItWas)
{
    generate(60, 2, 3);
    QTemporaryDir good;
    hostdb::CsvExporter(driver()).exportTo(good.path());
    // The database differs from the files, so a load that went through
    // would show in the checksums.
    exec(QStringLiteral("UPDATE empresa SET razao_social = 'ANTES DA CARGA'"));
    // Checksums are taken after the update, and every case must leave them equal.
    const auto before = tableChecksums(driver());

    // Most messages name the file, the line and often the column. "empty folder" and "missing
    // table" give only a beginning, since the rest of those messages lists names or counts.
    const BadCsvCase cases[] = {
        {"latin-1", "empresa.csv", "codigo_empresa,razao_social,uf,logotipo\r\n1,JO\xc3O,SC,\r\n",
         "empresa.csv: line 2: bytes that are not UTF-8 text (save the file as UTF-8)"},
        {"NUL", "representante.csv", QByteArray("codigo_representante,razao_social,uf\r\n1,Z\0E,SC\r\n", 48),
         "representante.csv: line 2: a NUL character"},
        {"empty folder", nullptr, "", "table files missing: "},
        {"missing table", "cotacao.csv", "", "1 of the "},
        {"missing key column", "empresa.csv", "razao_social,uf,logotipo\r\nA,SC,\r\n",
         "empresa.csv: line 1: key column 'codigo_empresa' missing"},
        {"empty key", "empresa.csv", "codigo_empresa,razao_social,uf,logotipo\r\n,A,SC,\r\n",
         "empresa.csv: line 2, column 'codigo_empresa': a key column cannot be empty"},
        {"missing column", "representante.csv", "codigo_representante,razao_social\r\n1,ZE\r\n",
         "representante.csv: line 1: column 'uf' missing"},
        {"infinite number", "cotacao.csv", "codigo_indice,data,valor\r\n2,2024-03-01 00:00:00,1e400\r\n",
         "cotacao.csv: line 2, column 'valor': '1e400' is beyond the range of a number"},
        {"code beyond 32 bits", "representante.csv", "codigo_representante,razao_social,uf\r\n2147483648,ZE,SC\r\n",
         "representante.csv: line 2, column 'codigo_representante': '2147483648' is beyond the column's range "
         "(-2147483648 to 2147483647)"},
        {"unknown column", "representante.csv", "codigo_representante,razao_social,uf,apelido\r\n1,ZE,SC,Z\r\n",
         "representante.csv: line 1: unknown column 'apelido'"},
        {"bad number", "cotacao.csv",
         "codigo_indice,data,valor\r\n2,2024-03-01 00:00:00,5.1\r\n2,2024-03-04 00:00:00,\"5,10\"\r\n",
         "cotacao.csv: line 3, column 'valor': '5,10' is not a number"},
        {"bad whole number", "representante.csv", "codigo_representante,razao_social,uf\r\n1.5,ZE,SC\r\n",
         "representante.csv: line 2, column 'codigo_representante': '1.5' is not a whole number"},
        {"bad date", "cotacao.csv", "codigo_indice,data,valor\r\n2,2024-02-30 00:00:00,5.1\r\n",
         "cotacao.csv: line 2, column 'data': '2024-02-30 00:00:00' is not a date (YYYY-MM-DD HH:MM:SS)"},
        {"wrong field count", "representante.csv", "codigo_representante,razao_social,uf\r\n1,ZE,SC\r\n2,ANA\r\n",
         "representante.csv: line 3: 2 fields where the header has 3"},
        {"not a table", "clientes.csv", "codigo_cliente\r\n1\r\n", "clientes.csv: no table named 'clientes'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        // For a named file, the folder is first filled with the good export. Then that one file is
        // removed or written over.
        if (c.file) {
            copyFolder(good.path(), dir.path());
            if (c.text.isEmpty())
                ASSERT_TRUE(QFile::remove(QDir(dir.path()).filePath(QLatin1String(c.file))));
            else
                writeFile(dir.path(), QLatin1String(c.file), c.text);
        }
        try {
            hostdb::CsvImporter(driver()).importFrom(dir.path());
            ADD_FAILURE() << "accepted";
        } catch (const hostdb::CsvImportError &e) {
            // The expected text may sit at the start of the message or after a prefix, so either
            // is accepted.
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.message)) || e.message().contains(QString::fromUtf8(c.message)))
                << e.message().toStdString();
        }
        // Equal checksums show that none of the good files, including those loaded before the bad
        // one, were kept.
        EXPECT_EQ(tableChecksums(driver()), before);
    }
}

// An export that cannot write one table's file replaces none: the folder
// keeps the previous export whole instead of half old and half new.
TEST_P(CsvTransferTest, AFailedExportLeavesThePreviousFilesWhole)
{
    exec(QStringLiteral("INSERT INTO almoxarifado (codigo_almoxarifado, nome, ativo) VALUES (9, 'ANTES', 1)"));
    QTemporaryDir dir;
    hostdb::CsvExporter(driver()).exportTo(dir.path());
    const auto before = readFolder(dir.path());
    // The last table's file cannot be written: a folder stands in its place.
    const QString last = hostdb::tables().back().name + QStringLiteral(".csv");
    ASSERT_TRUE(QFile::remove(QDir(dir.path()).filePath(last)));
    ASSERT_TRUE(QDir(dir.path()).mkdir(last));
    // After this change, an export that went through would differ from the saved files.
    exec(QStringLiteral("UPDATE almoxarifado SET nome = 'DEPOIS'"));
    EXPECT_THROW(hostdb::CsvExporter(driver()).exportTo(dir.path()), std::runtime_error);
    auto after = readFolder(dir.path());
    // almoxarifado still holds the rows of the first export, so the new name was not written over
    // them.
    EXPECT_TRUE(after.at(QStringLiteral("almoxarifado")) == before.at(QStringLiteral("almoxarifado")));
    // Hidden files are counted too, so a leftover temporary file would raise the count. The count
    // is one less than the tables because the last name is now a folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), hostdb::tables().size() - 1)
        << "no temporary file left";
}

TEST_P(CsvTransferTest, ARowTheDatabaseRefusesRollsBackEverything)
{
    exec(QStringLiteral("INSERT INTO almoxarifado (codigo_almoxarifado, nome, ativo) VALUES (9, 'ANTES', 1)"));
    QTemporaryDir dir;
    // Key 1 appears twice, so the database refuses the second row.
    writeFile(dir.path(), QStringLiteral("almoxarifado.csv"), "codigo_almoxarifado,nome\r\n1,A\r\n1,B\r\n");
    try {
        hostdb::CsvImporter importer(driver());
        importer.setAllowMissing(true);
        importer.importFrom(dir.path());
        ADD_FAILURE() << "duplicate key accepted";
    } catch (const db::Error &e) {
        // The database error reaches the caller with the file name in front of it.
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("almoxarifado.csv: "))) << e.what();
    }
    // The table still reads "ANTES", so the emptying of the table and the first new row were both
    // undone.
    EXPECT_EQ(value(QStringLiteral("SELECT nome FROM almoxarifado")).toText(), QStringLiteral("ANTES"));
}

// Each TEST_P runs once per engine as the source database. EngineName gives each instance a
// readable name.
INSTANTIATE_TEST_SUITE_P(Engines, CsvTransferTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::EngineName{});

}  // namespace
